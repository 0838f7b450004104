// On the player train's vehicle bodies, which must never touch the terrain: touching anything tagged
// "Ground" (a solid collider or a trigger volume) is a derailment. A derailment is a crash to the player, so
// it fails the level the way a crash does: State LevelFailed (only the first failure counts, so a body that
// lands while a crash shot is already running changes nothing), failTyepe Crashed and the "LevelFail" screen,
// at once. It also logs "LevelFail" (on a collision) and writes 2 under "LevelFailCondition".
#pragma once

#include "platform/core/Component.h"

namespace ns {

class GroundLevelFail : public Component {
    NS_COMPONENT(GroundLevelFail)
public:
    static constexpr const char* kGroundTag = "Ground";
    static constexpr const char* kConditionKey = "LevelFailCondition";
    static constexpr int kGroundCondition = 2;
    static constexpr const char* kFailScene = "LevelFail";

    GroundLevelFail() = default;
    GroundLevelFail(const GroundLevelFail&) = default;

    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

private:
    void fail();
};

} // namespace ns
