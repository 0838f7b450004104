// Reads and checks a level file (the format is in data/levels/README.md). A file that does not validate
// throws DataFileError with the file name, the JSON pointer of the value at fault and the reason: a missing
// field, a wrong type, a value out of range, an unknown field or branch, a distance beyond the line or off
// its branch, overlapping stations, a wrong station on the journey's route, a track that cannot be laid.
#pragma once

#include "scenes/level/LevelData.h"

#include <filesystem>
#include <string>

namespace ns {

class LevelTables;

class LevelLoader {
public:
    static LevelData load(const std::filesystem::path& path);
    // `file` names the text in errors.
    static LevelData parse(const std::string& text, const std::string& file);

    // Checks the level against its entry in the tables: the stops on the journey's route must be the
    // table's TotalStops (else the level would end early or never), and the XP the level can pay must reach
    // its maxXP (else three stars could never be earned). Throws DataFileError naming the level file.
    static void checkAgainst(const LevelData& level, const LevelTables& tables);

    // Most XP a driver can earn in a level: every XP marker kept (5, or 10 from level 11 on) and every
    // crossing with the horn sounded (250).
    static int reachableXP(const LevelData& level);
};

} // namespace ns
