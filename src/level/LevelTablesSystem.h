// Keeps the level tables for the whole run of an Engine, across scene loads: the level scene builder
// installs them from the game's data folder before it builds a level, and the objective popup and the level
// controller read the same instance, so a level started directly (no popup) still has its tables.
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

    // Loads `path` the first time (DataFileError when it does not validate) and returns the tables held.
    static const LevelTables& install(Engine& engine, const std::filesystem::path& path);
    // The tables held, or nullptr when none were installed.
    static const LevelTables* find(Engine& engine);

private:
    LevelTables tables_;
};

} // namespace ns
