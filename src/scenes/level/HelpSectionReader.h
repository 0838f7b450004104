// Reads the level file's help sections ("helps", "comboHelps", "signs", "switches", "trackSwitches",
// "solidTracks", "tracksOff", "routeCamera") into LevelData: help triggers of every HelpType, the pages of
// the two multi-page helps, the train's 3D sign triggers, scene-object and track switches, track pieces made
// solid or not from the start, pieces that lie off until a track switch lays them (one on the journey's route
// must be laid on the route before the train gets there), and the route camera's waypoints (the format is in
// data/levels/README.md). Errors throw DataFileError with the file, the JSON pointer and the reason, as the
// rest of the loader does.
#pragma once

#include "scenes/level/LevelData.h"

#include <functional>

namespace ns {

class JsonCursor;

class HelpSectionReader {
public:
    // The loader's checked place on the line: `before` metres behind it and `after` ahead of it on the line.
    using PlaceReader = std::function<LevelData::Place(const JsonCursor&, float before, float after)>;

    // `level` has its geometry laid already.
    static void read(const JsonCursor& root, LevelData& level, const PlaceReader& place);
};

} // namespace ns
