// The sound of a level scene: the sound manager (no music: a level stops it), the listener that hears from
// the view the player looks through, each locomotive's engine and running sound (TrainSound), and the
// world's own sounds from where they stand: the crossings' bells, the AI trains running, the people
// waiting on the platforms. The world's sounds are kept well under the train's own.
#pragma once

#include "scenes/level/LevelBuilder.h"

namespace ns {

class Engine;
class GameObject;
class TrainSound;

class LevelSound {
public:
    // Volumes of the world's sounds at 5 m and closer (they fade with distance beyond).
    static constexpr float kBellVolume = 0.35f;
    static constexpr float kAiTrainVolume = 0.5f;
    static constexpr float kChatterVolume = 0.25f;
    // The train's sounds are placed halfway between flat and at the locomotive.
    static constexpr float kTrainSpatialBlend = 0.5f;

    static void dress(Engine& engine, LevelBuilder::Result& level);

    // The idle and moving sources and the TrainSound on a locomotive's body.
    static TrainSound& fitLocomotive(Engine& engine, GameObject& body);
};

} // namespace ns
