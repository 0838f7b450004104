// A level controller, a track and one train on it, in an engine with physics: what the drive checks, the
// drive benchmark and a bare driving scene need. The train is the one "SelTrain" selects; the
// preference is written so the drive rules pick that train's power and speed factor.
#pragma once

#include "scenes/track/TrackBuilder.h"
#include "scenes/track/TrackGeometry.h"
#include "scenes/trains/TrainPrefab.h"

#include <vector>

namespace ns {

class Engine;
class TrainController;

class DriveScene {
public:
    DriveScene(Engine& engine, const std::vector<TrackPiece>& pieces, int trainNumber, float frontDistance,
               int coaches = 3, const std::vector<bool>& route = {}, const TrackPose& start = {});

    Engine& engine;
    TrackGeometry geometry;
    std::vector<int> route;
    TrackBuilder::Result track;
    TrainPrefab::Result train;
    TrainController* controller = nullptr;
};

} // namespace ns
