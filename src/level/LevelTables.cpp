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
    for (int i = 0; i < LevelTables::kLevels; ++i) {
        JsonCursor e = levels[std::size_t(i)];
        e.object({"level", "maxXP", "TotalTime", "TotalStops", "startStation", "endStation", "Money"});
        JsonCursor number = e["level"];
        if (number.asInt(1, LevelTables::kLevels) != i + 1)
            number.fail("entry " + std::to_string(i) + " must be level " + std::to_string(i + 1) +
                        "; the entries go in level order");
        // maxXP of at least 3 so that every star needs some XP (a smaller one gives a star step of 0).
        t.maxXP.push_back(e["maxXP"].asInt(3, 1000000));
        t.TotalTime.push_back(e["TotalTime"].asInt(1, 24 * 3600));
        t.TotalStops.push_back(e["TotalStops"].asInt(1, 100));
        t.startStations.push_back(e["startStation"].asString());
        t.EndStations.push_back(e["endStation"].asString());
        // Coins for three stars; the result screen pays a share of it for fewer.
        t.Money.push_back(e["Money"].asInt(0, 1000000));
    }
    return t;
}

} // namespace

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
    default:
        return 2;
    }
}

std::size_t LevelTables::index(int level) {
    if (level < 1 || level > kLevels)
        throw std::out_of_range("level tables: no entry for level " + std::to_string(level) + " (levels are 1 to " +
                                std::to_string(kLevels) + ")");
    return std::size_t(level - 1);
}

} // namespace ns
