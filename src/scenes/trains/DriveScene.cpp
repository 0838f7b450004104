/*
 * Builds a drivable scene in one constructor: the geometry yields the route, the train number
 * picks the model and the track's speed factor, and the train is placed on that geometry and
 * route. The route is computed from the geometry, so the geometry must stay declared before it.
 */
#include "scenes/trains/DriveScene.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsSystem.h"
#include "scenes/trains/Locomotives.h"
#include "train/TrainSelfControll.h"

namespace ns {

DriveScene::DriveScene(Engine& e, const std::vector<TrackPiece>& pieces, int trainNumber, float frontDistance,
                       int coaches, const std::vector<bool>& leftChoices, const TrackPose& start)
    : engine(e), geometry(start, pieces), route(geometry.route(leftChoices)) {
    (void)engine.installed<PhysicsWorld>("PhysicsWorld");
    const LocomotiveModel& model = Locomotives::model(trainNumber);
    // Written after the model lookup, which throws outside 1 to 6, so a bad number is not stored.
    PrefsSystem::of(engine).setInt("SelTrain", trainNumber);

    GameObject& gm = engine.createObject("GameManager");
    controller = &gm.addComponent<TrainController>();

    TrackBuilder::Options opt;
    opt.speedFactor = TrainSelfControll::speedFactor(trainNumber);
    track = TrackBuilder::build(engine, geometry, opt);

    TrainPrefab::Options t;
    t.coaches = coaches;
    GameObject& trains = engine.createObject("PlayerTrains");
    train = TrainPrefab::build(engine, model, geometry, route, frontDistance, t, &trains);
}

} // namespace ns
