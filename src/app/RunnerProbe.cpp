/*
 * Counts timer ticks, random draws and coroutine steps, then logs the totals after three seconds
 * and asks for the scene DevRunnerDone.
 */
#include "app/RunnerProbe.h"

#include "platform/core/Engine.h"

#include <string>

namespace ns::app {

void RunnerProbe::start() {
    invokeRepeating("Tick", 0.5f, 0.5f);
    invoke("Finish", 3.0f);
    startCoroutine(Steps());
}

void RunnerProbe::Tick() {
    ++ticks;
    draws += engine().random().range(1, 10);
}

void RunnerProbe::Finish() {
    engine().log().info("runner probe: ticks=" + std::to_string(ticks) + " draws=" + std::to_string(draws) +
                        " steps=" + std::to_string(routineSteps));
    engine().scenes().loadScene("DevRunnerDone");
}

// Never finishes by itself: it counts a step, waits one second and goes round again.
ns::Routine RunnerProbe::Steps() {
    while (true) {
        ++routineSteps;
        co_await ns::WaitForSeconds{1.0f};
    }
}

} // namespace ns::app
