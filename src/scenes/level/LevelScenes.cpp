/*
 * Turns level files into scenes along two paths, numbered files in a directory and a single file
 * from anywhere. Registration stores callbacks that capture paths by value, and each callback
 * loads its file when it runs. Both paths load, then check against the tables, then build, so a
 * level that fails its check never reaches LevelBuilder. The tables held by LevelTablesSystem are
 * shared state, which buildFile changes when a file brings its own entry.
 */
#include "scenes/level/LevelScenes.h"

#include "level/DataFileError.h"
#include "level/LevelTables.h"
#include "level/LevelTablesSystem.h"
#include "platform/core/Engine.h"
#include "scenes/level/LevelLoader.h"

#include <string>

namespace ns {

namespace {

std::filesystem::path levelFile(const std::filesystem::path& dir, int level) {
    return dir / ("Level" + std::to_string(level) + ".json");
}

} // namespace

LevelBuilder::Result LevelScenes::buildLevel(Engine& engine, const std::filesystem::path& levelsDir, int level) {
    const LevelTables& tables = LevelTablesSystem::of(engine).tables();
    LevelData data = LevelLoader::load(levelFile(levelsDir, level));
    // Level7.json that says level 8 stops here, before it is checked against the entry of level 8.
    if (data.level != level)
        throw DataFileError(data.file, "/level",
                            "the file of Level" + std::to_string(level) + " says level " + std::to_string(data.level));
    LevelLoader::checkAgainst(data, tables);
    return LevelBuilder::build(engine, data);
}

LevelBuilder::Result LevelScenes::buildFile(Engine& engine, const std::filesystem::path& file) {
    LevelData data = LevelLoader::load(file);
    if (data.level >= 1) {
        LevelTablesSystem& held = LevelTablesSystem::of(engine);
        // Must come before the check, which reads the entry being replaced.
        if (data.table) held.set(data.level, *data.table);
        LevelLoader::checkAgainst(data, held.tables());
    }
    return LevelBuilder::build(engine, data);
}

std::string LevelScenes::registerFile(Engine& engine, const std::filesystem::path& levelsDir,
                                      const std::filesystem::path& file) {
    // Checked before any scene runs, so a bad file stops the start with its error.
    const LevelData data = LevelLoader::load(file);
    if (data.level >= 1) {
        // A local copy takes the file's entry, so registering leaves the engine's held tables
        // unchanged.
        LevelTables tables = LevelTables::load(levelsDir / "tables.json");
        if (data.table) tables.set(data.level, *data.table);
        LevelLoader::checkAgainst(data, tables);
    }
    const std::string scene = "Level" + std::to_string(data.level);
    engine.scenes().replace(scene, [file](Engine& e) { buildFile(e, file); });
    return scene;
}

int LevelScenes::registerLevels(Engine& engine, const std::filesystem::path& levelsDir) {
    int count = 0;
    for (int level = 0; level <= LevelTables::kLevels; ++level) {
        // Gaps in the numbering are skipped and not counted.
        if (!std::filesystem::exists(levelFile(levelsDir, level))) continue;
        engine.scenes().add("Level" + std::to_string(level),
                            [levelsDir, level](Engine& e) { buildLevel(e, levelsDir, level); });
        ++count;
    }
    return count;
}

} // namespace ns
