/*
 * Drives the game frame and owns the objects, components and systems it walks. A component is
 * attached, activated, started and then entered in the per-hook lists, which the frame walks in
 * creation order. Destroying only marks and queues; the flush near the end of the frame runs the
 * last hooks, clears what still points at the doomed parts and then frees them. Component keys
 * pair a slot index with a generation that changes on release, so a key kept too long finds
 * nothing.
 */
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/NamedStatics.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace ns {

namespace {
// Resets a flag when a frame leaves, normally or by an exception.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    // Clears the flag rather than restoring it, so nested guards on one flag would clear it too
    // early; frame() throws on re-entry before making a second one.
    ~FlagGuard() { flag = false; }
};

// Lists the subtree depth first, parents before children. Children are pushed in reverse because
// the stack pops the last one first: for a root with children A and B, where A has a child C, out
// becomes root, A, C, B. Callers depend on parents coming first.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->gameObject());
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
}

// Below this many owners a flush drops their calls one by one; above, in one pass over everything pending.
constexpr std::size_t kBulkDropThreshold = 64;
} // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : random_(options.seed), time_(options.realtime), scheduler_(std::make_unique<Scheduler>(time_)),
      routines_(std::make_unique<RoutineRunner>(time_)), scenes_(*this) {
    // A new game starts from the named statics' start values, whatever an earlier engine left in them.
    NamedStatics::resetAll();
    // The key is resolved when the call fires, not when it was scheduled, so a component released
    // in between simply gets no call.
    scheduler_->setDispatcher([this](std::uint64_t key, Name operation) { dispatchDelayedCall(key, operation); });
}

Engine::~Engine() {
    // Objects go first, with their hooks, while systems and services are still here to hear about it.
    try {
        // Every root goes at shutdown, including those marked to survive a scene load.
        for (GameObject* o : rootObjects())
            destroy(o);
        // An exception leaving a destructor would end the program, so it is logged and the
        // teardown goes on; objects the flush did not reach are freed with objectSlots_.
        flushDestroyed();
    } catch (const std::exception& e) {
        log_.error(std::string("Engine shutdown: a component threw while being destroyed: ") + e.what());
    } catch (...) {
        log_.error("Engine shutdown: a component threw while being destroyed");
    }
    routines_->clear();
    scheduler_->clear();
    // The watchers are plain pointers to systems, so the list is emptied before the systems are
    // freed.
    componentWatchers_.clear();
    // Last attached goes first, so the systems attached before it still exist while its destructor
    // runs.
    while (!systems_.empty())
        systems_.pop_back();
    objectSlots_.clear();
}

// ---- frame -------------------------------------------------------------------------------------------

void Engine::frame(float unscaledDt) {
    // The walks keep their position in the lists themselves, so a nested frame would overwrite the
    // position of the walk that called it.
    if (inFrame_) throw std::logic_error("Engine::frame called from inside a frame");
    FlagGuard guard(inFrame_);
    time_.advance(unscaledDt);
    mainLoop_.drain();
    // Starts come before the walks, so that start() precedes a component's first fixedUpdate or
    // update.
    runStarts();
    compactLists();

    while (time_.beginFixedStep()) {
        walk<&Component::fixedUpdate>(hookLists_[kFixedList]);
        const float dt = time_.fixedDeltaTime();
        // Indexed, with the size read again each time: a system may attach another one, which
        // would invalidate iterators. The new one then takes part in this pass.
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->fixedStep(dt);
    }

    walk<&Component::update>(hookLists_[kUpdateList]);
    const float dt = time_.deltaTime();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->update(dt);

    // Delayed calls and routines run between update and lateUpdate, so lateUpdate sees what they
    // changed.
    scheduler_->run();
    routines_->tick();

    walk<&Component::lateUpdate>(hookLists_[kLateList]);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->lateUpdate();

    // What was destroyed this frame is released before a pending scene change is applied.
    flushDestroyed();
    scenes_.applyPending();
}

void Engine::runStarts() {
    // Only what was queued before this frame: components enabled by a start() wait for the next one.
    const std::size_t n = startQueue_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // A component disabled before its turn leaves the queue without being started. With this
        // flag cleared, its next activation queues it again.
        c->startQueued_ = false;
        startQueue_[i] = nullptr;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->start();
            // start() may have disabled the component. It is then not listed here;
            // activateComponent lists it when it comes back, because started_ is already set.
            if (c->live_) subscribe(*c);
        }
    }
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
}

