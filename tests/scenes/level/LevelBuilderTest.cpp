/*
 * Builds the shipped level files into running scenes and compares the result with the same files
 * read again through LevelLoader. The first tests inspect the objects; the later ones drive a
 * train by working the throttle and stepping the engine until the controller reports what they
 * wait for. Order matters throughout: systems are installed first, the prefs that choose the train
 * are set before the scene is loaded, and the controller is read only after a frame has run. The
 * level's geometry turns world positions into distances along a route, which is how a moving train
 * is compared with a place in the file.
 */
#include "app/GameSetup.h"
#include "cameras/CamManager.h"
#include "environment/ChangingWeather.h"
#include "level/DataFileError.h"
#include "level/LevelTablesSystem.h"
#include "level/SavePoint.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Slider.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"
#include "trackside/HornZone.h"
#include "trackside/HornZoneMainTrigger.h"
#include "trackside/ParkTriggers.h"
#include "trackside/ParkingSpot.h"
#include "trackside/SpeedZone.h"
#include "train/TrainSelfControll.h"
#include "train/TurnIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using ns::Engine;
using ns::LevelData;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

// Counts direct children by their own switch, whatever the state of the parent; each bool adds 0
// or 1.
int activeChildren(ns::GameObject& o) {
    int n = 0;
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        n += o.transform().child(i).gameObject().activeSelf();
    return n;
}

} // namespace

