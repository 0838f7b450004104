/*
 * Selects a coach side by giving or taking away door animators and by mirroring local x positions.
 * Waking sets only the doors; passengers stay as placed until UsePlatformSide runs.
 */
#include "trackside/CoachSides.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "trackside/Door.h"
#include "trackside/Passenger.h"

#include <cmath>

namespace ns {

namespace {

// To the given side of the coach's centre line, keeping the distance from it.
void toSide(Transform& t, bool right) {
    Vec3 p = t.localPosition();
    // Using the absolute value makes repeated calls harmless: -1.6 becomes 1.6 for the right and
    // stays 1.6 next time, where a plain negation would flip it back.
    p.x = right ? std::fabs(p.x) : -std::fabs(p.x);
    t.setLocalPosition(p);
}

} // namespace

void CoachSides::awake() {
    setDoors(leftDoors, !right_);
    setDoors(rightDoors, right_);
}

void CoachSides::setDoors(const std::vector<Ref<GameObject>>& doors, bool working) {
    for (GameObject* o : doors) {
        Door* door = o ? o->getComponent<Door>() : nullptr;
        // A door with no Anim ignores open and close, which keeps the far side shut.
        if (door) door->Anim = working ? o->getComponent<Animator>() : nullptr;
    }
}

void CoachSides::UsePlatformSide(bool right) {
    right_ = right;
    setDoors(leftDoors, !right);
    setDoors(rightDoors, right);
    for (GameObject* o : passengers) {
        Passenger* p = o ? o->getComponent<Passenger>() : nullptr;
        if (!p) continue;
        toSide(o->transform(), right);
        // initPosition is stored apart from the transform, so it needs the same mirroring.
        p->initPosition.x = right ? std::fabs(p->initPosition.x) : -std::fabs(p->initPosition.x);
        for (GameObject* g : {p->PathGroup, p->outPathGroup}) {
            if (!g) continue;
            for (std::size_t i = 0; i < g->transform().childCount(); ++i)
                toSide(g->transform().child(i), right);
        }
    }
}

} // namespace ns
