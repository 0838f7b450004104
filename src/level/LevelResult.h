// What a level ended with, kept after its scene is gone: the result screens and the headless runner read
// it once the level controller has been destroyed with its scene.
#pragma once

#include "level/FailType.h"
#include "level/Gamestate.h"

#include <string>

namespace ns {

struct LevelResult {
    std::string scene;  // the level scene's name ("Level3"); empty before any level ran
    int CurLevel = 0;   // 0: the tutorial
    int LevelStars = 0; // 0..3, set when the level completes
    int TotalXP = 0;
    FailType failTyepe = FailType::TimeOut;
    // The level asked for the fail screen (or was put into LevelFailed); failTyepe says why.
    bool failed = false;
    Gamestate State = Gamestate::Active;
    float timeLeft = 0.f; // countdown seconds left
    // The level-complete screen has paid for this result: opening it again pays nothing more.
    bool rewarded = false;

    // "TimeOut", "Crashed" or "WrongStation" when failed, else "none".
    std::string failName() const;
};

} // namespace ns
