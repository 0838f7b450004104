// Reads the "signals" and "barricades" entries of a level file (the format is in data/levels/README.md) and
// lays out each AI train's line: where it starts, how long it is, where it passes the player's line. Checks
// that the line keeps clear of every track of the player's line except at its own crossing, and that the
// player's line is level with it wherever the two come close. Errors name the file, the JSON pointer and
// the reason, like every other check of the loader.
#pragma once

#include "level/JsonCursor.h"
#include "scenes/level/LevelData.h"

#include <functional>

namespace ns {

class SignalSection {
public:
    // The loader's reading of a place: branch and distance, with `before` and `after` metres of line around it.
    using PlaceFn = std::function<LevelData::Place(const JsonCursor&, float before, float after)>;

    // `level` has its geometry and junctions read.
    static LevelData::Signal readSignal(const JsonCursor& c, const LevelData& level, const PlaceFn& place);
    static LevelData::Barricade readBarricade(const JsonCursor& c, const PlaceFn& place);
    // Explicit barricades may not stand on the journey's route before its last stop.
    static void checkBarricades(const LevelData& level);
    // Lays out an AI train's straight, level line through the point `t.crossAt` metres beyond `at` on the
    // player's line, and checks it keeps clear of every track of the player's line except at its crossing
    // point and meets the player's line on the level. Errors name `c`.
    static void layOut(LevelData::AiTrain& t, const LevelData::Place& at, const LevelData& level, const JsonCursor& c);

    // The AI trains' vehicles: all alike, each on two wheel sets.
    static constexpr float kVehicleLength = 14.f;
    static constexpr float kVehicleGap = 1.f;
    static float trainLength(int coaches) { return float(coaches + 1) * (kVehicleLength + kVehicleGap); }
    // Closest an AI line may come to a track of the player's line away from its crossing, metres.
    static constexpr float kClearance = 4.5f;
    // The fine zone begins this far beyond the post.
    static constexpr float kFineFrom = 1.f;
};

} // namespace ns
