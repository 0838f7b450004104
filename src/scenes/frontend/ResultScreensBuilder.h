// The two result scenes: "LevelComplete" (stars, XP, the coins paid, next / home, the rating prompt) and
// "LevelFail" (why the level failed, retry / home). The coin rewards come from the level tables.
#pragma once

#include <filesystem>

namespace ns {

class Engine;

class ResultScreensBuilder {
public:
    static constexpr const char* kComplete = "LevelComplete";
    static constexpr const char* kFail = "LevelFail";
    // `tables`: the level tables file, loaded once per run (a file that does not validate throws a
    // DataFileError naming the file and the entry).
    static void buildComplete(Engine& engine, const std::filesystem::path& tables);
    static void buildFail(Engine& engine);
};

} // namespace ns
