/*
 * Converts between an object's local space and the world by walking the parent links, and edits
 * those links. World getters combine local values up to the root; world setters go the other way
 * and store a local value, so the result depends on the parent's pose at the time of the call. A
 * parent link and the matching entry in the parent's children_ change together. The walks end only
 * if there is no cycle, which setParent refuses to create.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ns {

namespace {
// An axis with scale 0 gives 0 instead of infinity or NaN, so a flattened axis cannot be
// recovered: (4, 6, 8) over (2, 0, 4) is (2, 0, 2).
Vec3 divide(const Vec3& v, const Vec3& s) {
    auto d = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
} // namespace

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each ancestor multiplies from the left, giving root * ... * parent * local; quaternion
    // products do not commute, so the order matters.
    for (const Transform* t = parent_; t; t = t->parent_)
        q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quat& q) {
    // Takes out the parent's world rotation: under a parent yawed 90 degrees, a world yaw of 120
    // is stored as 30.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = Vec3::scale(t->localScale_, s);
    return s;
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    if (dir.sqrMagnitude() < 1e-12f) return; // looking at itself: keep the rotation
    setRotation(Quat::lookRotation(dir, up));
}

void Transform::rotate(const Vec3& eulerDeg, bool worldSpace) {
    const Quat r = Quat::euler(eulerDeg);
    // On the left, r turns about the world axes; on the right, about the object's own.
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::rotate(const Vec3& axis, float degrees, bool worldSpace) {
    const Quat r = Quat::angleAxis(degrees, axis);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::translate(const Vec3& offset, bool worldSpace) {
    setPosition(position() + (worldSpace ? offset : transformDirection(offset)));
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    Vec3 v = localPosition_ + localRotation_ * Vec3::scale(localScale_, p);
    return parent_ ? parent_->transformPoint(v) : v;
}

// Undoes transformPoint from the root down, and within each level in the order position, rotation,
// scale. With position (1, 0, 0), scale 2 and no rotation, (1, 0, 0) goes out to (3, 0, 0) and its
// x comes back as (3 - 1) / 2 = 1.
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    Vec3 v = parent_ ? parent_->inverseTransformPoint(p) : p;
    return divide(localRotation_.inverse() * (v - localPosition_), localScale_);
}

Vec3 Transform::transformVector(const Vec3& v) const {
    Vec3 r = localRotation_ * Vec3::scale(localScale_, v);
    return parent_ ? parent_->transformVector(r) : r;
}

Vec3 Transform::inverseTransformVector(const Vec3& v) const {
    Vec3 r = parent_ ? parent_->inverseTransformVector(v) : v;
    return divide(localRotation_.inverse() * r, localScale_);
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // isChildOf counts the object itself, so this also stops self-parenting.
    if (parent && parent->isChildOf(*this))
        throw std::invalid_argument("Transform::setParent: \"" + parent->gameObject().name() + "\" is \"" +
                                    gameObject().name() + "\" or below it; cannot be its parent");
    // Read before the link changes, because these getters follow parent_.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Runs last because it can call component code, which then finds the links and pose settled.
    gameObject_->engine().refreshActive(*gameObject_);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::child(std::size_t i) const {
    if (i >= children_.size())
        throw std::out_of_range("Transform::child: \"" + gameObject_->name() + "\" has " +
                                std::to_string(children_.size()) + " children, asked for index " + std::to_string(i));
    return *children_[i];
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins, without backtracking: given two children "Body",
        // "Body/Wheel" looks only below the first.
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this object and yields nullptr; a trailing slash changes nothing,
    // so "Body/" finds Body.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

} // namespace ns
