// Reads and checks the "traffic" section of a level file (format in data/levels/README.md): road cars
// waiting at crossings, cars driving beside the line, cars that drive once to a place, walkers and
// standing people. Errors are DataFileErrors with the file, the JSON pointer and the reason, like the rest
// of the level file: a car that could stand on a line, a crossing car released before the whole train has
// cleared its crossing, a release point beyond the end of the line, a walker with no room to turn.
#pragma once

#include "scenes/level/LevelData.h"

#include <functional>

namespace ns {

class JsonCursor;

class TrafficLoader {
public:
    // The level file's own place reader: branch and distance of an entry, checked, with `before` metres
    // behind and `after` metres ahead of it still on the line.
    using PlaceFn = std::function<LevelData::Place(const JsonCursor& entry, float before, float after)>;

    // Cars keep this far (metres) from the centre line of every route, people a little less; a car's
    // collider is what a passing train would hit.
    static constexpr float kCarClearance = 6.f;
    static constexpr float kPersonClearance = 3.f;
    // Cars on a crossing's road wait and end their run at least this far from the line.
    static constexpr float kRoadClearance = 8.f;
    // A car queued behind a road car keeps this much road between them.
    static constexpr float kFollowGap = 7.f;
    // A crossing car is released no sooner than when the engine is the longest train plus this past it.
    static constexpr float kReleaseMargin = 10.f;
    static constexpr float kDefaultRelease = 20.f; // added to the longest train when no release is given

    // `level` has its geometry and crossings read; `longestTrain` is the longest of the six trains with the
    // level's coaches, metres.
    static LevelData::Traffic read(const JsonCursor& traffic, const LevelData& level, float longestTrain,
                                   const PlaceFn& place);

    // The world position of a point beside the line, `ahead` metres further along it.
    static Vec3 where(const LevelData& level, const LevelData::Beside& b, float ahead = 0.f);
    // The world position of a point on a crossing's road, `x` metres to the right of the line.
    static Vec3 onRoad(const LevelData& level, const LevelData::Crossing& c, float x);
};

} // namespace ns
