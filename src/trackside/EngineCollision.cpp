#include "trackside/EngineCollision.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/SpeedZone.h"

namespace ns {

void EngineCollision::awake() {
    Cont = TrainController::instance.get();
}

TrainController* EngineCollision::controller() {
    // Re-read so a train that woke before the controller, or outlived it, never scores into a stale one.
    Cont = TrainController::instance.get();
    return Cont;
}

int EngineCollision::markerXP(int speed, int speedLimit, int level) {
    if (speed > speedLimit + 1) return kOverLimitXP;
    return level > kLateLevelsAfter ? kWithinLimitLateXP : kWithinLimitXP;
}

void EngineCollision::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.compareTag("SpeedZone")) {
        auto* speedZone = zone.getComponent<SpeedZone>();
        if (!speedZone) {
            engine().log().error("\"" + zone.name() + "\" is tagged SpeedZone but has no SpeedZone");
            return;
        }
        TrainController* c = controller();
        if (!c) return;
        c->updateSpeedLimit(speedZone->Limit);
        // A board built under the zone would go with it.
        if (GameObject* board = speedZone->Board.get()) board->transform().setParent(nullptr, true);
        zone.setActive(false);
    } else if (zone.compareTag("XPTrigger")) {
        TrainController* c = controller();
        if (!c) return;
        c->updateXP(markerXP(c->Speed, c->curSpeedLimit, c->CurLevel));
        zone.setActive(false);
    }
}

} // namespace ns
