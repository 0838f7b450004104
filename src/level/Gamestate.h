// The state of a level: played, paused, won (waiting for the result screen) or lost.
#pragma once

namespace ns {

enum class Gamestate { Active = 0, Paused = 1, LevelCompleted = 2, LevelFailed = 3 };

} // namespace ns
