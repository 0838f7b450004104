/*
 * Collects waypoints, places the car on the first, then hands their positions to a tween that does
 * the driving.
 */
#include "trackside/DummyAICar.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace ns {

void DummyAICar::awake() {
    // Placement comes first in the test, so a car without Auto still moves to its start.
    if (placeAtStart() && Auto) run();
}

void DummyAICar::StartMoving() {
    if (!placeAtStart()) return;
    // Ends the previous run, which would otherwise go on moving the car alongside the new one.
    tween::stop(gameObject());
    run();
}

bool DummyAICar::placeAtStart() {
    waypoints.clear();
    if (GameObject* group = PathGroup.get())
        for (Transform* child : group->transform().children())
            waypoints.push_back(&child->gameObject());
    const std::vector<Vec3> at = points();
    if (at.empty()) {
        engine().log().error("DummyAICar \"" + gameObject().name() + "\": PathGroup has no waypoints");
        return false;
    }
    transform().setPosition(at.front());
    // Looks for the first waypoint more than 0.001 units from the start, since a coinciding point
    // gives no direction to face. If all coincide, the rotation is left alone.
    for (std::size_t i = 1; i < at.size(); ++i)
        if (Vec3::distance(at[i], at.front()) > 1e-3f) {
            transform().lookAt(at[i]);
            break;
        }
    return true;
}

void DummyAICar::run() {
    std::vector<Vec3> at = points();
    if (at.empty()) return;
    tween::moveAlongPath(gameObject(), std::move(at))
        .time(time)
        .delay(delay)
        .ease(Ease::Linear)
        .loop(looptype, looptype == Loop::None ? 1 : Tween::kForever)
        .orientToPath();
}

// Reads positions afresh and skips waypoints that are gone.
std::vector<Vec3> DummyAICar::points() const {
    std::vector<Vec3> out;
    for (GameObject* wp : waypoints)
        if (wp) out.push_back(wp->transform().position());
    return out;
}

} // namespace ns
