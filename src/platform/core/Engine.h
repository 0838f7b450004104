// The runtime of one game: the objects of the loaded scene and the survivors, the systems, the scene
// list, time, delayed calls, routines, log, random numbers and clock. There is no global state: a test
// makes as many Engines as it likes.
//
// One frame, Engine::frame(unscaledDt):
//   1. time advances; work posted to mainLoop() from other threads runs; start() for components enabled
//      since the last frame
//   2. fixed steps, as many as scaled time demands: components' fixedUpdate, then each system's fixedStep
//   3. components' update, then systems' update
//   4. delayed calls due, then routines due
//   5. components' lateUpdate, then systems' lateUpdate
//   6. objects and components destroyed this frame go (onDisable, onDestroy, systems' onObjectDestroyed)
//   7. a requested scene load
// Components added during a frame get their start (and first update) in the next one.
// The walks in 2, 3 and 5 go over per-hook lists: only components whose class has that hook, that are
// enabled on an active object and have started, in the order they were added.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoopQueue.h"
#include "platform/core/Name.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Quat.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"
#include "platform/core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ns {

class CloneMap;
class Component;
class GameObject;

class Engine {
public:
    struct Options {
        std::uint64_t seed = Random::kDefaultSeed;
        // Headless runs count real time from the frame times, so runs repeat exactly.
        Time::Realtime realtime = Time::Realtime::Steady;
    };

    Engine();
    explicit Engine(Options options);
    // Destroys every object (onDisable, onDestroy) before the systems go.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    SceneManager& scenes() { return scenes_; }
    // Work posted from other threads; run at the start of the next frame on the main loop.
    MainLoopQueue& mainLoop() { return mainLoop_; }

    // Runs one frame (see the file comment). Throws std::logic_error if called from inside a frame.
    void frame(float unscaledDt);
    bool inFrame() const { return inFrame_; }

    // Objects. A new object is active, at the origin, a child of `parent` (keeping local values zero).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Clones src and its whole subtree under `parent` (nullptr: a root), keeping local pose, active flags,
    // tags, layers and component fields; the reference fields each class lists in its table (NS_REFS) point into
    // the copy where they pointed into the source tree.
    // Components whose class cannot be copied are left out with an error in the log naming them.
    GameObject& instantiate(const GameObject& src, GameObject* parent = nullptr);
    // The same, then places the copy's root at a world position and rotation.
    GameObject& instantiate(const GameObject& src, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object's subtree goes with it. nullptr is ignored.
    void destroy(GameObject* object);
    void destroy(GameObject& object) { destroy(&object); }
    void destroy(Component& component);

    // nullptr for a stale or invalid handle.
    GameObject* resolve(ObjectId id) const {
        if (!id.valid() || id.index >= objectSlots_.size()) return nullptr;
        const ObjectSlot& slot = objectSlots_[id.index];
        return slot.generation == id.generation ? slot.object.get() : nullptr;
    }
    // Among active objects, in creation order.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Every live object (active or not), in creation order.
    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    // Systems live as long as the Engine and run in the order they were added.
    template <class T, class... Args> T& addSystem(Args&&... args);
    template <class T> T* system() const;
    // The system the game set-up installed; throws std::logic_error naming `name` when it is missing, so a
    // component asking for a system nobody installed says which one instead of creating it on the spot.
    template <class T> T& installed(const char* name) const;
    // From now on tells `watcher` whenever a component becomes live or stops being live
    // (System::onComponentLive), starting with the components live now, in creation order: for a registry of
    // components that no class table can name (a side interface such as the UI's pointer handler).
    void watchComponents(System& watcher);

    // Grows whenever an object is made, destroyed, re-parented, renamed, re-tagged, activated or deactivated,
    // or a component is added or removed: a cache of what a tree holds (ChildComponents) is good while it stays the
    // same.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // The component behind a scheduler / routine owner key, or nullptr once it is gone.
    Component* componentByKey(std::uint64_t key) const;
    // The component in a slot while it still holds that generation (Ref's read), else nullptr.
    Component* componentAt(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= componentSlots_.size()) return nullptr;
        const ComponentSlot& s = componentSlots_[slot];
        return s.generation == generation ? s.component : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        std::uint32_t generation = 0;
    };
    // The components of one per-frame hook, in creation order. A component joins when it is live and has
    // started, and leaves lazily: a disabled one stays (and is skipped) until the next compaction, so
    // enabling it again in the same frame keeps its place. Joining during a walk of the list adjusts the
    // walk so the walk sees what a walk over every component would.
    struct HookList {
        std::vector<Component*> items;
        std::size_t cursor = 0; // the entry being called during a walk
        std::size_t end = 0;    // one past the last entry this walk visits
        bool walking = false;
        bool stale = false; // holds entries that are no longer live
    };
    enum HookListIndex : std::uint8_t { kFixedList, kUpdateList, kLateList, kHookListCount };

