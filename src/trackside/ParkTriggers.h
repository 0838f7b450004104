// A trigger volume under a ParkingSpot: sets the spot's front or back flag while the player's engine
// collider ("EngineCollider") is inside it. Other colliders are ignored.
//
// Editor fields: Type (Front or Back) and Spot (the ParkingSpot, normally on the parent). A trigger
// without a Spot logs an error naming its object when it wakes and does nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "trackside/ParkType.h"

namespace ns {

class ParkingSpot;

class ParkTriggers : public Component {
    NS_COMPONENT(ParkTriggers)
    NS_REFS(ParkTriggers, NS_REF(Spot))
public:
    ParkType Type = ParkType::Front;
    Ref<ParkingSpot> Spot;

    ParkTriggers() = default;
    ParkTriggers(const ParkTriggers&) = default;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void setFlag(bool inside);
};

} // namespace ns
