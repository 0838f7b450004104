// The per-level tables of the game, one entry per level 1 to 20: the XP for three stars, the time limit, the
// number of stops, the start and end station names, the coin reward. Read from data/levels/tables.json; the objective
// popup shows them and the level controller plays by them. A file that does not hold a valid entry for every level
// fails to load with a DataFileError naming the place and the reason, so no level is ever without one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ns {

class JsonCursor;

class LevelTables {
public:
    static constexpr int kLevels = 20;

    // Indexed by level number - 1, kLevels entries each.
    std::vector<int> maxXP;
    std::vector<int> TotalTime; // seconds
    std::vector<int> TotalStops;
    std::vector<std::string> startStations;
    std::vector<std::string> EndStations;
    // Coins a completed level pays for three stars.
    std::vector<int> Money;

    // One level's entry, as tables.json holds it (and a level file may carry for itself, "table").
    struct Entry {
        int maxXP = 0;
        int TotalTime = 0;
        int TotalStops = 0;
        std::string startStation;
        std::string endStation;
        int Money = 0;
    };
    // Reads and checks an entry object; `level` is the one it must be for when it names one (0: any).
    // tables.json must give every level its Money; a level file's own entry may leave it out (0).
    static Entry readEntry(const JsonCursor& e, int level, bool moneyRequired = true);
    // Puts an entry in place of the one for `level`.
    void set(int level, const Entry& entry);

    static LevelTables load(const std::filesystem::path& path);
    // `file` names the text in errors.
    static LevelTables parse(const std::string& text, const std::string& file);

    // Which of the three level pictures a level shows.
    static int pictureGroup(int level);

    // Entry checks: throw std::out_of_range naming the level when it is not 1 to kLevels.
    int maxXPOf(int level) const { return maxXP.at(index(level)); }
    int totalTimeOf(int level) const { return TotalTime.at(index(level)); }
    int totalStopsOf(int level) const { return TotalStops.at(index(level)); }
    const std::string& startStationOf(int level) const { return startStations.at(index(level)); }
    const std::string& endStationOf(int level) const { return EndStations.at(index(level)); }
    int moneyOf(int level) const { return Money.at(index(level)); }

private:
    static std::size_t index(int level);
};

} // namespace ns
