#include "trackside/CheckCollisions.h"

#include "level/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "trackside/HornZoneMainTrigger.h"

namespace ns {

namespace {

bool isHornZone(const GameObject& zone) {
    return zone.name() == HornZoneMainTrigger::kObjectName;
}

} // namespace

void CheckCollisions::onTriggerStay(Collider& other) {
    GameObject& zone = other.gameObject();
    if (!isHornZone(zone) || !zone.activeInHierarchy()) return;
    TrainController* c = TrainController::instance;
    if (!c || !c->soundingHorn) return;
    c->ShowMsg(kHornMsg, false);
    c->updateXP(kHornXP);
    // The exit this sends finds the zone off and charges nothing.
    zone.setActive(false);
}

void CheckCollisions::onTriggerExit(Collider& other) {
    GameObject& zone = other.gameObject();
    if (!isHornZone(zone) || !zone.activeInHierarchy()) return;
    TrainController* c = TrainController::instance;
    if (!c) return;
    c->ShowMsg(kSilentMsg, true);
    c->updateXP(kSilentXP);
    zone.setActive(false);
}

} // namespace ns
