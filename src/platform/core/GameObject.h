// A scene object: name, tag, layer, active flag, a Transform (its place in the hierarchy) and components.
// Objects are made and destroyed by their Engine (createObject / instantiate / destroy) and addressed from
// outside a frame by their ObjectId.
#pragma once

#include "platform/core/MessageTable.h"
#include "platform/core/Name.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ns {

class Component;
class Engine;

class GameObject {
public:
    GameObject(Engine& engine, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    // The name and tag interned: searches compare these first.
    Name nameId() const { return nameId_; }
    Name tagId() const { return tagId_; }
    // Objects start with the tag "Untagged".
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tagId_ == Name(tag) && tag_ == tag; }
    // For a caller that keeps the interned tag.
    bool hasTag(Name tag) const { return tagId_ == tag; }
    int layer() const { return layer_; }
    // 0..31; anything else throws std::invalid_argument naming the object.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Runs awake (first time) / onEnable or onDisable on the components of every object whose
    // activeInHierarchy changes, parents first.
    void setActive(bool active);
    bool activeInHierarchy() const { return activeInHierarchy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    ObjectId id() const { return id_; }
    Engine& engine() const { return *engine_; }
    // Rises with every object its engine creates: the order of Engine::objects().
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Adds a component; on an object active in the hierarchy it gets awake and onEnable at once (inside a
    // scene build or an instantiate, at the end of it). Its start comes at the start of the next frame.
    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first; inactive objects are skipped unless asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const;
    // Components in the order they were added (the ones being destroyed this frame included).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks any of its components has (the union of their classes' hooks).
    HookMask hookMask() const { return hookMask_; }

    // Named messages. sendMessage: every component of this object with an operation of that name runs it
    // now (enabled or not); an inactive object receives nothing. broadcastMessage: the same for this object
    // and each descendant, depth first, skipping inactive ones. The subtree is snapshotted first, so
    // receivers may activate, deactivate, create or destroy objects; an object deactivated before its turn
    // receives nothing. Both return how many operations ran.
    int sendMessage(Name operation, const MessageArg& arg = {});
    int broadcastMessage(Name operation, const MessageArg& arg = {});

    // Keeps this object's whole tree (from its root) across scene loads, with its delayed calls and routines.
    void dontDestroyOnLoad();
    bool isDontDestroyOnLoad() const;
    // destroy() was called on it (or an ancestor) this frame; it goes at the end of the frame.
    bool isDestroying() const { return destroying_; }

private:
    friend class Engine;
    friend class Transform;

    Engine* engine_;
    ObjectId id_;
    std::uint64_t creationOrder_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    Name nameId_;
    Name tagId_ = Name("Untagged");
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    bool destroying_ = false;
    bool hooksRan_ = false; // onDisable/onDestroy ran during destruction
    bool dead_ = false;
    HookMask hookMask_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // The component as T, or nullptr: a class id compare for component classes; interfaces that are not
    // components (pointer handlers) are asked with a cast.
    template <class T> static T* as(Component* c);
};

} // namespace ns

#include "platform/core/Engine.h"

namespace ns {

template <class T> T* GameObject::as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        static_assert(detail::HasOwnTable<T>, "this component class needs NS_COMPONENT or NS_MESSAGES of its own");
        return c->classTable().isA(T::staticMessageTable()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component class");
    static_assert(detail::HasOwnTable<T>, "this component class needs NS_COMPONENT or NS_MESSAGES of its own");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    engine_->attachComponent(*this, std::move(owned));
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (T* t = as<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = as<T>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

} // namespace ns
