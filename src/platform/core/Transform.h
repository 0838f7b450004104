// Position, rotation and scale of a scene object relative to its parent, and the object's place in the
// hierarchy (parent and ordered children). Owned by its GameObject. World values are computed from the
// parent chain on each call (hierarchies here are shallow), so they are never stale.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace ns {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = q.normalized(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& deg) { localRotation_ = Quat::euler(deg); }

    // World values.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
    // World scale, ignoring the skew a rotated non-uniform parent scale would add.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Turns the object so its forward points at the target (world point) and its up is near `up`.
    void lookAt(const Vec3& target, const Vec3& up = Vec3::up());
    void lookAt(const Transform& target, const Vec3& up = Vec3::up()) { lookAt(target.position(), up); }
    // Rotates by Euler degrees about the object's own axes, or about the world axes.
    void rotate(const Vec3& eulerDeg, bool worldSpace = false);
    void rotate(const Vec3& axis, float degrees, bool worldSpace = false);
    // Moves by an offset in the object's own axes, or in world axes.
    void translate(const Vec3& offset, bool worldSpace = false);

    // Local point -> world point (position, rotation and scale of the whole chain), and back.
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    // Directions: rotation only.
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return rotation().inverse() * d; }
    // Vectors: rotation and scale, no position.
    Vec3 transformVector(const Vec3& v) const;
    Vec3 inverseTransformVector(const Vec3& v) const;

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the root). keepWorld keeps the world position, rotation and scale; otherwise
    // the local values stay and the world pose follows the new parent. Making an object its own ancestor
    // throws std::invalid_argument naming both objects. May activate or deactivate the object in the
    // hierarchy, which runs its components' onEnable / onDisable.
    void setParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const; // true for itself too

    std::size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range naming the object for a bad index.
    Transform& child(std::size_t i) const;
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t siblingIndex() const;
    // Moves this object to the end of its parent's children: UI siblings drawn later are drawn on top.
    void setAsLastSibling();
    // A descendant by name: "Wheel" among the children, "Body/Wheel" as a path. nullptr when there is none.
    Transform* find(std::string_view path) const;

private:
    friend class Engine;
    void detachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
};

} // namespace ns
