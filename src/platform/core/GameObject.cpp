#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <stdexcept>
#include <string>

namespace ns {

GameObject::GameObject(Engine& engine, ObjectId id, std::string name)
    : engine_(&engine), id_(id), name_(std::move(name)), nameId_(name_), transform_(*this) {}

GameObject::~GameObject() = default;

// Renaming changes what a search finds, so it counts as a change of the hierarchy.
void GameObject::setName(std::string name) {
    name_ = std::move(name);
    nameId_ = Name(name_);
    ++engine_->hierarchyVersion_;
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    tagId_ = Name(tag_);
    ++engine_->hierarchyVersion_;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument("GameObject::setLayer: layer " + std::to_string(layer) + " of \"" + name_ +
                                    "\" is outside 0..31");
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->refreshActive(*this);
}

int GameObject::sendMessage(Name operation, const MessageArg& arg) {
    if (!activeInHierarchy_) return 0;
    int ran = 0;
    // Components added by a receiver are not part of this delivery; none are removed mid-frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        ran += c.messageTable().dispatch(c, operation, arg);
    }
    return ran;
}

int GameObject::broadcastMessage(Name operation, const MessageArg& arg) {
    if (!activeInHierarchy_) return 0;
    // Snapshot the subtree by handle: receivers may re-parent, create or destroy objects while we walk.
    std::vector<ObjectId> order;
    std::vector<const Transform*> stack{&transform_};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        order.push_back(t->gameObject().id());
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
    int ran = 0;
    for (ObjectId id : order)
        if (GameObject* o = engine_->resolve(id)) ran += o->sendMessage(operation, arg);
    return ran;
}

void GameObject::dontDestroyOnLoad() {
    GameObject& root = transform_.root().gameObject();
    root.keepOnLoad_ = true;
}

bool GameObject::isDontDestroyOnLoad() const {
    return const_cast<Transform&>(transform_).root().gameObject().keepOnLoad_;
}

} // namespace ns