// Calls one hook on the listed components in order. The position and the end live in the list, not
// in locals, so that subscribe and releaseDoomed can shift them when a hook changes the list
// mid-walk. The guard clears walking even when a hook throws.
template <void (Component::*Fn)()> void Engine::walk(HookList& list) {
    struct WalkGuard {
        HookList& l;
        ~WalkGuard() { l.walking = false; }
    } guard{list};
    list.walking = true;
    list.end = list.items.size();
    for (list.cursor = 0; list.cursor < list.end; ++list.cursor) {
        Component* c = list.items[list.cursor];
        // Deactivated components stay listed until compactLists runs, so live_ is tested at each
        // turn.
        if (c->live_ && c->started_) (c->*Fn)();
    }
}

namespace {
// Entry k belongs to hookLists_[k] and to bit k of a component's listed_, so this order must agree
// with kFixedList, kUpdateList and kLateList.
constexpr Hook kListHooks[] = {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate};
}

// Enters the component in the list of each hook its class has, sorted by creation sequence. With
// 2, 5, 9 listed, 7 goes in at position 2. If the walk is at 9 (cursor 2, end 3), both move up by
// one, so 9 is not called twice and 7 waits for the next walk. If the walk is still at 2, only the
// end moves and 7 is called in this walk.
void Engine::subscribe(Component& c) {
    const HookMask hooks = c.table_->hooks();
    for (std::uint8_t k = 0; k < kHookListCount; ++k) {
        const std::uint8_t bit = std::uint8_t(1u << k);
        // A component disabled and enabled again before compactLists ran still has its entry; the
        // bit keeps it from being listed twice.
        if (!(hooks & hookBit(kListHooks[k])) || (c.listed_ & bit)) continue;
        c.listed_ |= bit;
        HookList& list = hookLists_[k];
        auto at = std::upper_bound(list.items.begin(), list.items.end(), c.sequence_,
                                   [](std::uint64_t seq, const Component* e) { return seq < e->sequence_; });
        const auto p = static_cast<std::size_t>(at - list.items.begin());
        list.items.insert(at, &c);
        if (list.walking) {
            if (p <= list.cursor)
                ++list.cursor, ++list.end;
            else if (p <= list.end)
                ++list.end;
        }
    }
}

// Removes entries that are no longer live from the lists deactivateComponent marked stale.
// Clearing the component's bit along with the entry is what lets subscribe list it again later.
void Engine::compactLists() {
    for (std::uint8_t k = 0; k < kHookListCount; ++k) {
        HookList& list = hookLists_[k];
        if (!list.stale || list.walking) continue;
        list.stale = false;
        const std::uint8_t bit = std::uint8_t(1u << k);
        std::erase_if(list.items, [bit](Component* c) {
            if (c->live_) return false;
            c->listed_ &= std::uint8_t(~bit);
            return true;
        });
    }
}

// ---- objects -----------------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeObjectSlots_.empty()) {
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objectSlots_.size());
        // Generations start at 1 and skip 0 when they wrap, so no slot ever has generation 0.
        objectSlots_.push_back({nullptr, 1});
    }
    ++hierarchyVersion_;
    ObjectSlot& slot = objectSlots_[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    GameObject& o = *slot.object;
    o.creationOrder_ = ++objectsCreated_;
    objects_.push_back(&o);
    if (parent) {
        // Linked directly, without refreshActive: the new object has no components yet, so no hook
        // has to run and copying the parent's active state is enough.
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

// Interned ids first; the text only confirms a match.
GameObject* Engine::find(std::string_view name) const {
    const Name key(name);
    // Inactive objects are not found. Among several matches the oldest wins, because objects_
    // stays in creation order.
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && o->nameId_ == key && o->name_ == name) return o;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    const Name key(tag);
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && o->tagId_ == key && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    const Name key(tag);
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && o->tagId_ == key && o->tag_ == tag) out.push_back(o);
    return out;
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->transform_.parent_) out.push_back(o);
    return out;
}

// ---- components --------------------------------------------------------------------------------------

