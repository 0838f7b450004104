// The garage's art: a brick engine shed with lit windows, roof trusses and hanging lamps round a turntable
// pit, the turntable deck with its rails, and the six locomotives as they stand on it (body and wheel sets,
// the same bodies the levels drive).
#pragma once

#include "scenes/trains/LocomotiveModel.h"

namespace ns {

class Engine;
class GameObject;

class GarageArt {
public:
    // The shed, round the origin (the turntable's centre), floor at y = 0.
    static GameObject& shed(Engine& engine);
    // The turntable deck under `parent` (which turns it).
    static void deck(Engine& engine, GameObject& parent);
    // A locomotive standing on the rails at the parent's origin, facing its +Z.
    static void locomotive(Engine& engine, GameObject& parent, const LocomotiveModel& model);

    static constexpr float kDeckRadius = 11.f;
    static constexpr float kDeckTop = 0.25f;
};

} // namespace ns
