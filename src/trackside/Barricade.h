// On a barrier across the track (it has a non-trigger collider). The player's engine collider running into it
// fails the level at once: the state goes to LevelFailed with failTyepe Crashed, the camera rig films the
// barrier being knocked away in slow motion, the crash sound plays, and 1 s of game time later the level
// controller loads the fail screen. Anything else touching it (a coach, an AI train) is ignored, and so is a
// hit after the level has already failed.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace ns {

class Barricade : public Component {
    NS_MESSAGES(Barricade, NS_MSG(LoadLevelFail))
public:
    static constexpr const char* kEngineColliderName = "EngineCollider";
    static constexpr float kFailDelay = 1.f;

    Barricade() = default;
    Barricade(const Barricade&) = default;

    // The engine collider is a trigger on the train, so it arrives as a trigger enter; a solid one as a
    // collision.
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    // Delayed-call target: Crashed() on the level controller.
    void LoadLevelFail();

private:
    void hit(const GameObject& by);
};

} // namespace ns
