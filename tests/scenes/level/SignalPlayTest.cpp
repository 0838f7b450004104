// Signals and AI trains in play: a small level built from its file, the player's train driven through the
// level controller with real physics, headless.
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelLoader.h"
#include "trackside/FineTrigger.h"
#include "trackside/Signal.h"
#include "train/TrainSelfControll.h"
#include "train/TurnManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using ns::Engine;
using ns::LevelData;

namespace {

constexpr float kFrame = 1.f / 60.f;

// 700 m of main line to a junction: its left branch goes on 900 m to the one station, its right one is a
// dead siding. A signal at 450 m guards a line crossing 40 m beyond it; the AI train on it starts 600 m away.
std::string levelText(const std::string& signal) {
    return R"({"level": 3,
  "track": [{"type": "straight", "length": 700},
            {"type": "junction", "id": "yard", "correct": "left", "default": "left", "indicator": 0,
             "left": [{"type": "straight", "length": 900}],
             "right": [{"type": "curve", "radius": 300, "angle": 15, "turn": "right"},
                       {"type": "straight", "length": 250}]}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "branch": "yard.left", "distance": 1500}],
  "signals": [)" +
           signal + "]}";
}

const char* kSignal = R"({"distance": 450, "activator": 250, "train": {"crossAt": 40, "start": 600, "speed": 50}})";

struct Play {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    LevelData data;
    ns::LevelBuilder::Result built;
    std::vector<std::string> requests;
    std::vector<int> route;

