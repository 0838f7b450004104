// The type of ObjectivePopUp::instance: the live popup (nullptr once the map is gone) and a copy of the
// level tables it held, which stays readable for the rest of the run, so a level played after the map still
// finds the tables the popup showed. The copy is a plain value inside this static: nothing to free.
#pragma once

#include "level/LevelTables.h"

namespace ns {

class ObjectivePopUp;

class PopUpInstance {
public:
    PopUpInstance() = default;
    PopUpInstance(const PopUpInstance&) = delete;
    PopUpInstance& operator=(const PopUpInstance&) = delete;

    PopUpInstance& operator=(ObjectivePopUp* popup);
    operator ObjectivePopUp*() const { return live_; }
    ObjectivePopUp* operator->() const { return live_; }
    ObjectivePopUp* get() const { return live_; }

    // Whether a popup has ever been active in this run (so tables() holds its tables).
    bool hasTables() const { return kept_; }
    // The tables of the last popup that was active; empty tables before any was.
    const LevelTables& tables() const { return tables_; }
    // No popup and no kept tables: how a new game starts.
    void reset() {
        live_ = nullptr;
        tables_ = LevelTables{};
        kept_ = false;
    }

private:
    ObjectivePopUp* live_ = nullptr;
    LevelTables tables_;
    bool kept_ = false;
};

} // namespace ns
