// The train-side counterpart of ParkTriggers: a trigger component on the train that sets the flags of a
// ParkingSpot while it touches the spot's children named "FrontTrigger" and "BackTrigger" (the spot sits
// on their parent). A level uses either this or ParkTriggers. No editor fields.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class CollisionManager : public Component {
    NS_COMPONENT(CollisionManager)
public:
    CollisionManager() = default;
    CollisionManager(const CollisionManager&) = default;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    static void setFlag(Collider& other, bool inside);
};

} // namespace ns
