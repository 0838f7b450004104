// One station stop beside a platform. Its trigger children (ParkTriggers, or the train's CollisionManager)
// keep FrontActive and BackActive current; every frame the spot turns "engine inside the front trigger
// below speed 10" into a stop reported to the level controller, or into a wrong-station failure.
//
// Editor fields: SpotIndex, isWrongStation, Chars (the platform's characters, hidden at the stop),
// AllTrainMasks. FrontActive and BackActive are state.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class ParkingSpot : public Component {
    NS_COMPONENT(ParkingSpot)
    NS_REFS(ParkingSpot, NS_REF(AllTrainMasks), NS_REF(Chars))
public:
    // Below this speedometer reading a train inside the front trigger has stopped.
    static constexpr float kStopSpeed = 10.f;

    int SpotIndex = 0;
    bool FrontActive = false;
    // Kept up to date; the stop rule does not read it.
    bool BackActive = false;
    bool isWrongStation = false;
    Ref<GameObject> Chars;
    std::vector<Ref<GameObject>> AllTrainMasks;

    ParkingSpot() = default;
    ParkingSpot(const ParkingSpot&) = default;

    void update() override;
};

} // namespace ns
