// Road traffic in the shipped levels, played in-process by the autopilot: cars wait at the crossings while
// the train is on them and cross behind it, walkers pace their stretch, and a car on the line is a crash.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"
#include "scenes/level/TrafficLoader.h"
#include "trackside/Patrol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

// The game as the binary sets it up, with the autopilot driving locomotive `train`.
struct Play {
    ns::Engine engine{[] {
        ns::Engine::Options o;
        o.realtime = ns::Time::Realtime::Frames;
        return o;
    }()};
    ns::app::Autopilot* autopilot = nullptr;
    std::string requested;
    std::filesystem::path prefs;
    ns::LevelData level;

    Play(int n, int train) {
        prefs = std::filesystem::temp_directory_path() / ("nextstop-traffic-" + std::to_string(n) + ".db");
        std::filesystem::remove(prefs);
        ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
        setup.pilot = ns::app::GameSetup::Pilot{};
        setup.prefsFile = prefs;
        setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", train}};
        autopilot = ns::app::GameSetup::install(engine, setup).autopilot;
        // The levels alone: the result screen a level asks for never loads, so its objects stay readable.
        ns::LevelScenes::registerLevels(engine, kLevels);
        // The result screens may not be in the build yet: a request for them counts all the same.
        auto seen = [this](const std::string& s) {
            if (requested.empty()) requested = s;
        };
        engine.scenes().onLoadRequested(seen);
        engine.scenes().onUnknownSceneRequested(seen);
        level = ns::LevelLoader::load(kLevels / ("Level" + std::to_string(n) + ".json"));
        engine.scenes().loadScene("Level" + std::to_string(n));
        engine.frame(1.f / 60.f);
        requested.clear(); // the level itself
    }
    ~Play() { std::filesystem::remove(prefs); }

    // Frames until the level asks for its result screen (or the game time runs out); `watch` after each.
    void run(const std::function<void()>& watch = {}, double maxSeconds = 1500.0) {
        while (requested.empty() && engine.time().time() < maxSeconds) {
            autopilot->act();
            engine.frame(1.f / 60.f);
            // Once the result screen has loaded, the level's objects the watch reads are gone.
            if (watch && requested.empty()) watch();
        }
    }

    ns::GameObject& obj(const std::string& name) {
        ns::GameObject* o = engine.find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    std::vector<int> route() const { return level.geometry->route(level.correctChoices()); }
};

// Where the last body of the driven train is along the route, metres.
float rearOfTrain(Play& p, const std::vector<int>& route) {
    float rear = 1e9f;
    for (ns::Transform* t : p.obj("PlayerTrains").transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        for (ns::Rigidbody* b : t->gameObject().getComponentsInChildren<ns::Rigidbody>())
            rear = std::min(rear, p.level.geometry->offset(route, b->transform().position()).distance);
    }
    return rear;
}

} // namespace

// One level per test, so the five plays run side by side.
class TrafficPlayLevel : public ::testing::TestWithParam<int> {};

TEST_P(TrafficPlayLevel, CrossingCarsWaitForTheWholeTrainThenCrossAndWalkersPace) {
    {
        const int n = GetParam();
        Play p(n, 2);
        const auto route = p.route();
        const auto& traffic = p.level.traffic;
        ASSERT_FALSE(traffic.roadCars.empty());
        ASSERT_FALSE(traffic.walkers.empty());

        struct Watched {
            ns::GameObject* car;
            float crossing;
            float rearWhenOn = -1.f; // the train's last body when the car first reached the rails
            // Kept: the level scene is gone once the result screen has loaded.
            std::string name = car->name();
        };
        std::vector<Watched> cars;
        for (std::size_t i = 0; i < traffic.roadCars.size(); ++i) {
            const float at = p.level.crossings[std::size_t(traffic.roadCars[i].crossing)].at.distance;
            const std::string name = "RoadCar " + std::to_string(i + 1);
            cars.push_back({&p.obj(name), at});
            for (int k = 1; k <= traffic.roadCars[i].followers; ++k)
                cars.push_back({&p.obj(name + " Follower " + std::to_string(k)), at});
        }
        struct Walk {
            ns::GameObject* walker;
            ns::Vec3 a, b;
            float lo = 1e9f, hi = -1e9f, off = 0.f, last = 0.f;
            bool turned = false; // the first leg, from the first end, is over
            std::string name = walker->name();
        };
        std::vector<Walk> walks;
        for (std::size_t i = 0; i < traffic.walkers.size(); ++i) {
            const std::string name = "Walker " + std::to_string(i + 1);
            walks.push_back({&p.obj(name), p.obj(name + " End1").transform().position(),
                             p.obj(name + " End2").transform().position()});
        }

        p.run([&] {
            for (Watched& w : cars) {
                const auto off = p.level.geometry->offset(route, w.car->transform().position());
                const bool onRails = std::fabs(off.lateral) < 4.f && std::fabs(off.distance - w.crossing) < 10.f;
                if (onRails && w.rearWhenOn < 0.f) w.rearWhenOn = rearOfTrain(p, route);
            }
            for (Walk& w : walks) {
                const ns::Vec3 d = w.b - w.a;
                const ns::Vec3 rel = w.walker->transform().position() - w.a;
                const float along = ns::Vec3::dot(rel, d) / d.sqrMagnitude();
                w.turned = w.turned || along < w.last;
                w.last = along;
                if (!w.turned) continue;
                w.lo = std::min(w.lo, along);
                w.hi = std::max(w.hi, along);
                w.off = std::max(w.off, (rel - d * along).magnitude());
            }
        });
        EXPECT_EQ(p.requested, "LevelComplete");
        EXPECT_EQ(ns::TrainController::levelResult().LevelStars, 3);
        for (const Watched& w : cars) {
            SCOPED_TRACE(w.name);
            ASSERT_GE(w.rearWhenOn, 0.f) << "never crossed";
            // Past the crossing with room for the car's own width.
            EXPECT_GT(w.rearWhenOn, w.crossing + 8.f);
        }
        for (const Walk& w : walks) {
            SCOPED_TRACE(w.name);
            const float length = (w.b - w.a).magnitude();
            EXPECT_NEAR(w.lo * length, ns::Patrol::kTurnDistance, 0.2f);
            EXPECT_NEAR((1.f - w.hi) * length, ns::Patrol::kTurnDistance, 0.2f);
            EXPECT_LT(w.off, 0.1f) << "left the line between its ends";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TrafficPlayLevel, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(TrafficPlay, DrivingIntoARoadCarFailsTheLevelAsACrash) {
    Play p(1, 4);
    // A car left on the line ahead of the start: the autopilot does not look out for it.
    const auto route = p.route();
    const auto s = p.level.geometry->at(route, p.level.train.at.distance + 150.f);
    ns::GameObject& car = p.obj("RoadCar 1");
    car.transform().setPosition(s.point);
    p.run({}, 200.0);
    EXPECT_EQ(p.requested, "LevelFail");
    const ns::LevelResult r = ns::TrainController::levelResult();
    EXPECT_EQ(r.failName(), "Crashed");
}
