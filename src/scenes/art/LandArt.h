// The land round a level's line: the grass strips' edges falling away to a wide plain below the lowest rail,
// hills and far mountains beyond, trees along the line and a few houses. Seeded by the level number with a
// generator of its own, so the game's random numbers are never drawn; every tree and hill keeps clear of
// every line (branches included), of the stations, the roads and the track-side cameras.
#pragma once

#include "scenes/level/LevelData.h"

#include <vector>

namespace ns {

class Engine;
class GameObject;

class LandArt {
public:
    // Places to keep clear of trees and houses: a centre and a radius.
    struct Clearing {
        Vec3 at;
        float radius;
    };

    static GameObject& build(Engine& engine, const LevelData& level, const std::vector<Clearing>& clearings);
    // Height of the plain: kPlainBelow under the lowest point of any line.
    static float plainHeight(const TrackGeometry& geometry);

    // How far below the lowest rail the plain lies, and how far out from the line its edges reach it.
    static constexpr float kPlainBelow = 1.5f;
    static constexpr float kSkirtOut = 90.f;
};

} // namespace ns