    void attachComponent(GameObject& object, std::unique_ptr<Component> component);
    void registerComponent(GameObject& object, Component& component);
    System& attachSystem(std::unique_ptr<System> system);
    [[noreturn]] static void missingSystem(const char* name);
    // Runs awake / onEnable / onDisable after activeInHierarchy may have changed below `root`.
    void refreshActive(GameObject& root);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void flushDestroyed();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void runDestroyHooks(Component& c);
    void releaseDoomed();
    void runStarts();
    // Adds a live, started component to the lists of the per-frame hooks its class has.
    void subscribe(Component& c);
    void compactLists();
    template <void (Component::*Fn)()> void walk(HookList& list);
    GameObject& instantiateImpl(const GameObject& src, GameObject* parent, const Vec3* position, const Quat* rotation);
    void unloadScene();
    void beginBuild();
    void endBuild();
    void dispatchDelayedCall(std::uint64_t key, Name operation);
    GameObject& cloneTree(const GameObject& src, GameObject* parent, CloneMap& map, std::vector<Component*>& copies);

    Log log_;
    Random random_;
    Clock clock_;
    Time time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    SceneManager scenes_;
    MainLoopQueue mainLoop_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> componentWatchers_;
    // system<T>() answers by type; cleared when a system is added. Holds the System* as T* was found.
    // A few entries, compared by the address of their type_info: cheaper than hashing the type's name.
    mutable std::vector<std::pair<const std::type_info*, void*>> systemCache_;

    std::vector<ObjectSlot> objectSlots_;
    std::vector<std::uint32_t> freeObjectSlots_;
    std::vector<GameObject*> objects_; // live objects in creation order
    std::uint64_t objectsCreated_ = 0;
    std::vector<ComponentSlot> componentSlots_;
    std::vector<std::uint32_t> freeComponentSlots_;
    HookList hookLists_[kHookListCount];
    std::uint64_t nextSequence_ = 0;
    std::uint64_t hierarchyVersion_ = 1;
    std::vector<Component*> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::uint64_t> destroyComponentQueue_; // owner keys
    std::vector<Component*> pendingAwake_;             // added during a scene build or an instantiate
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<std::uint64_t> doomedKeys_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
};

} // namespace ns

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ns {

template <class T> T* Engine::findObjectOfType(bool includeInactive) const {
    for (GameObject* o : objects_)
        if (includeInactive || o->activeInHierarchy())
            if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* o : objects_)
        if (includeInactive || o->activeInHierarchy())
            for (T* t : o->getComponents<T>())
                out.push_back(t);
    return out;
}

template <class T, class... Args> T& Engine::addSystem(Args&&... args) {
    static_assert(std::is_base_of_v<System, T>, "addSystem needs a System class");
    return static_cast<T&>(attachSystem(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* Engine::system() const {
    // Looked up every frame by many components: remember the answer per type (found or not) until the
    // next system is added.
    const std::type_info* key = &typeid(T);
    for (const auto& [type, sys] : systemCache_)
        if (type == key) return static_cast<T*>(sys);
    T* found = nullptr;
    for (const auto& s : systems_)
        if ((found = dynamic_cast<T*>(s.get()))) break;
    systemCache_.emplace_back(key, found);
    return found;
}

template <class T> T& Engine::installed(const char* name) const {
    if (T* s = system<T>()) return *s;
    missingSystem(name);
}

} // namespace ns