TEST(LevelBuilder, ShippedLevelsBuildEveryPartOfTheScene) {
    int files = 0; // every level file becomes a scene
    // Counts files named Level*.json. The rfind from position 0 is a prefix test, so tables.json
    // in the same directory is left out.
    for (const auto& f : std::filesystem::directory_iterator(kLevels))
        files += f.path().extension() == ".json" && f.path().stem().string().rfind("Level", 0) == 0;
    for (int n : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        // Each level gets a fresh engine, so nothing built for one can be counted in the next.
        Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        ASSERT_EQ(ns::LevelScenes::registerLevels(engine, kLevels), files);
        engine.scenes().loadScene("Level" + std::to_string(n));
        engine.frame(1.f / 60.f);
        // The scene is examined only after frames have run, because one of the things checked, the
        // train switched on, is the controller's work and not the builder's.
        engine.frame(1.f / 60.f);
        ASSERT_EQ(engine.scenes().activeSceneName(), "Level" + std::to_string(n));
        // Read separately from the scene, so the expected counts and places below come from the
        // file itself.
        const LevelData data = ns::LevelLoader::load(kLevels / ("Level" + std::to_string(n) + ".json"));

        ns::GameObject* gm = engine.find("GameManager");
        ASSERT_NE(gm, nullptr);
        auto* controller = gm->getComponent<ns::TrainController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(ns::LevelTablesSystem::find(engine), nullptr);
        EXPECT_EQ(controller->CurLevel, n);

        ns::GameObject* trains = engine.find("PlayerTrains");
        ASSERT_NE(trains, nullptr);
        EXPECT_EQ(trains->transform().childCount(), 6u);
        // The controller has switched on one train: the builder leaves all six off.
        EXPECT_EQ(activeChildren(*trains), 1);
        for (std::size_t i = 0; i < trains->transform().childCount(); ++i)
            EXPECT_NE(trains->transform().child(i).gameObject().getComponent<ns::CamManager>(), nullptr) << i;
        auto* weather = engine.findObjectOfType<ns::ChangingWeather>();
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(weather->snowLevel, data.weather == "snow");
        // A level that names its look gets it, whatever the roll.
        using Look = ns::ChangingWeather::Look;
        const std::map<std::string, Look> named{
            {"snow", Look::Snow}, {"evening", Look::Evening}, {"rain", Look::Rain}, {"clear", Look::ClearDay}};
        // A weather outside this map leaves the look open, so there is nothing to compare it with.
        if (auto it = named.find(data.weather); it != named.end()) {
            EXPECT_EQ(weather->look(), it->second) << n;
        }

        // Spots are matched to stations by index, so this also holds the builder to the file's
        // order. The sizes are asserted first to keep the indexing in range.
        auto spots = engine.findObjectsOfType<ns::ParkingSpot>(true);
        ASSERT_EQ(spots.size(), data.stations.size());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const auto& st = data.stations[i];
            EXPECT_EQ(spots[i]->isWrongStation, st.wrong);
            // The front trigger stands on the line where the locomotive's front stops.
            ns::GameObject* front = nullptr;
            for (std::size_t c = 0; c < spots[i]->transform().childCount(); ++c)
                if (spots[i]->transform().child(c).gameObject().name() == "FrontTrigger")
                    front = &spots[i]->transform().child(c).gameObject();
            ASSERT_NE(front, nullptr);
            ASSERT_NE(front->getComponent<ns::ParkTriggers>(), nullptr);
            EXPECT_EQ(front->getComponent<ns::ParkTriggers>()->Spot, spots[i]);
            // Height is left out, as the trigger may stand above the rail. An offset of 0.3 m in x
            // and 0.3 m in z gives about 0.42 m and passes, whatever y is.
            ns::Vec3 d = front->transform().position() - st.at.sample.point;
            EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 0.5f);
        }
        EXPECT_EQ(engine.findGameObjectsWithTag("SpeedZone").size(), data.speedZones.size());
        EXPECT_EQ(engine.findGameObjectsWithTag("XPTrigger").size(), data.xpMarkers.size());
        for (auto* z : engine.findObjectsOfType<ns::SpeedZone>()) {
            EXPECT_GT(z->Limit, 0);
            EXPECT_TRUE(z->gameObject().compareTag("SpeedZone"));
        }
        int horn = 0;
        // The checks run left to right and stop at the first failure, so isTrigger is not asked of
        // a missing collider. An object counts once, when it has the name, the trigger component
        // and a trigger box.
        for (ns::GameObject* o : engine.objects())
            horn += o->name() == "HornZoneMain" && o->getComponent<ns::HornZoneMainTrigger>() &&
                    o->getComponent<ns::BoxCollider>() && o->getComponent<ns::BoxCollider>()->isTrigger();
        EXPECT_EQ(horn, int(data.crossings.size()));
        // A turn arrow before each junction points the journey's way.
        auto arrows = engine.findObjectsOfType<ns::TurnIndicator>();
        ASSERT_EQ(arrows.size(), data.junctions.size());
        // Arrows and junctions are paired by index, so arrow j must belong to junction j of the
        // file.
        for (std::size_t j = 0; j < arrows.size(); ++j)
            EXPECT_EQ(arrows[j]->isLeft, data.junctions[j].correctLeft);
        auto zones = engine.findObjectsOfType<ns::HornZone>();
        ASSERT_EQ(zones.size(), data.crossings.size());
        for (auto* z : zones) {
            EXPECT_NE(z->Gate1.get(), nullptr);
            EXPECT_NE(z->Gate2.get(), nullptr);
        }
    }
}

TEST(LevelBuilder, StretchTriggersHoldTheCurvedLine) {
    // Every point of the line inside a station zone lies inside its box, curves included.
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadScene("Level2");
    engine.frame(1.f / 60.f);
    const LevelData data = ns::LevelLoader::load(kLevels / "Level2.json");
    // The nth StationZone object met is taken for the nth station of the file.
    std::size_t zone = 0;
    for (ns::GameObject* o : engine.objects()) {
        if (o->name() != "StationZone") continue;
        // Stops the test before an extra zone could index past the stations.
        ASSERT_LT(zone, data.stations.size());
        const auto& st = data.stations[zone++];
        auto* box = o->getComponent<ns::BoxCollider>();
        // Follows the station's own choices at the junctions, so a station on a wrong branch is
        // sampled along that branch and not along the journey.
        const auto route = data.geometry->route(st.at.choices);
        // Samples every 5 m, starting 1 m inside the zone and ending short of 1 m from its far
        // end, so rounding at the edges does not matter. With a stop at 500 m, 60 m before and 20
        // m after, the samples run from 441 m to below 519 m.
        for (float d = st.at.distance - st.zoneBefore + 1.f; d < st.at.distance + st.zoneAfter - 1.f; d += 5.f) {
            // In the object's own space the box is aligned with the axes, so after its centre is
            // taken off, a point is inside when each coordinate is smaller in size than half the
            // box. This holds for a turned zone too.
            ns::Vec3 local = o->transform().inverseTransformPoint(data.geometry->at(route, d).point) - box->center();
            ns::Vec3 half = box->size() * 0.5f;
            EXPECT_LT(std::fabs(local.x), half.x) << st.name << " at " << d;
            EXPECT_LT(std::fabs(local.y), half.y) << st.name << " at " << d;
            EXPECT_LT(std::fabs(local.z), half.z) << st.name << " at " << d;
        }
    }
    // Fewer zones than stations would pass the loop unnoticed; this catches them.
    EXPECT_EQ(zone, data.stations.size());
}

