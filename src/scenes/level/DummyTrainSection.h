// Reads the "dummyTrains" entries of a level file (the format is in data/levels/README.md): trains on a
// neighbouring line of their own that slide along it without physics, started by the player's train passing
// their activator, and lays out each one's line as an AI train's. Errors name the file, the JSON pointer and
// the reason, like every other check of the loader.
#pragma once

#include "level/JsonCursor.h"
#include "scenes/level/LevelData.h"
#include "scenes/level/SignalSection.h"

namespace ns {

class DummyTrainSection {
public:
    // `level` has its geometry, junctions and the train's start read.
    static LevelData::DummyTrain read(const JsonCursor& c, const LevelData& level, const SignalSection::PlaceFn& place);

    // A line moved along by the world's axes must head along one of them or halfway between two, within this.
    static constexpr float kAxisTolerance = 0.05f;
};

} // namespace ns
