// Base class of every behaviour attached to a GameObject.
//
// Lifecycle, as the Engine drives it (all hooks empty by default):
//   awake       once, when the object is first active in the hierarchy (at the end of a scene build or an
//               instantiate, so fields set by the builder are visible; at once for addComponent at run time)
//   onEnable    after awake, and whenever the component becomes enabled on an active object
//   start       once, at the start of the first frame after it was first enabled (a component added during
//               a frame starts next frame), before its first fixedUpdate / update
//   fixedUpdate every fixed step (0.02 s of scaled time); update every frame; lateUpdate after all updates
//   onDisable   when disabled, deactivated in the hierarchy, or before destruction
//   onDestroy   at the end of the frame the object (or the component) was destroyed, if awake had run
// Disabled components and components of inactive objects get no start/update calls; they still receive
// named messages when their object is active. The engine walks per-hook lists: a class that does not
// override update (say) is never asked to update; the class table records which hooks a class has.
//
// Copies: every component class uses NS_MESSAGES or NS_COMPONENT (MessageTable.h), which defines clone()
// with the class's copy constructor. The base copy carries only the enabled flag. Fields that refer to other
// objects or components are Refs (Ref.h) listed in the class table with NS_REFS; after a whole tree is cloned
// the engine re-points each copy's listed fields that referred into the source tree at the matching parts of
// the copy. References to things outside the cloned tree are left as they are.
//
// Delayed calls and routines belong to the component: they are dropped when it is destroyed and when its
// scene is left (unless its object survives the load). Routines also stop when the object is deactivated;
// delayed calls do not, and fire on disabled components too.
#pragma once

#include "platform/core/MessageTable.h"
#include "platform/core/Name.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ns {

class Collider;
struct Collision;
class Engine;
class GameObject;
class Transform;

// Old -> new pointers, handles and component keys of one cloned tree, handed to the reference fields a class
// lists in its table (RefField).
class CloneMap {
public:
    // The copy of `old` when it belongs to the cloned tree, else `old` itself (also for nullptr).
    GameObject* operator()(GameObject* old) const { return static_cast<GameObject*>(lookup(old)); }
    Transform* operator()(Transform* old) const { return static_cast<Transform*>(lookup(old)); }
    template <class T>
    requires std::is_base_of_v<Component, T> T* operator()(T* old) const {
        if (!old) return nullptr;
        Component* mapped = static_cast<Component*>(lookup(static_cast<Component*>(old)));
        return static_cast<T*>(mapped);
    }
    ObjectId operator()(ObjectId old) const;
    // The copy's owner key for a component's owner key (Component::ownerKey), else `old` itself.
    std::uint64_t mapKey(std::uint64_t old) const;

    void add(const void* from, void* to) { map_[from] = to; }
    void addId(ObjectId from, ObjectId to) { ids_[from] = to; }
    void addKey(std::uint64_t from, std::uint64_t to) { keys_[from] = to; }

private:
    void* lookup(const void* old) const;
    std::unordered_map<const void*, void*> map_;
    std::unordered_map<ObjectId, ObjectId> ids_;
    std::unordered_map<std::uint64_t, std::uint64_t> keys_;
};

class Component {
public:
    // The root of every class table: a class's nearest table base is Component when no other base has one.
    using NsMessageSelf = Component;
    static const MessageTable& staticMessageTable() { return MessageTable::none(); }

    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics callbacks (Collider and Collision come from the physics layer).
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }

    // The operations this class answers by name (NS_MESSAGES defines it).
    virtual const MessageTable& messageTable() const { return MessageTable::none(); }
    // A copy for Engine::instantiate (NS_MESSAGES defines it); nullptr: this class cannot be copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // The class name given to NS_MESSAGES, for log lines.
    const char* typeName() const { return classTable().className(); }
    // messageTable() without the virtual call once the component is attached; its address is the class id.
    const MessageTable& classTable() const { return table_ ? *table_ : messageTable(); }
    bool hasHook(Hook h) const { return classTable().has(h); }
    // Whether this component's class is T or derives from it (T has its own table).
    template <class T> bool isA() const { return classTable().isA(T::staticMessageTable()); }

    bool enabled() const { return enabled_; }
    // Runs onEnable / onDisable when the component is on an object active in the hierarchy.
    void setEnabled(bool on);
    // Enabled, awake and on an object active in the hierarchy: what gets start and the update calls.
    bool isActiveAndEnabled() const { return live_; }
    // Engine::destroy was called on it this frame; it goes at the end of the frame.
    bool isDestroying() const { return destroying_; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    // The owning object's handle.
    ObjectId id() const;

    template <class T> T* getComponent() const;

    // Delayed calls of this component's own named operation, in scaled seconds. Naming an operation the
    // class does not answer logs an error naming both and schedules nothing.
    void invoke(Name operation, float delaySeconds);
    void invokeRepeating(Name operation, float firstDelaySeconds, float intervalSeconds);
    void cancelInvoke(Name operation);
    void cancelInvoke();
    bool isInvoking(Name operation) const;
    bool isInvoking() const;

    // Routines: runs the routine's first step at once, then on the main loop after the updates. Returns an
    // id for stopCoroutine. Starting one on an inactive object logs an error, drops it and returns 0.
    std::uint64_t startCoroutine(Routine routine);
    void stopCoroutine(std::uint64_t routineId);
    void stopAllCoroutines();

    // Opaque key of this component for the scheduler and the routine runner (slot plus generation).
    std::uint64_t ownerKey() const { return ownerKey_; }

protected:
    // Copies carry only the enabled flag; the engine sets the rest when the copy is attached.
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const MessageTable* table_ = nullptr;
    std::uint64_t ownerKey_ = 0;
    std::uint64_t sequence_ = 0; // creation order, for the per-hook lists
    std::uint8_t listed_ = 0;    // which per-hook lists of the engine hold it
    bool enabled_ = true;
    bool awake_ = false;   // awake has run
    bool live_ = false;    // onEnable has run and onDisable not since
    bool started_ = false; // start has run
    bool startQueued_ = false;
    bool destroying_ = false;
    bool dead_ = false; // released at the end of this flush
};

} // namespace ns

#include "platform/core/GameObject.h"

template <class T> T* ns::Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