TEST(LevelBuilder, ALevelFileThatDisagreesWithItsSceneFails) {
    const auto dir = std::filesystem::temp_directory_path() / "ns_leveldata_test";
    std::filesystem::create_directories(dir);
    // The tables stand beside the level file, and overwriting lets the test run again over files
    // left from an earlier run.
    std::filesystem::copy_file(kLevels / "tables.json", dir / "tables.json",
                               std::filesystem::copy_options::overwrite_existing);
    // Level 1's content under level 2's name: the file is well formed, but its "level" field says
    // 1 while level 2 is asked for.
    std::filesystem::copy_file(kLevels / "Level1.json", dir / "Level2.json",
                               std::filesystem::copy_options::overwrite_existing);
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    try {
        ns::LevelScenes::buildLevel(engine, dir, 2);
        ADD_FAILURE() << "built";
    } catch (const ns::DataFileError& e) {
        EXPECT_EQ(e.pointer(), "/level");
    }
    std::filesystem::remove_all(dir);
}

// Driving into the built level: the track-side volumes meet the chosen train's engine collider.
TEST(LevelBuilder, TheChosenTrainMeetsTheSpeedZoneAndTheMarkerAlongTheLine) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& prefs = ns::PrefsSystem::of(engine);
    // Both prefs must be in place before the level is loaded, since they settle which train the
    // controller takes: 3 gives "Train3".
    prefs.setInt("IsgameStarted", 1);
    prefs.setInt("SelTrain", 3);
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadScene("Level1");
    engine.frame(1.f / 60.f);
    const LevelData data = ns::LevelLoader::load(kLevels / "Level1.json");
    auto* controller = engine.find("GameManager")->getComponent<ns::TrainController>();
    ASSERT_NE(controller->Scon, nullptr);
    ASSERT_EQ(controller->Scon->gameObject().name(), "Train3");
    const auto route = data.geometry->route(data.correctChoices());
    ns::GameObject* firstMarker = engine.findWithTag("XPTrigger");
    ASSERT_NE(firstMarker, nullptr);
    // The first marker of the file is taken to be the object found by tag above.
    const float markerAt = data.xpMarkers.front().at.distance;
    // Full throttle on the HUD's slider, as a player's finger would set it.
    ns::GameObject* slider = controller->AccelSlider.get();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->getComponent<ns::Slider>(), nullptr);
    slider->getComponent<ns::Slider>()->setValue(1.f);
    float front = 0.f;
    // At most 120 seconds of game time at 60 frames a second, 7,200 frames. The run goes 30 m past
    // the marker so that the engine has gone through the trigger before the checks.
    for (int f = 0; f < 60 * 120 && front < markerAt + 30.f; ++f) {
        engine.frame(1.f / 60.f);
        // Measures the position of the engine's body object projected onto the route, not the tip
        // of its nose.
        front = data.geometry->offset(route, controller->Scon->engineRb->gameObject().transform().position()).distance;
    }
    // Tells a train that ran out of time from one that got there and missed the triggers.
    ASSERT_GT(front, markerAt + 30.f) << "the train did not get there";
    // The first zone's limit is still the one in force where the run ends.
    EXPECT_EQ(controller->curSpeedLimit, data.speedZones.front().limit);
    // Driving through the marker switches it off.
    EXPECT_FALSE(firstMarker->activeSelf());
}

