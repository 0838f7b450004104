// The two result scenes: "LevelComplete" (stars, XP, the coins paid, next / home, the rating prompt) and
// "LevelFail" (why the level failed, retry / home). The coin rewards come from the level tables.
#pragma once

namespace ns {

class Engine;

class ResultScreensBuilder {
public:
    static constexpr const char* kComplete = "LevelComplete";
    static constexpr const char* kFail = "LevelFail";
    // Reads the level tables the game set-up installed.
    static void buildComplete(Engine& engine);
    static void buildFail(Engine& engine);
};

} // namespace ns
