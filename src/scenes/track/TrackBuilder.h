// Turns a laid-out track into scene objects: one object per piece with its Rail (the centre line for the
// wheel sets) and its rails, sleepers and bed as static triangle meshes; each junction an object at the
// fork with its trigger volume and TurnManager, its branches under children "LeftTrack" and "RightTrack";
// and ground tagged "Ground" beside and below the whole line, kept apart from the branches so switching a
// junction never switches the ground off.
#pragma once

#include "scenes/track/TrackGeometry.h"

#include <string>
#include <vector>

namespace ns {

class Engine;
class GameObject;
class Rail;
class TurnManager;

class TrackBuilder {
public:
    struct Options {
        // Speedometer units per m/s of the train that will run here (safe speeds are marked in units).
        float speedFactor = 5.f;
        // Spacing of the Rail's centre-line points, metres (at most 1).
        float railSpacing = 0.5f;
        bool sleepers = true;
        // Ground: half width beside the centre line, and how far its top lies below the rail tops.
        float groundHalfWidth = 40.f;
        float groundDepth = 0.6f;
        // The junction trigger runs this far back from the fork along the line before it.
        float junctionTriggerLength = 40.f;
    };

    struct Result {
        GameObject* root = nullptr;
        std::vector<GameObject*> pieces;     // by segment index
        std::vector<Rail*> rails;            // by segment index
        std::vector<TurnManager*> junctions; // by junction index
        std::vector<GameObject*> ground;     // by segment index
    };

    // Rail layout, metres: gauge between the rail centres, and the profile depths below the rail tops.
    static constexpr float kGauge = 1.435f;
    static constexpr float kRailWidth = 0.07f;
    static constexpr float kRailDepth = 0.15f;
    static constexpr float kSleeperDepth = 0.3f;
    static constexpr float kSleeperHalfLength = 1.3f;
    static constexpr float kSleeperPitch = 1.f;
    static constexpr float kBedDepth = 0.6f;
    static constexpr float kBedHalfWidth = 2.f;

    static Result build(Engine& engine, const TrackGeometry& track, const Options& options,
                        const std::string& name = "Track", GameObject* parent = nullptr);
    static Result build(Engine& engine, const TrackGeometry& track) { return build(engine, track, Options{}); }
};

} // namespace ns
