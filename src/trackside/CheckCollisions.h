// On the player's train: scores the horn scoring volumes ("HornZoneMain") its colliders pass. While one
// of them is inside such a volume and the horn is held, +250 XP ("+250XP") and the volume is switched off;
// leaving a volume that is still on costs 100 XP ("-100XP", red) and switches it off. Each crossing scores
// once. On the train's root (the body's object) it hears every collider of the body; on a child with its
// own collider, only that one.
//
// Crashes: the body it sits on starting to touch an object tagged "AIBody" (an AI train) or "DummyAI" (a
// dummy vehicle or train) fails the level: State LevelFailed and failTyepe Crashed at once, the crash sound,
// the rig's slow-motion crash shot at the first contact point, the other object thrown by a rigid body of its
// own (a frozen one is released), and Crashed() on the controller 1 s of game time later. Only the first
// crash counts: any hit while the level is LevelFailed is ignored, so two trains hit in one step fail once.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class CheckCollisions : public Component {
    NS_MESSAGES(CheckCollisions, NS_MSG(fail))
public:
    static constexpr int kHornXP = 250;
    static constexpr int kSilentXP = -100;
    static constexpr const char* kHornMsg = "+250XP";
    static constexpr const char* kSilentMsg = "-100XP";
    static constexpr const char* kAITrainTag = "AIBody";
    static constexpr const char* kDummyTag = "DummyAI";
    static constexpr float kFailDelay = 1.f;

    CheckCollisions() = default;
    CheckCollisions(const CheckCollisions&) = default;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void onCollisionEnter(const Collision& collision) override;
    // Delayed-call target: Crashed() on the level controller.
    void fail();
};

} // namespace ns
