// The buffer stops at the end of a line (a trigger volume just before the rails end). The player's engine
// running into them faster than kHardHit is a crash: the level fails as Crashed, filmed and sounded as a
// collision, and 1 s of game time later the controller ends the level (or offers its save point). Slower,
// the buffers stop the train where it stands and hold it there: the line goes no further.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class BufferStop : public Component {
    NS_MESSAGES(BufferStop, NS_MSG(LoadLevelFail))
public:
    // Speedometer units: the speed above which running into the buffers is a crash.
    static constexpr float kHardHit = 15.f;
    static constexpr float kFailDelay = 1.f;

    BufferStop() = default;
    BufferStop(const BufferStop&) = default;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    // Delayed-call target: Crashed() on the level controller.
    void LoadLevelFail();

private:
    void hold();
};

} // namespace ns
