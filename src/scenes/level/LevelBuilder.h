// Builds a level scene from its checked level file: the track, "GameManager" (TrainController and Timer),
// "PlayerTrains" with the six locomotives (all inactive: the controller switches on the chosen one), each with
// its coaches, doors and passengers, and along the line the station stops (parking spot with front and back
// triggers, station zone, approach caption, platform characters), speed zones, XP markers, level crossings
// with their gates and horn zones, save points, spot-camera triggers and the road traffic (TrafficBuilder).
#pragma once

#include "scenes/level/DummyTrainBuilder.h"
#include "scenes/level/HelpSectionBuilder.h"
#include "scenes/level/LevelData.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/SignalBuilder.h"
#include "scenes/level/TrafficBuilder.h"
#include "scenes/track/TrackBuilder.h"

#include <vector>

namespace ns {

class Engine;
class GameObject;
class LevelTables;
class ParkingSpot;
class TrainController;

class LevelBuilder {
public:
    struct Result {
        TrainController* controller = nullptr;
        GameObject* playerTrains = nullptr;
        TrackBuilder::Result track;
        std::vector<ParkingSpot*> spots; // by station entry
        std::vector<GameObject*> speedZones;
        std::vector<GameObject*> xpMarkers;
        std::vector<GameObject*> crossings;
        std::vector<GameObject*> savePoints;
        GameObject* spotCam = nullptr;
        TrafficBuilder::Result traffic;
        std::vector<GameObject*> locomotives; // each train's locomotive body, by train
        HelpSectionBuilder::Result help;
        SignalBuilder::Result signals;        // signals with their AI trains, and barricades
        std::vector<GameObject*> bufferStops; // one at the end of every line
        DummyTrainBuilder::Result dummies;
    };

    // Trigger volumes across the line: half width beside the centre line, height above the rails.
    static constexpr float kTriggerHalfWidth = LevelLayout::kTriggerHalfWidth;
    static constexpr float kTriggerHeight = LevelLayout::kTriggerHeight;
    static constexpr float kMarkerLength = 4.f;
    static constexpr float kFrontTriggerLength = 10.f;

    // The trains are built for the locomotive the controller will choose ("SelTrain" once the game has
    // started, else 1): its speed factor turns the track's safe speeds into m/s.
    static Result build(Engine& engine, const LevelData& level);
};

} // namespace ns
