/*
 * Mirrors the engine's entry and exit into one flag of the spot; ParkingSpot polls the front flag
 * every frame.
 */
#include "trackside/ParkTriggers.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/ParkingSpot.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void ParkTriggers::awake() {
    if (!Spot) engine().log().error("ParkTriggers on \"" + gameObject().name() + "\" has no Spot");
}

void ParkTriggers::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    engine().log().info("engine collided");
    setFlag(true);
}

void ParkTriggers::onTriggerExit(Collider& other) {
    if (PlayerEngine::is(other)) setFlag(false);
}

// Type picks which member is assigned: Back writes BackActive, anything else FrontActive.
void ParkTriggers::setFlag(bool inside) {
    if (!Spot) return;
    (Type == ParkType::Back ? Spot->BackActive : Spot->FrontActive) = inside;
}

} // namespace ns
