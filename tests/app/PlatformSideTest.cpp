// Platforms on either side, played in-process on Level6 (right, right, left, right): at each stop the doors
// that open and the passengers who board are on the platform's side of the train.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "scenes/level/LevelLoader.h"
#include "trackside/Door.h"
#include "trackside/Passenger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

} // namespace

TEST(PlatformSides, DoorsOpenAndPassengersBoardOnThePlatformsSide) {
    ns::Engine::Options options;
    options.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(options);
    // The process id in the name keeps runs going at the same time off each other's store, and the
    // removal below clears a file left by an earlier process with the same id.
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("nextstop-platform-sides-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(prefs);
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    setup.pilot = ns::app::GameSetup::Pilot{};
    setup.prefsFile = prefs;
    setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", 3}};
    auto& autopilot = *ns::app::GameSetup::install(engine, setup).autopilot;
    ns::app::registerGameScenes(engine);
    // The level file is read here as well, apart from the scene, because the test needs its
    // geometry: the route along the correct choices is the line that sideways offsets are measured
    // from.
    const ns::LevelData level = ns::LevelLoader::load(kLevels / "Level6.json");
    const auto route = level.geometry->route(level.correctChoices());
    const auto stops = level.stopsOnRoute();
    // The checks at the end index stops 0 to 2.
    ASSERT_GE(stops.size(), 3u);
    engine.scenes().loadScene("Level6");
    engine.frame(1.f / 60.f);

    // Per stop: the sides (+1 right, -1 left) the boarding passengers stood on, and the doors that can open.
    std::map<int, int> passengerSide, doorSide;
    // A run that reaches 1200 seconds of engine time with fewer than three stops recorded falls
    // through to the size check below and fails there.
    while (engine.time().time() < 1200.0 && passengerSide.size() < 3) {
        autopilot.act();
        engine.frame(1.f / 60.f);
        ns::TrainController* c = ns::TrainController::instance;
        // StationsReached counts from 1, so the first stop is index 0, and a count of 0 has no
        // stop to measure.
        if (!c || !c->DoorCanbeClosed || c->StationsReached == 0) continue;
        const int stop = c->StationsReached - 1;
        // Each stop is measured once, on the first frame that qualifies.
        if (passengerSide.count(stop)) continue;
        ns::GameObject* train = c->TrainOnTrack.get();
        ASSERT_NE(train, nullptr);
        int right = 0, left = 0;
        for (ns::Passenger* p : train->getComponentsInChildren<ns::Passenger>()) {
            const float lateral = level.geometry->offset(route, p->transform().position()).lateral;
            // Positive offsets are to the right. Anyone within 1 unit of the route line counts for
            // neither side: 1.6 is right, -0.4 is ignored.
            right += lateral > 1.f;
            left += lateral < -1.f;
        }
        // A side counts only when it is the sole one: 4 right and 0 left give 1, while 3 and 1, or
        // nobody at all, give 0. The 0 is still stored, and it fails below because the wanted
        // value is 1 or -1.
        passengerSide[stop] = right > 0 && left == 0 ? 1 : left > 0 && right == 0 ? -1 : 0;
        int rightDoors = 0, leftDoors = 0;
        for (ns::Door* d : train->getComponentsInChildren<ns::Door>()) {
            // Doors without an Anim are left out of the count.
            if (!d->Anim) continue;
            const float lateral = level.geometry->offset(route, d->transform().position()).lateral;
            rightDoors += lateral > 0.f;
            leftDoors += lateral < 0.f;
        }
        doorSide[stop] = rightDoors > 0 && leftDoors == 0 ? 1 : leftDoors > 0 && rightDoors == 0 ? -1 : 0;
    }
    ASSERT_EQ(passengerSide.size(), 3u) << "the first three stops were made";
    // Map key i is compared with stops[i], so stopsOnRoute must list the stops in travel order.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(stops[std::size_t(i)]->name);
        const int want = stops[std::size_t(i)]->platform == ns::LevelData::Side::Right ? 1 : -1;
        EXPECT_EQ(passengerSide[i], want);
        EXPECT_EQ(doorSide[i], want);
    }
    std::filesystem::remove(prefs);
}
