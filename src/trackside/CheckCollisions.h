// On the player's train: scores the horn scoring volumes ("HornZoneMain") its colliders pass. While one
// of them is inside such a volume and the horn is held, +250 XP ("+250XP") and the volume is switched off;
// leaving a volume that is still on costs 100 XP ("-100XP", red) and switches it off. Each crossing scores
// once. On the train's root (the body's object) it hears every collider of the body; on a child with its
// own collider, only that one.
//
// The crash half of this class (hits on road vehicles and AI trains) is added with the hazards.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class CheckCollisions : public Component {
    NS_COMPONENT(CheckCollisions)
public:
    static constexpr int kHornXP = 250;
    static constexpr int kSilentXP = -100;
    static constexpr const char* kHornMsg = "+250XP";
    static constexpr const char* kSilentMsg = "-100XP";

    CheckCollisions() = default;
    CheckCollisions(const CheckCollisions&) = default;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace ns
