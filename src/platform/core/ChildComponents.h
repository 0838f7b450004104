// The components of one class in an object's tree, as getComponentsInChildren<T> lists them, kept between
// frames: collected again only when the root changes or the engine's hierarchy has changed since (an object
// made, destroyed, moved, shown or hidden; a component added or removed). For per-frame code that looks at
// the same tree every frame (a train's levers or vehicle boxes).
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"

#include <cstdint>
#include <vector>

namespace ns {

template <class T> class ChildComponents {
public:
    // Empty for a stale handle.
    const std::vector<T*>& of(const Engine& engine, ObjectId root, bool includeInactive = false) {
        if (&engine != engine_ || root != root_ || engine.hierarchyVersion() != version_ ||
            includeInactive != includeInactive_) {
            engine_ = &engine;
            root_ = root;
            version_ = engine.hierarchyVersion();
            includeInactive_ = includeInactive;
            items_.clear();
            if (const GameObject* o = engine.resolve(root)) items_ = o->getComponentsInChildren<T>(includeInactive);
        }
        return items_;
    }

private:
    const Engine* engine_ = nullptr;
    ObjectId root_;
    std::uint64_t version_ = 0;
    bool includeInactive_ = false;
    std::vector<T*> items_;
};

} // namespace ns
