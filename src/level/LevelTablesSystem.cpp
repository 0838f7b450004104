#include "level/LevelTablesSystem.h"

#include "platform/core/Engine.h"

namespace ns {

const LevelTables& LevelTablesSystem::install(Engine& engine, const std::filesystem::path& path) {
    if (auto* held = engine.system<LevelTablesSystem>()) return held->tables();
    return engine.addSystem<LevelTablesSystem>(LevelTables::load(path)).tables();
}

const LevelTables* LevelTablesSystem::find(Engine& engine) {
    auto* held = engine.system<LevelTablesSystem>();
    return held ? &held->tables() : nullptr;
}

} // namespace ns