void Engine::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    ++hierarchyVersion_;
    Component& c = *component;
    c.gameObject_ = &object;
    registerComponent(object, c);
    // subscribe and releaseDoomed read table_ directly, so it has to be set before the component
    // can be activated.
    c.table_ = &c.messageTable();
    c.sequence_ = ++nextSequence_;
    object.hookMask_ |= c.table_->hooks();
    object.components_.push_back(std::move(component));
    // The component is already keyed and owned by its object here, so hooks run by
    // activateComponent can find it and schedule calls on it.
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        activateComponent(c);
}

void Engine::registerComponent(GameObject&, Component& c) {
    std::uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(componentSlots_.size());
        componentSlots_.push_back({nullptr, 1});
    }
    ComponentSlot& slot = componentSlots_[index];
    slot.component = &c;
    // Generation in the high half, slot in the low half: slot 3 in generation 2 gives 2 *
    // 4294967296 + 3 = 8589934595.
    c.ownerKey_ = (std::uint64_t(slot.generation) << 32) | index;
}

// Turns an owner key back into its component. Once slot 3 is released its generation moves from 2
// to 3, so the old key returns nullptr even if the slot is in use again. Key 0, which an
// unattached component has, fails on its generation.
Component* Engine::componentByKey(std::uint64_t key) const {
    const auto index = static_cast<std::uint32_t>(key & 0xffffffffu);
    const auto generation = static_cast<std::uint32_t>(key >> 32);
    if (generation == 0 || index >= componentSlots_.size()) return nullptr;
    const ComponentSlot& slot = componentSlots_[index];
    return slot.generation == generation ? slot.component : nullptr;
}

// Takes a component as far towards running as its state allows. Repeated calls do no harm, since
// awake_, live_ and startQueued_ each block the step already done. A disabled component is still
// woken, but goes no further.
void Engine::activateComponent(Component& c) {
    GameObject& o = *c.gameObject_;
    if (c.destroying_ || !o.activeInHierarchy_) return;
    if (!c.awake_) {
        if (buildDepth_ > 0) return; // the end of the build wakes it, once the builder has set its fields
        // Set before the call, so a setEnabled inside awake() does not run awake() again.
        c.awake_ = true;
        c.awake();
    }
    // Tested again because awake() may have disabled, deactivated or destroyed the component, or
    // already made it live through a nested call.
    if (c.enabled_ && !c.live_ && o.activeInHierarchy_ && !c.destroying_) {
        c.live_ = true;
        // Only a component that has had its start() is listed here; a new one is listed by
        // runStarts.
        if (c.started_) subscribe(c);
        for (System* w : componentWatchers_)
            w->onComponentLive(c, true);
        c.onEnable();
        // onEnable may have switched the component off again. It is queued all the same, and
        // runStarts checks live_ at its turn.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    }
}

void Engine::deactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // The entries are only marked for compactLists; erasing them here would shift a walk in
    // progress.
    for (std::uint8_t k = 0; k < kHookListCount; ++k)
        if (c.listed_ & (1u << k)) hookLists_[k].stale = true;
    for (System* w : componentWatchers_)
        w->onComponentLive(c, false);
    c.onDisable();
}

void Engine::refreshActive(GameObject& root) {
    ++hierarchyVersion_; // also reached by every re-parenting
    const Transform* parent = root.transform_.parent_;
    // The effective state needs the object's own flag and an active parent. If it is unchanged at
    // this root, nothing below can change either.
    const bool now = root.activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
    if (now == root.activeInHierarchy_) return;

    // Flip the flags of the whole affected subtree first, so hooks see a consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        const bool active = now && o->activeSelf_;
        if (o != &root && !o->activeSelf_) continue; // stays inactive, and so does everything below it
        // Already in the target state, so its subtree is skipped. Switching off a root with a
        // child that is off itself changes the root but not that child, which gets no second
        // onDisable.
        if (o->activeInHierarchy_ == active) continue;
        o->activeInHierarchy_ = active;
        changed.push_back(o);
        const auto& kids = o->transform_.children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->gameObject_);
    }

    for (GameObject* o : changed) {
        // A hook further up may have flipped it back; it then had its hooks from that call.
        if (o->activeInHierarchy_ != now) continue;
        // Indexed because a hook may add a component to this object while the loop runs.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (now) {
                activateComponent(c);
            } else {
                deactivateComponent(c);
                // Done for disabled components too: deactivateComponent returns early for them,
                // but they may still have routines running.
                routines_->stopAll(c.ownerKey_);
            }
            // A hook flipped this object, and the nested refreshActive already dealt with its
            // components, so going on would undo that.
            if (o->activeInHierarchy_ != now) break;
        }
    }
}