// A restart from a save point puts a fresh copy of the starting train on the line at the save point.
TEST(LevelBuilder, SavePointRestartStandsTheFreshTrainOnTheLine) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& prefs = ns::PrefsSystem::of(engine);
    prefs.setInt("IsgameStarted", 1);
    prefs.setInt("SelTrain", 2);
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadScene("Level2");
    engine.frame(1.f / 60.f);
    const LevelData data = ns::LevelLoader::load(kLevels / "Level2.json");
    auto* controller = engine.find("GameManager")->getComponent<ns::TrainController>();
    const auto& save = data.savePoints.back();
    // The object is found by its place, within 1 cm of the file's point, because the last save
    // point in the file has to be matched to one of several alike in the scene.
    ns::GameObject* point = nullptr;
    for (ns::GameObject* o : engine.objects())
        if (o->getComponent<ns::SavePoint>() &&
            ns::Vec3::distance(o->transform().position(), save.at.sample.point) < 0.01f)
            point = o;
    ASSERT_NE(point, nullptr);
    // Sets by hand what would otherwise come from reaching the save point; it has to be set before
    // the restart is asked for.
    controller->SavePoint = point;
    controller->StartFromSavePoint();
    // Half a second of game time for the fresh train to be put in place and settle. Scon is read
    // again afterwards, because the restart replaces the train.
    for (int f = 0; f < 30; ++f)
        engine.frame(1.f / 60.f);
    ASSERT_NE(controller->Scon, nullptr);
    // Uses the choices that lead to the save point, so the offset is measured on the line it
    // stands on.
    const auto route = data.geometry->route(save.at.choices);
    const ns::Vec3 body = controller->Scon->engineRb->gameObject().transform().position();
    const auto off = data.geometry->offset(route, body);
    EXPECT_LT(std::fabs(off.lateral), 0.1f) << off.distance;
    // The locomotive's body centre stands half its length behind the save point.
    EXPECT_LT(off.distance, save.at.distance);
    // Together with the check above this leaves a 20 m stretch behind the save point: for one at
    // 1,000 m the body must lie between 980 and 1,000 m.
    EXPECT_GT(off.distance, save.at.distance - 20.f);
}

// Drives the chosen train along `route`: full throttle until 400 m before `stop`, then brakes down and creeps at
// 5 to 8 until `done` says so or ten minutes of game time have passed. Returns the engine's last distance.
template <class Done>
float creepTo(Engine& engine, const LevelData& data, const std::vector<int>& route, float stop, Done done) {
    auto* controller = engine.find("GameManager")->getComponent<ns::TrainController>();
    auto* slider = controller->AccelSlider.get()->getComponent<ns::Slider>();
    // Looks up the train and its position anew at each call, so the value is current after every
    // frame.
    auto along = [&] {
        return data.geometry->offset(route, controller->Scon->engineRb->gameObject().transform().position()).distance;
    };
    // The throttle goes through the HUD slider and, while a camera shot hides the controls, the controller.
    auto throttle = [&](float value) {
        slider->setValue(value);
        controller->Accel = value;
    };
    // 36,000 frames at 60 a second make the ten minutes. The condition is asked before each frame,
    // so the loop ends without another step once it holds.
    for (int f = 0; f < 60 * 600 && !done(); ++f) {
        const float speed = controller->Scon->CurSpeed;
        // With a stop at 1,500 m the throttle is full up to 1,100 m. After that a train above 8
        // brakes, one from 5 to 8 rolls with the throttle closed, and one below 5 gets 0.3 so that
        // it cannot come to rest short of the stop.
        if (along() < stop - 400.f)
            throttle(1.f);
        else if (speed > 8.f)
            controller->HaltBreak();
        else
            throttle(speed < 5.f ? 0.3f : 0.f);
        engine.frame(1.f / 60.f);
    }
    return along();
}

