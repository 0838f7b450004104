/*
 * Each frame projects the train's solid vehicle boxes onto the line's direction, takes the
 * rearmost point, and swings lowered arms up once that point is at least Clearance beyond the
 * road. lifting_ blocks repeat tweens until the train is measured short of Clearance again.
 */
#include "trackside/GateLift.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "trackside/HornZone.h"

#include <algorithm>
#include <limits>

namespace ns {

bool GateLift::trainRearPast(float& metres) const {
    const TrainController* c = TrainController::instance;
    if (!c || !c->TrainOnTrack.objectId().valid()) return false;
    float rear = std::numeric_limits<float>::max();
    for (BoxCollider* box : boxes_.of(engine(), c->TrainOnTrack.objectId())) {
        if (box->isTrigger() || !box->gameObject().getComponent<Rigidbody>()) continue;
        const Transform& t = box->gameObject().transform();
        const Vec3 h = box->size() * 0.5f;
        // Both ends of the box are tried because a vehicle may face either way along the line; the
        // smallest projection wins, so ends at 12 and -3 give -3.
        for (float z : {-h.z, h.z})
            rear = std::min(rear, Vec3::dot(t.transformPoint(box->center() + Vec3{0.f, 0.f, z}) - Crossing, Along));
    }
    // Still the starting maximum: no solid box with a Rigidbody was found.
    if (rear == std::numeric_limits<float>::max()) return false;
    metres = rear;
    return true;
}

void GateLift::lateUpdate() {
    auto* zone = getComponent<HornZone>();
    float past = 0.f;
    if (!zone || !trainRearPast(past)) return;
    if (past < Clearance) {
        lifting_ = false; // still on the road, or not there yet
        return;
    }
    if (lifting_) return;
    // One arm below 89 degrees is enough to lift both; arms already up start no tween.
    bool down = false;
    for (GameObject* gate : {zone->Gate1, zone->Gate2})
        if (gate) down = down || gate->transform().eulerAngles().z < kUp - 1.f;
    if (!down) return;
    lifting_ = true;
    for (GameObject* gate : {zone->Gate1, zone->Gate2})
        if (gate) {
            tween::stop(*gate); // the lowering, if it is still going
            tween::rotateTo(*gate, Vec3{0.f, 0.f, kUp}, Axes::Z).time(kLiftSeconds).delay(0.f).ease(Ease::OutQuad);
        }
}

} // namespace ns
