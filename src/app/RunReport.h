// What a run of the game ends with: the fields of the runner's final `result:` line.
#pragma once

#include <cstdint>
#include <string>

namespace ns::app {

struct RunReport {
    std::string scene; // the scene loaded last, or the --until scene the game asked for
    int level = 0;     // level number of the last level played (0: the tutorial or none)
    int stars = 0;
    int xp = 0;
    std::string fail = "none"; // TimeOut, Crashed, WrongStation or none
    double timeLeft = 0.0;     // countdown seconds left in the last level
    double gameSeconds = 0.0;  // unscaled game time the run lasted
    std::int64_t frames = 0;
    int coins = 0;    // the store's "TotalMoney" at the end
    int unlocked = 0; // the store's "LevelsUnlocked" at the end

    std::string resultLine() const;
};

} // namespace ns::app
