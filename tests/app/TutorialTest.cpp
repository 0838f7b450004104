// The tutorial played by the autopilot in-process, as a new player would meet it (no "IsgameStarted" yet).
// Every prompt is watched frame by frame: when it first comes up, how often, whether it froze the game while
// it was up, and that the game ran again once the autopilot closed it with its own button.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "scenes/level/LevelScenes.h"
#include "trackside/Signal.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

ns::GameObject* descendant(ns::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        if (ns::GameObject* g = descendant(root.transform().child(i).gameObject(), name)) return g;
    return nullptr;
}

struct Watch {
    Watch(const char* n, bool f = false) : name(n), freezes(f) {}
    std::string name;
    bool freezes = false;
    ns::ObjectId id;
    bool was = false;
    int shows = 0;
    long firstFrame = -1;
    bool ranWhileShown = false;
};

} // namespace

TEST(Tutorial, TheAutopilotMeetsEveryPromptOnceInOrderClosesEachAndEndsWithThreeStars) {
    ns::Engine::Options eo;
    eo.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(eo);
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    setup.pilot = ns::app::GameSetup::Pilot{};
    // An empty store: the game has never been started.
    auto& pilot = *ns::app::GameSetup::install(engine, setup).autopilot;
    ASSERT_GE(ns::LevelScenes::registerLevels(engine, kLevels), 1);
    std::vector<std::string> requests;
    for (const char* end : {"LevelComplete", "LevelFail"})
        engine.scenes().add(end, [](ns::Engine& e) { e.createObject("Result"); });
    engine.scenes().onLoadRequested([&](const std::string& scene) { requests.push_back(scene); });
    ASSERT_TRUE(engine.scenes().loadSceneNow("Level0"));
    requests.clear();

    // In the order the tutorial teaches them.
    std::vector<Watch> watches = {
        {"DoorHelp1"},       {"DoorHelp2"},    {"AccelHelp"},      {"SwipeHelp"},
        {"CameraHelp"},      {"Page1", true},  {"Page2", true},    {"Page3", true},
        {"BrakeHelp", true}, {"HornXP", true}, {"TurnHelp", true}, {"SignalHelpr", true},
    };
    ns::GameObject* canvas = engine.find("HUDCanvas");
    ASSERT_NE(canvas, nullptr);
    for (Watch& w : watches) {
        ns::GameObject* o = descendant(*canvas, w.name);
        ASSERT_NE(o, nullptr) << w.name;
        w.id = o->id();
    }

    // The signal: red while another train crosses, the player's train held back before it, then green.
    ns::Signal* signal = engine.findObjectOfType<ns::Signal>(true);
    ASSERT_NE(signal, nullptr);
    bool heldAtRed = false, greenAfterRed = false;

    long frame = 0;
    bool frozenLast = false;
    int freezesEnded = 0;
    while (requests.empty() && frame < 60L * 600) {
        pilot.act();
        engine.frame(1.f / 60.f);
        ++frame;
        const bool frozen = engine.time().timeScale() == 0.f;
        freezesEnded += frozenLast && !frozen;
        frozenLast = frozen;
        if (ns::TrainController* c = ns::TrainController::instance.get(); c && c->Scon && signal) {
            if (signal->showsStop() && c->Scon->CurSpeed < 10.f && !c->inAction && c->TrainStarted) heldAtRed = true;
            if (heldAtRed && !signal->showsStop()) greenAfterRed = true;
        }
        for (Watch& w : watches) {
            ns::GameObject* o = engine.resolve(w.id);
            const bool shown = o && o->activeInHierarchy();
            if (shown && !w.was) {
                ++w.shows;
                if (w.firstFrame < 0) w.firstFrame = frame;
            }
            if (shown && w.freezes && !frozen) w.ranWhileShown = true;
            w.was = shown;
        }
    }
    ASSERT_EQ(requests, std::vector<std::string>{"LevelComplete"}) << "after " << frame << " frames";
    const ns::LevelResult result = ns::TrainController::levelResult();
    EXPECT_EQ(result.CurLevel, 0);
    EXPECT_EQ(result.LevelStars, 3);
    EXPECT_GT(result.TotalXP, 0) << "the horn at the crossing pays";
    EXPECT_GT(result.timeLeft, 0.f);
    EXPECT_TRUE(heldAtRed) << "the train never slowed for the red signal";
    EXPECT_TRUE(greenAfterRed);

    for (std::size_t i = 0; i < watches.size(); ++i) {
        const Watch& w = watches[i];
        // "Slide the throttle up" does not come when the throttle is up already.
        if (w.name == "AccelHelp" && w.shows == 0) continue;
        EXPECT_EQ(w.shows, 1) << w.name;
        EXPECT_FALSE(w.ranWhileShown) << w.name << " let the game run while it was up";
        if (i > 0) {
            EXPECT_GT(w.firstFrame, watches[i - 1].firstFrame) << w.name << " came before " << watches[i - 1].name;
        }
    }
    // One freeze per freezing prompt (the multi-page help's three pages are one), each ended by its own
    // button: the game ran on after each.
    EXPECT_EQ(freezesEnded, 5);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}
