// Keeps the level tables for the whole run of an Engine, across scene loads: the game set-up loads them from
// the game's data folder, and the level scene builder, the objective popup and the level controller read the
// same instance, so a level started directly (no popup) still has its tables.
#pragma once

#include "level/LevelTables.h"
#include "platform/core/System.h"

#include <filesystem>

namespace ns {

class Engine;

class LevelTablesSystem : public System {
public:
    explicit LevelTablesSystem(LevelTables tables) : tables_(std::move(tables)) {}

    const LevelTables& tables() const { return tables_; }
    // A level file played from elsewhere brings its own entry.
    void set(int level, const LevelTables::Entry& entry) { tables_.set(level, entry); }

    // This engine's tables; a std::logic_error naming it when the game set-up did not install them.
    static LevelTablesSystem& of(Engine& engine);
    // The tables held, or nullptr when none were installed.
    static const LevelTables* find(Engine& engine);

private:
    LevelTables tables_;
};

} // namespace ns
