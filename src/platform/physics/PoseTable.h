// Watches the transforms above static colliders for moves made by game code. Every transform on such a
// chain has one entry, shared by all colliders below it, so one pass over a flat table per step finds out
// whether anything moved (usually nothing: thousands of track pieces stand still); only then are the
// colliders' chains walked. Entries follow re-parenting and are dropped when their object is destroyed.
#pragma once

#include "platform/core/ObjectId.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ns {

class Transform;

class PoseTable {
public:
    // The entry of `t`, made (with its ancestors') if it has none.
    int ensure(const Transform& t);
    // The object is being destroyed: its entry is dead from now on.
    void forget(ObjectId id);
    // Compares every live entry with its transform; returns whether any moved, scaled, changed layer or
    // changed parent since the last scan (those entries are re-recorded and marked).
    bool scan();
    // Whether the chain from `entry` up moved in the last scan (or lost an entry).
    bool chainChanged(int entry) const;
    std::size_t size() const { return entries_.size(); }
    std::size_t deadCount() const { return dead_; }
    void clear();

private:
    struct Entry {
        const Transform* transform;
        const Transform* parent;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        int layer;
        int parentEntry;
        std::uint32_t changedAt;
        bool dead;
    };
    void record(Entry& e);

    std::vector<Entry> entries_;
    std::unordered_map<const Transform*, int> byTransform_;
    std::unordered_map<std::uint64_t, int> byObject_;
    std::uint32_t stamp_ = 1;
    std::size_t dead_ = 0;
};

} // namespace ns
