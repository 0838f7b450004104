/*
 * Answers name look-ups from a flat list of entries, matched by kind, root and key. Each look-up
 * fetches its entry, tests whether the stored answer still holds, and otherwise searches and
 * writes the result back through remember(). Objects are kept as ids and resolved on each use, so
 * no entry holds a pointer to one.
 */
#include "app/FoundObjects.h"

namespace ns::app {

namespace {
GameObject* searchDescendant(GameObject& root, Name key, std::string_view name) {
    if (root.nameId() == key && root.name() == name) return &root;
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* g = searchDescendant(t.child(i).gameObject(), key, name)) return g;
    return nullptr;
}
} // namespace

FoundObjects::Entry* FoundObjects::entry(Kind kind, ObjectId root, std::uint64_t key) {
    for (Entry& e : entries_)
        if (e.kind == kind && e.key == key && e.root == root) return &e;
    return nullptr;
}

// `e` must be entry()'s result for the same kind, root and key, or null to append. Appending may
// reallocate entries_, so pointers and references to entries must not be kept across calls.
FoundObjects::Entry& FoundObjects::remember(Entry* e, Kind kind, ObjectId root, std::uint64_t key, ObjectId found) {
    if (!e) e = &entries_.emplace_back(Entry{kind, root, key, {}});
    e->found = found;
    return *e;
}

bool FoundObjects::under(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

GameObject* FoundObjects::active(Engine& engine, std::string_view name) {
    const Name key(name);
    Entry* e = entry(Kind::Active, {}, key.hash());
    if (e) {
        // Zero marks a hit, so a miss recorded while the hierarchy version is 0 is searched again.
        if (e->missingAt != 0 && e->missingAt == engine.hierarchyVersion()) return nullptr;
        GameObject* o = engine.resolve(e->found);
        if (o && o->activeInHierarchy() && o->nameId() == key) return o;
    }
    GameObject* o = engine.find(name);
    Entry& r = remember(e, Kind::Active, {}, key.hash(), o ? o->id() : ObjectId{});
    r.missingAt = o ? 0 : engine.hierarchyVersion();
    return o;
}

GameObject* FoundObjects::activeNow(Engine& engine, std::string_view name) {
    const Name key(name);
    Entry* e = entry(Kind::ActiveNow, {}, key.hash());
    // Hits and misses both return here while the version is unchanged; whether the object is still
    // active is not tested, so callers check that themselves.
    if (e && e->foundAt == engine.hierarchyVersion()) return engine.resolve(e->found);
    GameObject* o = engine.find(name);
    remember(e, Kind::ActiveNow, {}, key.hash(), o ? o->id() : ObjectId{}).foundAt = engine.hierarchyVersion();
    return o;
}

GameObject* FoundObjects::descendant(Engine& engine, GameObject& root, std::string_view name) {
    const Name key(name);
    Entry* e = entry(Kind::Descendant, root.id(), key.hash());
    if (e) {
        GameObject* o = engine.resolve(e->found);
        // The object may have been renamed or moved out of root's tree since it was found.
        if (o && o->nameId() == key && under(*o, root)) return o;
    }
    GameObject* o = searchDescendant(root, key, name);
    // A miss is not stored, so an absent name costs a walk of the whole tree on every call.
    if (o) remember(e, Kind::Descendant, root.id(), key.hash(), o->id());
    return o;
}

} // namespace ns::app
