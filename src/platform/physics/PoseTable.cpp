/*
 * Keeps a flat copy of watched transforms' local poses and compares it with the live ones on each
 * scan. ensure() adds a transform after its ancestors, scan() stamps the entries that differ, and
 * chainChanged() climbs the parent indices looking for the latest stamp. Entries are not erased
 * singly, because indices held by callers and by child entries must stay valid; only clear()
 * empties the table.
 */
#include "platform/physics/PoseTable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ns {

void PoseTable::record(Entry& e) {
    const Transform& t = *e.transform;
    e.parent = t.parent();
    e.position = t.localPosition();
    e.rotation = t.localRotation();
    e.scale = t.localScale();
    e.layer = t.gameObject().layer();
}

int PoseTable::ensure(const Transform& t) {
    if (auto it = byTransform_.find(&t); it != byTransform_.end()) return it->second;
    const int parent = t.parent() ? ensure(*t.parent()) : -1;
    Entry e{};
    e.transform = &t;
    e.parentEntry = parent;
    // Stamps start above 0, so a new entry does not count as moved.
    e.changedAt = 0;
    e.dead = false;
    record(e);
    const int index = int(entries_.size());
    entries_.push_back(e);
    byTransform_.emplace(&t, index);
    byObject_.emplace(t.gameObject().id().key(), index);
    return index;
}

void PoseTable::forget(ObjectId id) {
    auto it = byObject_.find(id.key());
    if (it == byObject_.end()) return;
    Entry& e = entries_[std::size_t(it->second)];
    // The transform pointer is still the key here, so it may be cleared only after this erase.
    byTransform_.erase(e.transform);
    byObject_.erase(it);
    e.dead = true;
    e.transform = nullptr;
    ++dead_;
}

bool PoseTable::scan() {
    ++stamp_;
    bool any = false;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The transforms live all over the heap; ask for one a few entries ahead while this one is compared.
        if (i + 8 < n && entries_[i + 8].transform) __builtin_prefetch(entries_[i + 8].transform);
        Entry& e = entries_[i];
        if (e.dead) continue;
        const Transform& t = *e.transform;
        if (t.parent() == e.parent && t.localPosition() == e.position && t.localRotation() == e.rotation &&
            t.localScale() == e.scale && t.gameObject().layer() == e.layer)
            continue;
        if (t.parent() != e.parent) {
            const int parent = t.parent() ? ensure(*t.parent()) : -1; // may grow the table
            // Indexes the table afresh, since growth inside ensure() can move the entries and
            // leave e dangling.
            entries_[i].parentEntry = parent;
        }
        record(entries_[i]);
        entries_[i].changedAt = stamp_;
        any = true;
    }
    return any;
}

bool PoseTable::chainChanged(int entry) const {
    for (int i = entry; i >= 0; i = entries_[std::size_t(i)].parentEntry) {
        const Entry& e = entries_[std::size_t(i)];
        // A dead entry stays in its chain and answers true on every call.
        if (e.dead || e.changedAt == stamp_) return true;
    }
    return false;
}

void PoseTable::clear() {
    entries_.clear();
    byTransform_.clear();
    byObject_.clear();
    dead_ = 0;
}

} // namespace ns
