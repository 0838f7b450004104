// Behaviour of the runner's check scenes ("DevRunnerCheck"): exercises delayed calls, a routine and the
// seeded random numbers, then asks for "DevRunnerDone" after 3 s of game time, so a headless run can be
// seen to advance time, log, and stop at --until. Not part of the game's scene chain.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ns::app {

class RunnerProbe : public ns::Component {
    NS_MESSAGES(RunnerProbe, NS_MSG(Tick), NS_MSG(Finish))
public:
    int ticks = 0;
    int draws = 0; // sum of the random draws, so a different seed shows
    int routineSteps = 0;

    void start() override;
    void Tick();
    void Finish();

private:
    ns::Routine Steps();
};

} // namespace ns::app
