// Dresses a built level: the doors and passengers of the player's trains, the stations (platform along the
// line, canopy, station building, name boards, people waiting), the speed-limit boards with their numbers,
// the level crossings (road across the track, barrier arms, crossing signs) and the land (LandArt). Only
// adds art children; nothing the rules read is moved.
#pragma once

#include "scenes/level/LevelBuilder.h"

namespace ns {

class Engine;

class LevelArt {
public:
    static void dress(Engine& engine, const LevelData& level, const LevelBuilder::Result& built);

    // Where a figure `side` metres beside a place stands, above the rail tops there: on a platform, on a
    // crossing road, or else on the grass.
    static float groundBeside(const LevelData& level, const LevelData::Place& at, float side);

    // Platform layout beside the line: from this far out to that far, its top above the rail tops.
    static constexpr float kPlatformInner = 1.75f;
    static constexpr float kPlatformOuter = 8.f;
    static constexpr float kPlatformTop = 0.3f;
    // The crossing road's half width along the line and how far it runs out either side.
    static constexpr float kRoadHalfWidth = 3.5f;
    static constexpr float kRoadReach = 90.f;
    // The deck over the track bed, flush with the rail heads, out to this far either side of the line; the
    // flangeway groove beside each rail head, its width and depth; the ramps from the deck's long edges down
    // to the ballast, and the causeway's sloping sides, this long.
    static constexpr float kDeckHalfWidth = 2.4f;
    static constexpr float kFlangeway = 0.065f;
    static constexpr float kFlangewayDepth = 0.06f;
    static constexpr float kRamp = 1.2f;
};

} // namespace ns