void Engine::beginBuild() {
    ++buildDepth_;
}

void Engine::endBuild() {
    // Builds nest; only the outermost one wakes the components, in the order they were attached.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> wake;
    // Swapped out first because an awake() may open a build of its own and fill pendingAwake_
    // while this loop runs.
    wake.swap(pendingAwake_);
    for (Component* c : wake)
        activateComponent(*c);
}

void Engine::dispatchDelayedCall(std::uint64_t key, Name operation) {
    if (Component* c = componentByKey(key)) c->messageTable().dispatch(*c, operation, MessageArg{});
}

// ---- systems -----------------------------------------------------------------------------------------

void Engine::missingSystem(const char* name) {
    throw std::logic_error(std::string(name) +
                           " is not installed in this engine: the game set-up installs it (a test of one piece adds "
                           "it with addSystem) before anything asks for it");
}

System& Engine::attachSystem(std::unique_ptr<System> system) {
    system->engine_ = this;
    systems_.push_back(std::move(system));
    systemCache_.clear();
    // Refers to the system itself, not to its place in the vector, so it stays valid if onAttached
    // attaches more systems.
    System& added = *systems_.back();
    added.onAttached();
    return added;
}

void Engine::watchComponents(System& watcher) {
    // A second registration is ignored, otherwise the watcher would hear every change twice.
    if (std::find(componentWatchers_.begin(), componentWatchers_.end(), &watcher) != componentWatchers_.end()) return;
    componentWatchers_.push_back(&watcher);
    // Reports what is live already, so a watcher registered late knows the same components as an
    // early one.
    for (GameObject* o : objects_)
        for (const auto& c : o->components_)
            if (c->live_) watcher.onComponentLive(*c, true);
}

// ---- cloning -----------------------------------------------------------------------------------------

GameObject& Engine::instantiate(const GameObject& src, GameObject* parent) {
    return instantiateImpl(src, parent, nullptr, nullptr);
}

GameObject& Engine::instantiate(const GameObject& src, const Vec3& position, const Quat& rotation, GameObject* parent) {
    return instantiateImpl(src, parent, &position, &rotation);
}

GameObject& Engine::instantiateImpl(const GameObject& src, GameObject* parent, const Vec3* position,
                                    const Quat* rotation) {
    // Holds back awake until the copies are placed and their references re-pointed. EndBuild's
    // destructor wakes them on the way out, unless an outer build is still open.
    beginBuild();
    struct EndBuild {
        Engine& e;
        ~EndBuild() { e.endBuild(); }
    } end{*this};
    CloneMap map;
    std::vector<Component*> copies;
    // Cloned as a root first, so a parent inside the source tree is not walked into.
    GameObject& root = cloneTree(src, nullptr, map, copies);
    if (parent) {
        root.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&root.transform_);
        std::vector<GameObject*> tree;
        collectSubtree(root, tree);
        // cloneTree worked out the active flags as if the copy had no parent. Each object reads
        // its parent's flag, so the parents-first order matters: under an inactive parent the root
        // turns inactive first, then everything below it.
        for (GameObject* o : tree) {
            const Transform* p = o->transform_.parent_;
            o->activeInHierarchy_ = o->activeSelf_ && p->gameObject_->activeInHierarchy_;
        }
    }
    // Set once the parent is linked. Without a position or rotation the copy keeps the source's
    // local values under its new parent.
    if (position) root.transform_.setPosition(*position);
    if (rotation) root.transform_.setRotation(*rotation);
    // Waits for the whole tree, since a component may refer to a part that is cloned after it.
    for (Component* c : copies)
        c->messageTable().remapRefs(*c, map);
    return root;
}

