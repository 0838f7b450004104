// Dummy trains in play: a small level built from its file, the player's train driven through the level
// controller with real physics, headless. The dummy waits out of sight until the player's train passes its
// activator, passes it on the neighbouring line and is gone at the end of its own.
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelLoader.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using ns::Engine;
using ns::LevelData;

namespace {

constexpr float kFrame = 1.f / 60.f;

// 1900 m of straight line along +Z to the one station; the dummy's line 6 m to the left of it, abreast of
// 900 m. It comes towards the player from 250 m beyond that point and its line ends 300 m before it.
std::string levelText(const std::string& extra) {
    return R"({"level": 3,
  "track": [{"type": "straight", "length": 1900}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "distance": 1800}],
  "dummyTrains": [{"distance": 900, "offset": -6, "angle": 180, "speed": 60)" +
           extra + "}]}";
}

struct Play {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    LevelData data;
    ns::LevelBuilder::Result built;
    std::vector<std::string> requests;

    explicit Play(const std::string& text) : data(ns::LevelLoader::parse(text, "Test.json")) {
        engine.scenes().add("Level3", [this](Engine& e) { built = ns::LevelBuilder::build(e, data); });
        for (const char* other : {"LevelFail", "LevelComplete"})
            engine.scenes().add(other, [](Engine& e) { e.createObject("Screen"); });
        engine.scenes().onLoadRequested([this](const std::string& n) { requests.push_back(n); });
        engine.scenes().loadSceneNow("Level3");
        engine.frame(kFrame);
        requests.clear();
    }
    ns::TrainController& ctrl() { return *ns::TrainController::instance; }
    ns::Vec3 loco() { return ctrl().Scon->engineRb->gameObject().transform().position(); }
    float speed() { return ctrl().Scon->CurSpeed; }
    void throttle(float v) {
        ctrl().AccelSlider.get()->getComponent<ns::Slider>()->setValue(v);
        ctrl().Accel = v;
    }
    // One frame toward a stop with the front at `stopAt` metres (the line runs along +Z), at most `top` units.
    void drive(float stopAt, float top) {
        const float left = stopAt - loco().z;
        const float want = std::min(top, std::sqrt(std::max(0.f, left)) * 2.5f);
        if (speed() > want + 3.f)
            ctrl().HaltBreak();
        else
            throttle(speed() < want ? 1.f : 0.f);
        engine.frame(kFrame);
    }
    ns::GameObject* dummy() { return engine.resolve(dummyId); }
    ns::ObjectId dummyId;
};

// What a player sees of the dummy: its vehicles drawn.
bool drawn(ns::GameObject& train) {
    auto renderers = train.getComponentsInChildren<ns::MeshRenderer>();
    return !renderers.empty() &&
           std::all_of(renderers.begin(), renderers.end(), [](auto* r) { return r->gameObject().activeInHierarchy(); });
}

} // namespace

// Sliding, or moved along the world's axes: each passes the player's train on the neighbouring line at its
// own speed, never touches it, and is gone at the end of its line; the level plays on to its station.
TEST(DummyTrainPlay, PassesThePlayerOnTheNeighbouringLineAndIsGoneAtItsEnd) {
    for (const char* move : {"slide", "axes"}) {
        SCOPED_TRACE(move);
        Play p(levelText(std::string(R"(, "move": ")") + move + "\""));
        ASSERT_EQ(p.built.dummies.trains.size(), 1u);
        p.dummyId = p.built.dummies.trains[0].train->id();
        ns::GameObject* train = p.dummy();
        ASSERT_NE(train, nullptr);
        const ns::Vec3 standing = train->transform().position();
        EXPECT_FALSE(train->activeInHierarchy()) << "out of sight before the activator";

        // Nearly up to the activator at 500 m: the dummy has not moved.
        for (int f = 0; f < 60 * 200 && p.loco().z < 480.f; ++f)
            p.drive(1800.f, 40.f);
        ASSERT_GT(p.loco().z, 480.f);
        EXPECT_FALSE(train->activeInHierarchy());
        EXPECT_EQ(train->transform().position(), standing);

        // At the activator 400 m before its point it is shown and starts, as the player's engine enters.
        for (int f = 0; f < 60 * 20 && !train->activeInHierarchy(); ++f)
            p.drive(1800.f, 40.f);
        ASSERT_TRUE(train->activeInHierarchy());
        EXPECT_NEAR(p.loco().z, 490.f, 10.f);

        // Coming on at 60 units (12 m/s), 6 m to the left.
        float minGap = 1e9f, sideWhenAbreast = 0.f;
        float zAt = 0.f, tAt = -1.f, t = 0.f;
        for (int f = 0; f < 60 * 120; ++f) {
            p.drive(1800.f, 40.f);
            if (!p.dummy()) break;
            t += kFrame;
            ASSERT_TRUE(drawn(*train));
            const ns::Vec3 d = train->transform().position();
            if (tAt < 0.f && t > 2.f) zAt = d.z, tAt = t;
            const float gap = std::fabs(d.z - p.loco().z);
            if (gap < minGap) minGap = gap, sideWhenAbreast = d.x - p.loco().x;
            if (tAt > 0.f && t > tAt + 5.f && t < tAt + 5.f + kFrame * 1.5f) {
                EXPECT_NEAR((zAt - d.z) / (t - tAt), 12.f, 0.2f) << "its speed";
            }
        }
        EXPECT_EQ(p.dummy(), nullptr) << "gone at the end of its line";
        EXPECT_LT(minGap, 5.f) << "it passed the player's train";
        EXPECT_NEAR(sideWhenAbreast, -6.f, 0.2f) << "on the neighbouring line to the left";
        EXPECT_EQ(p.ctrl().State, ns::Gamestate::Active) << "it never met the player's train";

        // On to the station: the level completes.
        for (int f = 0; f < 60 * 300 && p.ctrl().StationsReached == 0; ++f)
            p.drive(1800.f, 40.f);
        EXPECT_EQ(p.ctrl().State, ns::Gamestate::LevelCompleted);
    }
}

// In sight from the start, the slider waits for the activator where it stands; one moved along the axes
// runs from the start.
TEST(DummyTrainPlay, InSightFromTheStartTheSliderWaitsAndTheAxesMoverRuns) {
    for (const char* move : {"slide", "axes"}) {
        SCOPED_TRACE(move);
        Play p(levelText(std::string(R"(, "hidden": false, "move": ")") + move + "\""));
        auto& x = p.built.dummies.trains.at(0);
        ns::GameObject* train = x.train;
        EXPECT_TRUE(train->activeInHierarchy());
        EXPECT_TRUE(drawn(*train));
        const float z0 = train->transform().position().z;
        for (int f = 0; f < 60 * 5; ++f)
            p.engine.frame(kFrame);
        if (std::string(move) == "slide") {
            EXPECT_NE(x.activator, nullptr);
            EXPECT_FLOAT_EQ(train->transform().position().z, z0) << "waits for the player's train";
        } else {
            EXPECT_EQ(x.activator, nullptr);
            EXPECT_NEAR(z0 - train->transform().position().z, 60.f, 1.f) << "5 s at 12 m/s";
        }
    }
}
