/*
 * Checks how per-level tables are read from JSON, how faults in that JSON are reported, and how an
 * installed system keeps the tables alive. Most parsing tests start from one generated document
 * that parse accepts; the fault cases damage a fresh copy in one place and compare the file,
 * pointer and reason carried by the error. The shipped data file is loaded separately and held
 * only to lower bounds, so its values can be retuned without touching these tests.
 */
#include "level/LevelTables.h"
#include "level/DataFileError.h"
#include "level/LevelTablesSystem.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::json;
using ns::DataFileError;
using ns::LevelTables;

namespace {

const std::string kTables = std::string(NS_DATA_DIR) + "/levels/tables.json";

std::string named(char prefix, int level) {
    std::string s(1, prefix);
    s += std::to_string(level);
    return s;
}

// Values are derived from the level number so that a mixed-up field or entry shows: level 7 gets
// maxXP 307, TotalTime 607, stops 2 + 7 % 3 = 3 and Money 700.
json validTables() {
    json levels = json::array();
    for (int l = 1; l <= LevelTables::kLevels; ++l)
        levels.push_back({{"level", l},
                          {"maxXP", 300 + l},
                          {"TotalTime", 600 + l},
                          {"TotalStops", 2 + l % 3},
                          {"startStation", named('S', l)},
                          {"endStation", named('E', l)},
                          {"Money", 100 * l}});
    return {{"levels", levels}};
}

} // namespace

TEST(LevelTables, EveryLevelHasItsEntry) {
    LevelTables t = LevelTables::parse(validTables().dump(), "tables.json");
    EXPECT_EQ(t.maxXPOf(1), 301);
    EXPECT_EQ(t.totalTimeOf(20), 620);
    EXPECT_EQ(t.totalStopsOf(12), 2);
    EXPECT_EQ(t.startStationOf(7), "S7");
    EXPECT_EQ(t.endStationOf(20), "E20");
    EXPECT_EQ(t.moneyOf(7), 700);
    // Levels count from 1, so 0 and 21 are the nearest numbers outside the range; both throw
    // instead of being clamped.
    EXPECT_THROW(t.maxXPOf(0), std::out_of_range);
    EXPECT_THROW(t.maxXPOf(21), std::out_of_range);
}

TEST(LevelTables, ShippedFileHoldsTwentyLevels) {
    LevelTables t = LevelTables::load(kTables);
    for (int l = 1; l <= LevelTables::kLevels; ++l) {
        // A star costs a third of maxXP in whole numbers, so a maxXP below 3 would make the cost
        // 0.
        EXPECT_GE(t.maxXPOf(l) / 3, 1) << l;
        EXPECT_GT(t.totalTimeOf(l), 0) << l;
        EXPECT_GE(t.totalStopsOf(l), 1) << l;
        EXPECT_GT(t.moneyOf(l), 0) << l;
    }
}

TEST(LevelTables, BadFilesNameThePlaceAndTheReason) {
    struct Case {
        const char* pointer;
        json value; // null: remove
        const char* wantPointer;
        const char* wantReason;
    };
    // Pointers count entries from 0 while levels count from 1: "/levels/3/level" belongs to level
    // 4, hence "must be level 4". A removed field is reported at its parent, since the field
    // itself has no place left to point to.
    const std::vector<Case> cases = {
        {"/levels/19", nullptr, "/levels", "has 19 entries"},
        {"/levels/4/maxXP", "900", "/levels/4/maxXP", "expected an integer"},
        {"/levels/4/maxXP", 2, "/levels/4/maxXP", "out of range"},
        {"/levels/2/TotalTime", nullptr, "/levels/2", "missing field \"TotalTime\""},
        {"/levels/6/Money", nullptr, "/levels/6", "missing field \"Money\""},
        {"/levels/6/Money", -1, "/levels/6/Money", "out of range"},
        {"/levels/3/level", 5, "/levels/3/level", "must be level 4"},
        {"/levels/0/endStation", "", "/levels/0/endStation", "must not be empty"},
        {"/levels/0/stops", 3, "/levels/0/stops", "unknown field"},
        {"/levels", json::object(), "/levels", "expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Rebuilt for each case so that damage from one does not leak into the next.
        json doc = validTables();
        json::json_pointer p(c.pointer);
        json& parent = doc[p.parent_pointer()];
        // Array elements are erased by index and object fields by key; the json library throws if
        // the wrong kind is used.
        if (c.value.is_null() && parent.is_array())
            parent.erase(std::stoul(p.back()));
        else if (c.value.is_null())
            parent.erase(p.back());
        else
            doc[p] = c.value;
        try {
            LevelTables::parse(doc.dump(), "tables.json");
            ADD_FAILURE() << "loaded";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.file(), "tables.json");
            EXPECT_EQ(e.pointer(), c.wantPointer);
            // Only a part of the reason has to match, so wording around it may change.
            EXPECT_NE(e.reason().find(c.wantReason), std::string::npos) << e.what();
        }
    }
}

TEST(LevelTables, PictureGroupByLevelNumber) {
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 0},  {7, 0},  {9, 0},  {14, 0}, {19, 0}, {20, 0},
                                                    {3, 1}, {4, 1},  {10, 1}, {11, 1}, {17, 1}, {18, 1}, {5, 2},
                                                    {6, 2}, {12, 2}, {13, 2}, {15, 2}, {16, 2}, {0, 2},  {21, 2}};
    // Unlike maxXPOf, pictureGroup accepts numbers outside the range: 0 and 21 get group 2.
    for (auto [level, group] : cases)
        EXPECT_EQ(LevelTables::pictureGroup(level), group) << level;
}

TEST(LevelTablesSystem, KeptAcrossScenesAndMissingUntilInstalled) {
    ns::Engine engine;
    EXPECT_EQ(ns::LevelTablesSystem::find(engine), nullptr);
    try {
        (void)ns::LevelTablesSystem::of(engine);
        ADD_FAILURE() << "tables nobody installed were found";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("LevelTablesSystem is not installed"), std::string::npos) << e.what();
    }
    engine.addSystem<ns::LevelTablesSystem>(LevelTables::load(kTables));
    const LevelTables& t = ns::LevelTablesSystem::of(engine).tables();
    EXPECT_EQ(t.TotalStops[0], LevelTables::load(kTables).TotalStops[0]);
    engine.scenes().add("A", [](ns::Engine& e) { e.createObject("X"); });
    engine.scenes().loadScene("A");
    engine.frame(0.02f);
    // Comparing addresses proves that the same tables outlived the scene change, not that equal
    // ones were loaded again.
    EXPECT_EQ(ns::LevelTablesSystem::find(engine), &t);
    EXPECT_THROW(LevelTables::load("/nonexistent.json"), DataFileError);
}
