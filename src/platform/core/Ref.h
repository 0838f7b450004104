// A component's reference to a scene object, its transform or one of its components, held as a handle: the
// object's slot index and generation, and for a component its slot and generation. It never dangles: once the
// target is destroyed (at the end of the frame its destroy was asked) it reads as nullptr, and so does a handle
// whose slot has since been reused by another object or component.
//
// It converts to and from T*, so a field reads like a pointer:
//     ns::Ref<MoveTrain> Train;            Train = go.getComponent<MoveTrain>();   if (Train) Train->go();
// Fields that refer into a prefab are listed in the class table, and Engine::instantiate re-points the copy's
// fields into the copy (targets outside the cloned tree stay as they are):
//     NS_REFS(MyClass, NS_REF(Train), NS_REF(Wheels), NS_REF_IN(Stops, &Stop::spot))
// NS_REF takes a Ref<T>, an ObjectId, a raw pointer to a component, GameObject or Transform, and vectors or
// arrays of these; NS_REF_IN(field, &Element::member) one member of each element of a vector or array field.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageTable.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace ns {

template <class T> class Ref {
    // T may be incomplete where a field is declared; it must be complete where the field is read or set.
    using Bare = std::remove_const_t<T>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { point(target); }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr when there is none or it is gone.
    T* get() const {
        if (!engine_) return nullptr;
        if constexpr (std::is_same_v<Bare, GameObject>) {
            return engine_->resolve(object_);
        } else if constexpr (std::is_same_v<Bare, Transform>) {
            GameObject* o = engine_->resolve(object_);
            return o ? &o->transform() : nullptr;
        } else {
            static_assert(std::is_base_of_v<Component, Bare>, "Ref refers to a component, a GameObject or a Transform");
            return static_cast<T*>(engine_->componentAt(slot_, slotGeneration_));
        }
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // The handle of the target's object as it was set (it may be stale by now).
    ObjectId objectId() const { return object_; }

    // Re-points the handle to the target's copy when the target was in a cloned tree.
    void remap(const CloneMap& map) {
        if (!engine_) return;
        object_ = map(object_);
        if (slotGeneration_ != 0) {
            const std::uint64_t key = map.mapKey((std::uint64_t(slotGeneration_) << 32) | slot_);
            slot_ = static_cast<std::uint32_t>(key & 0xffffffffu);
            slotGeneration_ = static_cast<std::uint32_t>(key >> 32);
        }
    }

private:
    void point(T* target) {
        if (!target) return;
        if constexpr (std::is_same_v<Bare, GameObject>) {
            engine_ = &target->engine();
            object_ = target->id();
        } else if constexpr (std::is_same_v<Bare, Transform>) {
            engine_ = &target->gameObject().engine();
            object_ = target->gameObject().id();
        } else {
            const Component& c = *target;
            if (c.ownerKey() == 0) return; // not attached to an object: nothing to address
            engine_ = &c.engine();
            object_ = c.id();
            slot_ = static_cast<std::uint32_t>(c.ownerKey() & 0xffffffffu);
            slotGeneration_ = static_cast<std::uint32_t>(c.ownerKey() >> 32);
        }
    }

    Engine* engine_ = nullptr;
    ObjectId object_;
    std::uint32_t slot_ = 0;
    std::uint32_t slotGeneration_ = 0; // 0: the target is an object or its transform
};

namespace detail {

template <class T> void remapValue(Ref<T>& ref, const CloneMap& map) {
    ref.remap(map);
}
template <class T> void remapValue(T*& ptr, const CloneMap& map) {
    ptr = map(const_cast<std::remove_const_t<T>*>(ptr));
}
inline void remapValue(ObjectId& id, const CloneMap& map) {
    id = map(id);
}
template <class X, class A> void remapValue(std::vector<X, A>& list, const CloneMap& map) {
    for (X& x : list)
        remapValue(x, map);
}
template <class X, std::size_t N> void remapValue(std::array<X, N>& list, const CloneMap& map) {
    for (X& x : list)
        remapValue(x, map);
}
template <class X, std::size_t N> void remapValue(X (&list)[N], const CloneMap& map) {
    for (X& x : list)
        remapValue(x, map);
}

template <class M> struct MemberOf;
template <class C, class F> struct MemberOf<F C::*> {
    using Class = C;
    using Field = F;
};

} // namespace detail

template <auto Field> RefField makeRefField(const char* name) {
    using C = typename detail::MemberOf<decltype(Field)>::Class;
    static_assert(std::is_base_of_v<Component, C>, "NS_REF lists a field of a component class");
    return {name, [](Component& c, const CloneMap& map) { detail::remapValue(static_cast<C&>(c).*Field, map); }};
}

template <auto Field, auto Member> RefField makeRefField(const char* name) {
    using C = typename detail::MemberOf<decltype(Field)>::Class;
    static_assert(std::is_base_of_v<Component, C>, "NS_REF_IN lists a field of a component class");
    return {name, [](Component& c, const CloneMap& map) {
                for (auto& element : static_cast<C&>(c).*Field)
                    detail::remapValue(element.*Member, map);
            }};
}

} // namespace ns
