// The physics layers of trains and the collision rules between them, set by every drive wheel and AI mover.
//   0  the default layer: track (rails, sleepers, bed), trigger volumes, the engine collider
//   8  train bodies and wheel sets, the ground, AI trains and hazards that a train can hit
//   10 collides only with itself
#pragma once

namespace ns {

class PhysicsWorld;

class TrainLayers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kTrain = 8;
    static constexpr int kSelfOnly = 10;

    // Layers 0 and 8 apart, 8 with itself, 8 and 10 apart, 0 and 10 apart, 10 with itself. Idempotent.
    static void apply(PhysicsWorld& world);
};

} // namespace ns
