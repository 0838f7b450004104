// Puts the level scenes in the build list: "Level<N>" for each data/levels/Level<N>.json that exists, in
// level order. Building one installs the level tables (once per Engine), reads and checks the file, checks
// it against its table entry and builds the scene; a file that does not validate throws DataFileError.
#pragma once

#include "scenes/level/LevelBuilder.h"

#include <filesystem>

namespace ns {

class Engine;

class LevelScenes {
public:
    // Returns how many level scenes were registered.
    static int registerLevels(Engine& engine, const std::filesystem::path& levelsDir);
    static LevelBuilder::Result buildLevel(Engine& engine, const std::filesystem::path& levelsDir, int level);
};

} // namespace ns
