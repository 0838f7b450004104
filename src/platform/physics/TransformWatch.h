// Notices when game code has moved an object: keeps the local pose and parent of each transform from the
// object up to (not including) a stop transform, or to the root. Comparing local values is much cheaper than
// recomputing world poses of thousands of static colliders every step.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <vector>

namespace ns {

class Transform;

class TransformWatch {
public:
    // Records the chain from `from` upward, stopping before `stopAt` (nullptr: up to the root).
    void capture(const Transform& from, const Transform* stopAt = nullptr);
    // Something in the recorded chain moved, scaled or changed parent since capture().
    bool changed() const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        const Transform* transform;
        const Transform* parent;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Entry> entries_;
};

} // namespace ns
