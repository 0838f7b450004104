// The live components of one class (enabled, awake, on an object active in the hierarchy), kept as they
// come and go so a renderer reads them instead of walking every object each frame. The order is the
// one such a walk finds them in: their objects' creation order, then their order on the object. A class
// adds itself from onEnable and leaves from onDisable, which the engine pairs (also on destruction).
#pragma once

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ns {

template <class T> class ComponentRegistry {
public:
    const std::vector<T*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    // Changes whenever a component comes or goes, so a reader can keep what it derived from the list.
    std::uint64_t version() const { return version_; }

    void add(T& c) {
        ++version_;
        // Scenes are built in creation order: nearly every component goes at the end.
        if (items_.empty() || before(*items_.back(), c)) {
            items_.push_back(&c);
            return;
        }
        auto it =
            std::upper_bound(items_.begin(), items_.end(), &c, [](const T* a, const T* b) { return before(*a, *b); });
        items_.insert(it, &c);
    }

    void remove(T& c) {
        const std::uint64_t order = c.gameObject().creationOrder();
        auto it = std::lower_bound(items_.begin(), items_.end(), order,
                                   [](const T* a, std::uint64_t o) { return a->gameObject().creationOrder() < o; });
        for (; it != items_.end() && (*it)->gameObject().creationOrder() == order; ++it)
            if (*it == &c) {
                items_.erase(it);
                ++version_;
                return;
            }
    }

private:
    static bool before(const T& a, const T& b) {
        const GameObject& oa = a.gameObject();
        const GameObject& ob = b.gameObject();
        if (oa.creationOrder() != ob.creationOrder()) return oa.creationOrder() < ob.creationOrder();
        if (&a == &b) return false;
        for (const auto& c : oa.components()) {
            if (c.get() == &a) return true;
            if (c.get() == &b) return false;
        }
        return false;
    }

    std::vector<T*> items_;
    std::uint64_t version_ = 0;
};

} // namespace ns
