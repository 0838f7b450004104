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
    // A level file from anywhere, played as the scene "Level<N>" of its level number (in place of the shipped
    // one): its own "table" entry, when it has one, stands in for the level's entry of the tables. The file is
    // read and checked now (DataFileError when it does not validate) and again when the scene is built.
    // Returns the scene name.
    static std::string registerFile(Engine& engine, const std::filesystem::path& levelsDir,
                                    const std::filesystem::path& file);
    static LevelBuilder::Result buildFile(Engine& engine, const std::filesystem::path& file);
};

} // namespace ns
