// A long session in one process: 100 level loads, then 20 whole levels played by the autopilot, with the
// resident set measured as it goes. Memory that a load or a level leaves behind would make it climb; it
// must stay flat (within 5 %) once the first rounds have warmed the allocator and the level caches.
// Under the sanitizers (slow, and their quarantine holds freed memory on purpose) a shorter session runs
// the same way, 10 loads and a whole level, for their checks alone.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

TEST(Soak, HundredLoadsAndTwentyLevelsKeepTheResidentSetFlat) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("nextstop-soak-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(prefs);
    ns::Engine::Options options;
    options.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(options);
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    setup.pilot = ns::app::GameSetup::Pilot{};
    const ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, setup);
    auto& autopilot = *systems.autopilot;
    auto& store = *systems.prefs;
    ASSERT_TRUE(store.open(prefs));
    store.setString("IsgameStarted", "true");
    store.setInt("SelTrain", 1);
    ns::app::registerGameScenes(engine);
    std::string requested;
    auto seen = [&requested](const std::string& s) {
        if (requested.empty()) requested = s;
    };
    engine.scenes().onLoadRequested(seen);
    engine.scenes().onUnknownSceneRequested(seen);
    const int levels = 5;
    auto load = [&](int n) {
        ASSERT_TRUE(engine.scenes().loadSceneNow("Level" + std::to_string(n)));
        engine.frame(1.f / 60.f);
        requested.clear();
    };

    const int loads = kSanitized ? 10 : 100;
    const int plays = kSanitized ? 1 : 20;
    long loadsWarm = 0;
    for (int i = 0; i < loads; ++i) {
        load(1 + i % levels);
        engine.frame(1.f / 60.f);
        if (i == 2 * levels - 1) loadsWarm = residentKb(); // each level loaded twice
    }
    const long loadsEnd = residentKb();

    long levelsWarm = 0;
    int completed = 0;
    for (int i = 0; i < plays; ++i) {
        const int n = 1 + i % levels;
        load(n);
        const double end = engine.time().timeAsDouble() + 1500.0;
        while (requested.empty() && engine.time().timeAsDouble() < end) {
            autopilot.act();
            engine.frame(1.f / 60.f);
        }
        completed += requested == "LevelComplete";
        if (i == levels - 1) levelsWarm = residentKb(); // each level played once
    }
    const long levelsEnd = residentKb();
    std::printf("resident set: loads %ld kB after 10, %ld kB after %d; levels %ld kB after 5, %ld kB after %d "
                "(%d complete)\n",
                loadsWarm, loadsEnd, loads, levelsWarm, levelsEnd, plays, completed);
    EXPECT_EQ(completed, plays);
    if (kSanitized) return;
    EXPECT_LE(loadsEnd, loadsWarm * 105 / 100) << "level loads leave memory behind";
    EXPECT_LE(levelsEnd, levelsWarm * 105 / 100) << "whole levels leave memory behind";
    std::filesystem::remove(prefs);
}
