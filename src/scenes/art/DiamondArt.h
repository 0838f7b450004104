// The diamonds where AI lines cross the player's line on the level: both lines' rails are cut where the
// other line's rails and their flangeways pass, a cast crossing piece fills each of the four meeting points,
// and the AI line leaves out its own sleepers over the player's, so the two share one bed.
#pragma once

#include "scenes/level/LevelBuilder.h"

namespace ns {

class Engine;
class GameObject;

class DiamondArt {
public:
    // The art of the player's pieces and of the AI lines is drawn again with the cuts; the crossing pieces
    // go under `parent`.
    static void lay(Engine& engine, const LevelData& level, const LevelBuilder::Result& built, GameObject& parent);

    // The gap either side of a crossing rail head, through which the wheel flanges pass.
    static constexpr float kFlangeway = 0.06f;
};

} // namespace ns