GameObject& Engine::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                              std::vector<Component*>& copies) {
    GameObject& o = createObject(src.name_, parent);
    o.tag_ = src.tag_;
    o.tagId_ = src.tagId_;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    o.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->activeInHierarchy_);
    o.transform_.localPosition_ = src.transform_.localPosition_;
    o.transform_.localRotation_ = src.transform_.localRotation_;
    o.transform_.localScale_ = src.transform_.localScale_;
    map.add(&src, &o);
    map.add(&src.transform_, &o.transform_);
    map.addId(src.id_, o.id_);
    const std::size_t n = src.components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Component& c = *src.components_[i];
        if (c.destroying_) continue;
        std::unique_ptr<Component> copy = c.clone();
        if (!copy) {
            log_.error(std::string("instantiate: ") + c.typeName() + " on \"" + src.name_ +
                       "\" cannot be copied; the copy goes without it");
            continue;
        }
        Component& added = *copy;
        map.add(&c, &added);
        copies.push_back(&added);
        attachComponent(o, std::move(copy));
        // The copy gets its owner key inside attachComponent, so the pair can only be recorded
        // afterwards.
        map.addKey(c.ownerKey_, added.ownerKey_);
    }
    const std::vector<Transform*> kids = src.transform_.children_;
    for (Transform* k : kids)
        cloneTree(*k->gameObject_, &o, map, copies);
    return o;
}

// ---- destruction -------------------------------------------------------------------------------------

void Engine::destroy(GameObject* object) {
    // Queued again even when already marked: it may have been moved out of a tree queued earlier.
    if (!object || object->dead_) return;
    std::vector<GameObject*> tree;
    collectSubtree(*object, tree);
    // The marks show at once; hooks and release wait for the flush. Only the top object is queued,
    // and destroyNow collects its tree afresh, so what counts is the hierarchy at that time.
    for (GameObject* o : tree)
        o->destroying_ = true;
    destroyQueue_.push_back(object->id_);
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    // From here on activateComponent refuses the component, so it cannot be switched on again
    // while it waits.
    component.destroying_ = true;
    destroyComponentQueue_.push_back(component.ownerKey_);
}

void Engine::flushDestroyed() {
    if (destroyQueue_.empty() && destroyComponentQueue_.empty()) return;
    std::vector<ObjectId> objects;
    std::vector<std::uint64_t> components;
    // onDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Swapped out so that a hook destroying more objects appends to the member queue, not to
        // the list being looped over. The outer loop picks those up in its next round.
        objects.swap(destroyQueue_);
        for (ObjectId id : objects)
            if (GameObject* o = resolve(id)) destroyNow(*o);
        objects.clear();
        components.swap(destroyComponentQueue_);
        for (std::uint64_t key : components)
            if (Component* c = componentByKey(key)) destroyComponentNow(*c);
        components.clear();
        // Memory goes once per round, after its hooks, so parts destroyed together can still reach
        // each other in onDisable and onDestroy.
        releaseDoomed();
    }
    // An object moved out of a destroyed tree before the flush stays, and is no longer going.
    for (GameObject* o : objects_)
        o->destroying_ = false;
}

void Engine::runDestroyHooks(Component& c) {
    // Set before onDisable, so that a hook enabling the component again has no effect.
    c.destroying_ = true;
    deactivateComponent(c);
    if (c.awake_) {
        c.awake_ = false; // onDestroy once
        c.onDestroy();
    }
}

void Engine::destroyNow(GameObject& root) {
    if (root.dead_) return;
    // Hooks may add children to objects being destroyed; walk again until every object had its hooks.
    std::vector<GameObject*> tree;
    for (;;) {
        tree.clear();
        collectSubtree(root, tree);
        bool ranAny = false;
        for (GameObject* o : tree) {
            if (o->hooksRan_) continue;
            o->hooksRan_ = true;
            o->destroying_ = true;
            ranAny = true;
            // All components of the object are disabled before the first onDestroy.
            // runDestroyHooks disables once more, which matters only if a hook switched one back
            // on in between.
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                deactivateComponent(*o->components_[i]);
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                runDestroyHooks(*o->components_[i]);
        }
        // No hook ran in this last pass, so tree holds exactly the objects to mark below.
        if (!ranAny) break;
    }
    root.transform_.detachFromParent();
    for (GameObject* o : tree) {
        o->dead_ = true;
        for (auto& c : o->components_) {
            if (c->dead_) continue;
            c->dead_ = true;
            doomedComponents_.push_back(c.get());
        }
        doomedObjects_.push_back(o);
    }
}

