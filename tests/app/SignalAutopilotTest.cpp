// The autopilot before signals, in-process on the shipped levels: it comes to rest short of every red
// signal, waits there until the other train has crossed, and goes on when it clears.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/SignalBuilder.h"
#include "trackside/Signal.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

// The count for "Crossed" takes in "SignalCrossed" entries too, so those are taken off: 3 matches
// with 1 "SignalCrossed" leave 2.
std::size_t crossings(ns::Engine& e) {
    return e.log().count("Crossed") - e.log().count("SignalCrossed");
}

} // namespace

// Each level gets its own engine and preferences file. The level data is also loaded directly,
// because its signal list sets how many waits and crossings to expect. The loop lets the autopilot
// act before each 1/60 s frame, then samples the train and signals; the log and result are checked
// after it ends.
TEST(AutopilotSignals, WaitsAtEachRedSignalUntilTheOtherTrainHasCrossed) {
    for (const int n : {3, 4}) {
        SCOPED_TRACE(n);
        ns::Engine::Options options;
        options.realtime = ns::Time::Realtime::Frames;
        ns::Engine engine(options);
        // Level number and process id keep the two rounds and parallel runs from sharing a file;
        // removing it first drops leftovers from an earlier process with the same id.
        const auto prefs = std::filesystem::temp_directory_path() / ("nextstop-signals-" + std::to_string(n) + "-" +
                                                                     std::to_string(::getpid()) + ".db");
        std::filesystem::remove(prefs);
        ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
        setup.pilot = ns::app::GameSetup::Pilot{};
        setup.prefsFile = prefs;
        setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", 2}};
        auto& autopilot = *ns::app::GameSetup::install(engine, setup).autopilot;
        ns::app::registerGameScenes(engine);
        std::string requested;
        // Keeps only the first request until cleared, so a later one cannot replace the level's
        // outcome.
        auto seen = [&](const std::string& s) {
            if (requested.empty()) requested = s;
        };
        engine.scenes().onLoadRequested(seen);
        engine.scenes().onUnknownSceneRequested(seen);
        const ns::LevelData level = ns::LevelLoader::load(kLevels / ("Level" + std::to_string(n) + ".json"));
        engine.scenes().loadScene("Level" + std::to_string(n));
        engine.frame(1.f / 60.f);
        // Anything recorded while the level loaded would end the loop below before its first step.
        requested.clear();

        std::vector<bool> waited(level.signals.size(), false);
        // The time limit, at most about 90,000 frames, stops a stuck train from hanging the test;
        // requested then stays empty and the LevelComplete check fails.
        while (requested.empty() && engine.time().time() < 1500.0) {
            autopilot.act();
            engine.frame(1.f / 60.f);
            // Fetched anew each frame, since the controller may be missing.
            ns::TrainController* c = ns::TrainController::instance;
            if (!c || !c->Scon) continue;
            for (std::size_t i = 0; i < level.signals.size(); ++i) {
                ns::GameObject* post = engine.find(ns::SignalBuilder::postName(i));
                const auto* signal = post ? post->getComponent<ns::Signal>() : nullptr;
                // The flag is never reset, so one matching frame is enough.
                if (signal && signal->showsStop() && c->Scon->CurSpeed < 0.5f && !c->inAction) waited[i] = true;
            }
        }
        EXPECT_EQ(requested, "LevelComplete");
        for (std::size_t i = 0; i < waited.size(); ++i)
            EXPECT_TRUE(waited[i]) << "stood at red signal " << i + 1;
        EXPECT_EQ(crossings(engine), level.signals.size()) << "each AI train crossed once";
        EXPECT_FALSE(engine.log().contains("SignalCrossed")) << "never ran a red signal";
        EXPECT_EQ(ns::TrainController::levelResult().LevelStars, 3);
        std::filesystem::remove(prefs);
    }
}
