/*
 * Records a chain of transforms and later compares it with their present values; a difference
 * keeps being reported until the next capture.
 */
#include "platform/physics/TransformWatch.h"

#include "platform/core/Transform.h"

namespace ns {

void TransformWatch::capture(const Transform& from, const Transform* stopAt) {
    entries_.clear();
    for (const Transform* t = &from; t && t != stopAt; t = t->parent())
        entries_.push_back({t, t->parent(), t->localPosition(), t->localRotation(), t->localScale()});
}

bool TransformWatch::changed() const {
    for (const Entry& e : entries_) {
        const Transform& t = *e.transform;
        if (t.parent() != e.parent || !(t.localPosition() == e.position) || !(t.localRotation() == e.rotation) ||
            !(t.localScale() == e.scale))
            return true;
    }
    return false;
}

} // namespace ns
