/*
 * Turns the JSON of the level tables into six parallel vectors indexed by level number - 1. load()
 * and parse() differ in where the text comes from; both go through read(), which sizes the
 * vectors, then checks each entry with readEntry() and stores it with set(). A failed check
 * throws, so no partly filled table is returned.
 */
#include "level/LevelTables.h"

#include "level/JsonCursor.h"

#include <stdexcept>

namespace ns {

namespace {

LevelTables read(const nlohmann::json& doc, const std::string& file) {
    JsonCursor root(doc, file);
    root.object({"levels"});
    JsonCursor levels = root["levels"];
    if (levels.size() != std::size_t(LevelTables::kLevels))
        levels.fail("has " + std::to_string(levels.size()) + " entries; one per level 1 to " +
                    std::to_string(LevelTables::kLevels) + " is needed");
    LevelTables t;
    // set() writes with at(), which does not grow a vector, so all six need their full size before
    // the loop.
    t.maxXP.resize(LevelTables::kLevels);
    t.TotalTime.resize(LevelTables::kLevels);
    t.TotalStops.resize(LevelTables::kLevels);
    t.startStations.resize(LevelTables::kLevels);
    t.EndStations.resize(LevelTables::kLevels);
    t.Money.resize(LevelTables::kLevels);
    for (int i = 0; i < LevelTables::kLevels; ++i) {
        JsonCursor e = levels[std::size_t(i)];
        // readEntry() accepts an entry without a level number; in the full tables the number is
        // required.
        if (!e.has("level")) e["level"].fail("missing");
        t.set(i + 1, LevelTables::readEntry(e, i + 1));
    }
    return t;
}

} // namespace

LevelTables::Entry LevelTables::readEntry(const JsonCursor& e, int level, bool moneyRequired) {
    e.object({"level", "maxXP", "TotalTime", "TotalStops", "startStation", "endStation", "Money"});
    if (e.has("level")) {
        JsonCursor number = e["level"];
        const int n = number.asInt(1, kLevels);
        // With level 0 any number from 1 to 20 passes; otherwise the two must match, so the third
        // entry of the tables must say 3.
        if (level > 0 && n != level)
            number.fail(
                "must be level " + std::to_string(level) +
                (e.pointer().find("/levels/") == 0 ? "; the entries go in level order" : ", the level of this file"));
    }
    Entry out;
    // maxXP of at least 3 so that every star needs some XP (a smaller one gives a star step of 0).
    out.maxXP = e["maxXP"].asInt(3, 1000000);
    out.TotalTime = e["TotalTime"].asInt(1, 24 * 3600);
    out.TotalStops = e["TotalStops"].asInt(1, 100);
    out.startStation = e["startStation"].asString();
    out.endStation = e["endStation"].asString();
    // Coins for three stars; the result screen pays a share of it for fewer.
    out.Money = moneyRequired ? e["Money"].asInt(0, 1000000) : e.intOr("Money", 0, 0, 1000000);
    return out;
}

void LevelTables::set(int level, const Entry& entry) {
    // index() throws before the first write, so a bad level number leaves the tables as they were.
    const std::size_t i = index(level);
    maxXP.at(i) = entry.maxXP;
    TotalTime.at(i) = entry.TotalTime;
    TotalStops.at(i) = entry.TotalStops;
    startStations.at(i) = entry.startStation;
    EndStations.at(i) = entry.endStation;
    Money.at(i) = entry.Money;
}

LevelTables LevelTables::load(const std::filesystem::path& path) {
    return read(JsonCursor::parseFile(path), path.string());
}

LevelTables LevelTables::parse(const std::string& text, const std::string& file) {
    return read(JsonCursor::parseText(text, file), file);
}

int LevelTables::pictureGroup(int level) {
    switch (level) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 14:
    case 19:
    case 20:
        return 0;
    case 3:
    case 4:
    case 10:
    case 11:
    case 17:
    case 18:
        return 1;
    // Levels 5, 6, 12, 13, 15 and 16 land here, and so does a number outside 1 to 20, which is not
    // an error here.
    default:
        return 2;
    }
}

std::size_t LevelTables::index(int level) {
    if (level < 1 || level > kLevels)
        throw std::out_of_range("level tables: no entry for level " + std::to_string(level) + " (levels are 1 to " +
                                std::to_string(kLevels) + ")");
    // Level 1 maps to 0 and level 20 to 19; without the check above, level 0 would wrap round to a
    // huge index.
    return std::size_t(level - 1);
}

} // namespace ns