    explicit Play(const std::string& text) : data(ns::LevelLoader::parse(text, "Test.json")) {
        engine.scenes().add("Level3", [this](Engine& e) { built = ns::LevelBuilder::build(e, data); });
        for (const char* other : {"LevelFail", "LevelComplete"})
            engine.scenes().add(other, [](Engine& e) { e.createObject("Screen"); });
        engine.scenes().onLoadRequested([this](const std::string& n) { requests.push_back(n); });
        engine.scenes().loadSceneNow("Level3");
        engine.frame(kFrame);
        requests.clear();
        route = data.geometry->route(data.correctChoices());
    }
    ns::TrainController& ctrl() { return *ns::TrainController::instance; }
    // Of the locomotive body's centre.
    float along() {
        return data.geometry->offset(route, ctrl().Scon->engineRb->gameObject().transform().position()).distance;
    }
    float speed() { return ctrl().Scon->CurSpeed; }
    void throttle(float v) {
        ctrl().AccelSlider.get()->getComponent<ns::Slider>()->setValue(v);
        ctrl().Accel = v;
    }
    void frame() { engine.frame(kFrame); }
    // Drives toward a stop with the front at `stopAt`, at most `top` units, until `done` or `seconds` pass.
    bool driveTo(float stopAt, float top, const std::function<bool()>& done, float seconds = 300.f) {
        for (int f = 0; f < int(seconds / kFrame); ++f) {
            if (done()) return true;
            const float left = stopAt - along();
            const float want = std::min(top, std::sqrt(std::max(0.f, left)) * 2.5f);
            if (speed() > want + 3.f)
                ctrl().HaltBreak();
            else
                throttle(speed() < want ? 1.f : 0.f);
            frame();
        }
        return done();
    }
    bool wait(float seconds, const std::function<bool()>& done) {
        for (int f = 0; f < int(seconds / kFrame); ++f) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    ns::GameObject* aiTrain() { return engine.resolve(built.signals.interlocks.at(0).train.root->id()); }
    float aiSpeed() {
        auto* t = aiTrain();
        if (!t) return -1.f;
        return t->transform().child(0).gameObject().getComponent<ns::Rigidbody>()->velocity().magnitude();
    }
};

bool failRequested(const Play& p) {
    return std::find(p.requests.begin(), p.requests.end(), "LevelFail") != p.requests.end();
}

// Real (unscaled) seconds from the moment the level fails to the fail screen's request.
float realSecondsToFailScreen(Play& p) {
    int frames = 0;
    while (!failRequested(p) && frames < 60 * 20) {
        p.frame();
        ++frames;
    }
    return float(frames) * kFrame;
}

TEST(SignalPlay, RunningTheRedSignalCostsOneHundredOnce) {
    Play p(levelText(kSignal));
    auto* signal = p.engine.find("Signal 1")->getComponent<ns::Signal>();
    ns::GameObject* fine = p.built.signals.interlocks.at(0).fine;
    ASSERT_NE(fine, nullptr);
    // Up to the signal at speed: it has turned red by then, its fine zone armed.
    ASSERT_TRUE(p.driveTo(
        600.f, 35.f, [&] { return p.along() > 435.f; }, 120.f));
    EXPECT_TRUE(signal->showsStop());
    EXPECT_TRUE(fine->activeSelf());
    const int before = p.ctrl().TotalXP;
    // Through it, stopping short of the crossing.
    ASSERT_TRUE(p.driveTo(
        470.f, 35.f, [&] { return p.along() > 465.f && p.speed() < 0.5f; }, 60.f));
    EXPECT_EQ(p.ctrl().TotalXP, std::max(0, before - 100));
    EXPECT_TRUE(p.engine.log().contains("SignalCrossed"));
    EXPECT_EQ(fine->getComponent<ns::FineTrigger>(), nullptr);
    // The AI train crosses in front, the signal clears; nothing more is charged.
    ASSERT_TRUE(p.wait(150.f, [&] { return !signal->showsStop(); }));
    EXPECT_FALSE(fine->activeSelf());
    EXPECT_EQ(p.engine.log().count("SignalCrossed"), 1u);
    EXPECT_EQ(p.ctrl().State, ns::Gamestate::Active);
}

TEST(SignalPlay, WaitingAtTheRedSignalForTheCrossingTrainLetsTheLevelComplete) {
    Play p(levelText(kSignal));
    auto* signal = p.engine.find("Signal 1")->getComponent<ns::Signal>();
    ASSERT_TRUE(p.driveTo(432.f, 35.f, [&] { return signal->showsStop() && p.along() > 425.f && p.speed() < 0.5f; }));
    EXPECT_FALSE(p.engine.log().contains("Crossed")) << "stopped before the AI train passed";
    ASSERT_TRUE(p.wait(150.f, [&] { return !signal->showsStop(); }));
    EXPECT_EQ(p.engine.log().count("Crossed"), 1u);
    EXPECT_FALSE(p.engine.log().contains("SignalCrossed"));
    // Green: on to the station, creeping in below 10.
    ASSERT_TRUE(p.driveTo(1500.f, 40.f, [&] { return p.ctrl().StationsReached == 1; }));
    EXPECT_EQ(p.ctrl().State, ns::Gamestate::LevelCompleted);
    EXPECT_EQ(p.ctrl().TotalXP, 0) << "no fine";
    p.wait(6.f, [&] { return !p.requests.empty(); });
    EXPECT_EQ(p.requests, std::vector<std::string>{"LevelComplete"});
}

TEST(SignalPlay, StandingOnTheCrossingTheAITrainHitsAndTheLevelFailsTwoRealSecondsLater) {
    Play p(levelText(kSignal));
    // The locomotive stands across the AI line at 490 m.
    ASSERT_TRUE(p.driveTo(490.f, 35.f, [&] { return p.along() > 486.f && p.speed() < 0.5f; }));
    ASSERT_TRUE(p.wait(150.f, [&] { return p.ctrl().State == ns::Gamestate::LevelFailed; }));
    EXPECT_EQ(p.ctrl().failTyepe, ns::FailType::Crashed);
    EXPECT_FLOAT_EQ(p.engine.time().timeScale(), 0.5f);
    EXPECT_NEAR(realSecondsToFailScreen(p), 2.f, 0.05f);
}

TEST(SignalPlay, TheBarricadeAtTheDeadSidingsEndFailsFiveRealSecondsLater) {
    // The signal stands on the journey's branch; the siding is clear.
    Play p(levelText(R"({"branch": "yard.left", "distance": 1100, "train": {"start": 600}})"));
    ASSERT_EQ(p.built.signals.barricades.size(), 1u);
    p.ctrl().turnLeft(false);
    std::vector<bool> siding = p.data.correctChoices();
    siding.flip();
    p.route = p.data.geometry->route(siding);
    ASSERT_TRUE(p.driveTo(5000.f, 35.f, [&] { return p.ctrl().State == ns::Gamestate::LevelFailed; }));
    EXPECT_EQ(p.ctrl().failTyepe, ns::FailType::Crashed);
    EXPECT_NEAR(p.along(), p.data.geometry->length(p.route) - 40.f, 15.f);
    EXPECT_FLOAT_EQ(p.engine.time().timeScale(), 0.2f);
    EXPECT_NEAR(realSecondsToFailScreen(p), 5.f, 0.05f);
    EXPECT_EQ(p.requests, std::vector<std::string>{"LevelFail"}) << "no ground contact before";
}

// Signals without a post, without gate or fine zone, with an AI train in sight from the start, with a second
// AI train and points to set: each plays through without a crash or a wait that never ends.
TEST(SignalPlay, EveryOptionalPartMayBeLeftOut) {
    for (const char* entry :
         {R"({"distance": 450, "activator": 250, "post": false, "train": {"start": 300}})",
          R"({"distance": 450, "activator": 250, "gate": false, "fine": 0, "train": {"start": 300, "hidden": false}})",
          R"({"distance": 450, "activator": 250, "train": {"start": 300, "coaches": 0},
              "second": {"crossAt": 60, "angle": 0, "offset": -6, "start": 200, "hidden": false},
              "points": {"junction": "yard", "branch": "right"}})"}) {
        SCOPED_TRACE(entry);
        Play p(levelText(entry));
        const auto& x = p.built.signals.interlocks.at(0);
        ns::ObjectId train = x.train.root->id();
        ASSERT_TRUE(p.driveTo(430.f, 35.f, [&] { return p.along() > 420.f && p.speed() < 0.5f; }));
        EXPECT_TRUE(p.wait(150.f, [&] { return p.engine.resolve(train) == nullptr; })) << "the AI train ran its line";
        EXPECT_EQ(p.ctrl().State, ns::Gamestate::Active);
        if (x.second.root) {
            ns::ObjectId second = x.second.root->id();
            EXPECT_TRUE(p.wait(150.f, [&] { return p.engine.resolve(second) == nullptr; })) << "the second one too";
            // The points now lie toward the siding.
            const auto* junction = p.built.track.junctions.at(0);
            EXPECT_FALSE(junction->LeftTrack->gameObject().getComponentInChildren<ns::Collider>()->enabled());
        }
        p.driveTo(
            700.f, 35.f, [] { return false; }, 20.f);
        EXPECT_EQ(p.ctrl().State, ns::Gamestate::Active);
        EXPECT_TRUE(p.requests.empty());
    }
}

} // namespace
