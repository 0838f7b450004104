/*
 * Formats a run's report as one line of key=value words, which LevelChecker::parseResult splits at
 * blanks, so a value must not contain one.
 */
#include "app/RunReport.h"

#include <cstdio>

namespace ns::app {

std::string RunReport::resultLine() const {
    char buf[512];
    std::snprintf(
        buf, sizeof buf,
        "result: scene=%s level=%d stars=%d xp=%d fail=%s time_left=%.2f game_seconds=%.2f frames=%lld coins=%d "
        "unlocked=%d",
        scene.c_str(), level, stars, xp, fail.c_str(), timeLeft, gameSeconds, static_cast<long long>(frames), coins,
        unlocked);
    return buf;
}

} // namespace ns::app