void Engine::destroyComponentNow(Component& c) {
    // Destroying its object in the same round may have listed it already; a second entry would
    // release its slot twice.
    if (c.dead_) return;
    runDestroyHooks(c);
    c.dead_ = true;
    doomedComponents_.push_back(&c);
}

// Frees what the destroy steps collected. Systems, scheduler, routines and lists let go of the
// doomed parts first and the memory goes last, because the earlier steps still read ids, keys and
// dead_ flags from them.
void Engine::releaseDoomed() {
    if (doomedComponents_.empty() && doomedObjects_.empty()) return;
    ++hierarchyVersion_;
    for (GameObject* o : doomedObjects_)
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->onObjectDestroyed(o->id_);

    // Pending calls and routines of what goes.
    doomedKeys_.clear();
    for (Component* c : doomedComponents_)
        doomedKeys_.push_back(c->ownerKey_);
    if (doomedKeys_.size() > kBulkDropThreshold) {
        const std::unordered_set<std::uint64_t> keys(doomedKeys_.begin(), doomedKeys_.end());
        auto doomed = [&keys](std::uint64_t k) { return keys.count(k) > 0; };
        scheduler_->dropOwnersIf(doomed);
        routines_->dropOwnersIf(doomed);
    } else {
        for (std::uint64_t k : doomedKeys_) {
            scheduler_->dropOwner(k);
            routines_->dropOwner(k);
        }
    }

    auto deadComponent = [](const Component* c) { return c && c->dead_; };
    for (HookList& list : hookLists_) {
        if (!list.walking) {
            std::erase_if(list.items, deadComponent);
            continue;
        }
        // Released during a walk (a scene unloaded from inside a hook): keep the walk on the same entries.
        // Unsigned wrap-around of cursor is intended: the walk's ++ brings it back.
        std::size_t kept = 0;
        // Compared with the old values, since the list's own change during the loop. With A, B, C,
        // D, the walk at C (cursor 2, end 4) and A and C doomed, the list becomes B, D with cursor
        // 0 and end 2; the walk's ++ then lands on D.
        const std::size_t cursor = list.cursor, end = list.end;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (deadComponent(list.items[i])) {
                if (i <= cursor) --list.cursor;
                if (i < end) --list.end;
                continue;
            }
            list.items[kept++] = list.items[i];
        }
        list.items.resize(kept);
    }
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), deadComponent), startQueue_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), deadComponent), pendingAwake_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const GameObject* o) { return o->dead_; }),
                   objects_.end());

    for (Component* c : doomedComponents_) {
        const auto index = static_cast<std::uint32_t>(c->ownerKey_ & 0xffffffffu);
        ComponentSlot& slot = componentSlots_[index];
        slot.component = nullptr;
        // The new generation makes every key handed out for this slot stale before the slot can be
        // reused.
        if (++slot.generation == 0) slot.generation = 1;
        freeComponentSlots_.push_back(index);
    }
    // Components removed on their own (their object stays).
    for (Component* c : doomedComponents_) {
        GameObject& o = *c->gameObject_;
        // Components of a dead object are freed together with it in the last loop.
        if (o.dead_) continue;
        auto& list = o.components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        // Rebuilt from the components that remain: another one may have the same hook, so the
        // removed one's bits cannot just be cleared.
        o.hookMask_ = 0;
        for (const auto& k : list)
            o.hookMask_ |= k->table_->hooks();
    }
    // Objects, children before parents (the order they were collected is parents first).
    for (auto it = doomedObjects_.rbegin(); it != doomedObjects_.rend(); ++it) {
        // Copied because reset() frees the object that holds it.
        const ObjectId id = (*it)->id_;
        ObjectSlot& slot = objectSlots_[id.index];
        slot.object.reset();
        if (++slot.generation == 0) slot.generation = 1;
        freeObjectSlots_.push_back(id.index);
    }
    doomedComponents_.clear();
    doomedObjects_.clear();
}

void Engine::unloadScene() {
    // Only a root's keepOnLoad_ counts; a child that has it set still goes with a root that has
    // not.
    for (GameObject* o : rootObjects())
        if (!o->keepOnLoad_) destroy(o);
    // Flushed at once, not at the end of the frame, so the systems hear of the unload after the
    // objects are gone.
    flushDestroyed();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->onSceneUnloaded();
}

} // namespace ns