// Creeping into the first station below speed 10 registers the stop at the parking spot laid there; the
// coaches' doors and passengers then carry the stop through to the controls coming back.
TEST(LevelBuilder, CreepingIntoTheFirstStationRegistersTheStopAndItsDoorsWork) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& prefs = ns::PrefsSystem::of(engine);
    prefs.setInt("IsgameStarted", 1);
    prefs.setInt("SelTrain", 4);
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadScene("Level1");
    engine.frame(1.f / 60.f);
    const LevelData data = ns::LevelLoader::load(kLevels / "Level1.json");
    auto* controller = engine.find("GameManager")->getComponent<ns::TrainController>();
    const auto route = data.geometry->route(data.correctChoices());
    // The first stop of the journey, which leaves out stations on branches not taken.
    const float stop = data.stopsOnRoute().front()->at.distance;
    // The controller's own count ends the approach, so the train is not steered any further once
    // the stop is registered.
    const float at = creepTo(engine, data, route, stop, [&] { return controller->StationsReached > 0; });
    EXPECT_EQ(controller->StationsReached, 1);
    EXPECT_TRUE(controller->inAction);
    EXPECT_NEAR(at, stop, 20.f);

    // Twenty seconds of game time for the stop to play out until the door button is shown.
    for (int f = 0; f < 60 * 20; ++f)
        engine.frame(1.f / 60.f);
    ns::GameObject* door = controller->DoorButton.get();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->activeInHierarchy());
    // The same button opens and closes; false here means the next press opens.
    EXPECT_FALSE(controller->DoorCanbeClosed);
    controller->DoorButtonAction(); // open: the passengers board and, 2 s on, the button turns to close
    // Three seconds cover the two the button needs, with one to spare.
    for (int f = 0; f < 60 * 3; ++f)
        engine.frame(1.f / 60.f);
    EXPECT_TRUE(controller->DoorCanbeClosed);
    controller->DoorButtonAction(); // close: the train is handed back 1 s later
    // Again a second longer than the hand-back takes.
    for (int f = 0; f < 60 * 2; ++f)
        engine.frame(1.f / 60.f);
    EXPECT_FALSE(controller->inAction);
}

// Level 2's points lie toward the quarry: a driver who never turns runs through the first station at speed
// and onto the siding, where stopping fails the level at the wrong station.
TEST(LevelBuilder, LevelTwoWithoutTurningEndsAtTheWrongStation) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& prefs = ns::PrefsSystem::of(engine);
    prefs.setInt("IsgameStarted", 1);
    prefs.setInt("SelTrain", 5);
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadScene("Level2");
    engine.frame(1.f / 60.f);
    const LevelData data = ns::LevelLoader::load(kLevels / "Level2.json");
    const LevelData::Station* wrong = nullptr;
    // Keeps the last wrong station of the file; the assertion below guards the dereferences that
    // follow.
    for (const auto& st : data.stations)
        if (st.wrong) wrong = &st;
    ASSERT_NE(wrong, nullptr);
    auto* controller = engine.find("GameManager")->getComponent<ns::TrainController>();
    // One choice for each junction, as the points lie when nobody touches them.
    std::vector<bool> defaults;
    for (const auto& j : data.junctions)
        defaults.push_back(j.defaultLeft);
    const auto route = data.geometry->route(defaults);
    // The test rests on this: untouched points must lead to the wrong station. If the level file
    // changed that, the failure would show here and not as a ten-minute drive to nowhere.
    ASSERT_EQ(route, data.geometry->route(wrong->at.choices));
    // Full throttle holds until 400 m before the wrong station, which takes the train through the
    // first one too fast to register a stop.
    creepTo(engine, data, route, wrong->at.distance,
            [&] { return controller->failTyepe == ns::FailType::WrongStation; });
    // Neither the station run through nor the wrong one may count as reached.
    EXPECT_EQ(controller->StationsReached, 0);
    EXPECT_EQ(controller->failTyepe, ns::FailType::WrongStation);
    EXPECT_TRUE(ns::TrainController::levelResult().failed);
}
