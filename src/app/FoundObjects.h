// What the autopilots have found in the scene by name, kept so a frame costs no search: a look-up answers
// from what it found before while that object is still alive and still answers the question (so named,
// active, under the same root), and searches again only when it is not (the scene changed, the object
// went). That nothing is so named is kept until the engine's hierarchy changes. clear() forgets everything,
// for a scene change.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Name.h"
#include "platform/core/ObjectId.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ns::app {

class FoundObjects {
public:
    // engine.find(name): the first active object so named (or, after a change, another active one so named).
    GameObject* active(Engine& engine, std::string_view name);
    // engine.find(name) exactly: the answer, found or not, is kept until the engine's hierarchy changes.
    GameObject* activeNow(Engine& engine, std::string_view name);
    // The first object so named in root's tree (root itself, then depth first; inactive ones too).
    GameObject* descendant(Engine& engine, GameObject& root, std::string_view name);
    // root.getComponentInChildren<C>(): the first one in root's active tree.
    template <class C> C* inChildren(Engine& engine, GameObject& root);

    void clear() { entries_.clear(); }

private:
    enum class Kind { Active, ActiveNow, Descendant, Component };
    struct Entry {
        Kind kind;
        ObjectId root;
        std::uint64_t key; // the name's interned id, or the component class's table
        ObjectId found;
        std::uint64_t missingAt = 0; // the hierarchy version at which nothing was found (0: something was)
        std::uint64_t foundAt = 0;   // the hierarchy version of the search (ActiveNow)
    };
    Entry* entry(Kind kind, ObjectId root, std::uint64_t key);
    Entry& remember(Entry* e, Kind kind, ObjectId root, std::uint64_t key, ObjectId found);
    static bool under(const GameObject& o, const GameObject& root);

    std::vector<Entry> entries_;
};

template <class C> C* FoundObjects::inChildren(Engine& engine, GameObject& root) {
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&C::staticMessageTable()));
    Entry* e = entry(Kind::Component, root.id(), key);
    if (e && root.activeInHierarchy()) {
        GameObject* o = engine.resolve(e->found);
        if (o && o->activeInHierarchy() && under(*o, root))
            if (C* c = o->getComponent<C>()) return c;
    }
    C* c = root.getComponentInChildren<C>();
    if (c) remember(e, Kind::Component, root.id(), key, c->gameObject().id());
    return c;
}

} // namespace ns::app
