/*
 * Looks up an engine's level tables: of() for callers that require them, find() for callers that
 * can handle nullptr.
 */
#include "level/LevelTablesSystem.h"

#include "platform/core/Engine.h"

namespace ns {

LevelTablesSystem& LevelTablesSystem::of(Engine& engine) {
    return engine.installed<LevelTablesSystem>("LevelTablesSystem");
}

const LevelTables* LevelTablesSystem::find(Engine& engine) {
    auto* held = engine.system<LevelTablesSystem>();
    return held ? &held->tables() : nullptr;
}

} // namespace ns
