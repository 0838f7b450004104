// The whole loop a player lives in, played by the autopilots: the start-up scene, the menu, the tutorial,
// its result, the garage, the map, the loading screen, the next level, and so on. The store the run leaves
// is read back with SQLite directly, the star list decoded here from its Base64 bytes.
#include "NextstopProcess.h"
#include "StoreFile.h"
#include "app/Autopilot.h"
#include "app/FrontEndPilot.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/SceneList.h"
#include "frontend/LevelComplete.h"
#include "frontend/LevelSelection.h"
#include "level/LevelTables.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "rewards/DailyBonusScript.h"
#include "scenes/frontend/RewardPanels.h"
#include "scenes/frontend/TrainSelectionBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>


using nstest::decodeStars;
using nstest::freshStore;
using nstest::readStore;
using nstest::runNextstop;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

} // namespace

TEST(FrontEndChain, FromAnEmptyStoreThroughTheTutorialAndTwoLevelsToTheThird) {
    const auto store = freshStore("chain-empty");
    auto r = runNextstop("--headless --autopilot --prefs " + store.string() + " --seed 7 --until Level3");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.field("scene"), "Level3") << r.lastLine();

    const auto keys = readStore(store);
    ASSERT_TRUE(keys.count("IsgameStarted")) << r.out;
    EXPECT_EQ(keys.at("IsgameStarted").text, "true");
    EXPECT_EQ(keys.at("LevelsUnlocked").number, 3);
    EXPECT_EQ(keys.at("TrainStatus1").number, 1);
    EXPECT_EQ(keys.at("SelTrain").number, 1);
    const std::vector<std::int32_t> stars = decodeStars(keys.at("StarsSaved").text);
    ASSERT_EQ(stars.size(), 50u);
    EXPECT_EQ(stars[0], 3);
    EXPECT_EQ(stars[1], 3);
    for (std::size_t i = 2; i < stars.size(); ++i)
        EXPECT_EQ(stars[i], 0) << i;
    const ns::LevelTables tables = ns::LevelTables::load(kLevels / "tables.json");
    const int paid = ns::LevelComplete::scaledReward(tables.moneyOf(1), stars[0]) +
                     ns::LevelComplete::scaledReward(tables.moneyOf(2), stars[1]);
    // The menu also paid the day's bonus and reward, and the map a free gift each time its ten-minute clock
    // ran out, each claimed by the autopilot as a player would.
    const int daily = ns::DailyBonusScript::coinsForDay(1) + ns::RewardPanels::kRewardCoins[0];
    const std::int64_t gifts = keys.at("TotalMoney").number - (100 + paid + daily);
    EXPECT_EQ(gifts % ns::LevelSelection::kFreeGiftCoins, 0) << keys.at("TotalMoney").number;
    EXPECT_GE(gifts, 0);
    EXPECT_LE(gifts / ns::LevelSelection::kFreeGiftCoins, std::stod(r.field("game_seconds")) / 600.0);
    EXPECT_EQ(r.intField("coins"), keys.at("TotalMoney").number) << r.lastLine();
    EXPECT_EQ(r.intField("unlocked"), 3) << r.lastLine();
    std::filesystem::remove(store);
}

TEST(FrontEndChain, BuyingTheCheapestAffordableLocomotiveOnceAndDrivingLevelOneWithIt) {
    const int price = ns::TrainSelectionBuilder::kPrices[1];
    const auto store = freshStore("chain-buy");
    auto r = runNextstop("--headless --autopilot-buy --prefs " + store.string() +
                         " --pref IsgameStarted=true --pref LevelsUnlocked=1 --pref TotalMoney=" +
                         std::to_string(price + 700) + " --seed 7 --until LevelComplete,LevelFail");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.field("scene"), "LevelComplete") << r.lastLine();
    EXPECT_EQ(r.intField("level"), 1) << r.lastLine();
    const auto keys = readStore(store);
    EXPECT_EQ(keys.at("TrainStatus2").number, 1);
    EXPECT_EQ(keys.count("TrainStatus3"), 0u);
    EXPECT_EQ(keys.at("SelTrain").number, 2);
    // Paid once; the level's reward is paid by the result screen, which the run stopped before.
    EXPECT_EQ(keys.at("TotalMoney").number, 700 + ns::DailyBonusScript::coinsForDay(1) + ns::RewardPanels::kRewardCoins[0]);
    std::filesystem::remove(store);
}

// The keyboard alone: no pointer input in this game at all. Every screen's button is pressed by its key.
TEST(FrontEndChain, TheKeyboardAloneGoesFromTheMenuThroughALevelAndBackToTheMap) {
    ns::Engine::Options eo;
    eo.realtime = ns::Time::Realtime::Frames;
    eo.seed = 7;
    ns::Engine engine(eo);
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    setup.pilot = ns::app::GameSetup::Pilot{{}, true};
    setup.prefs = {{"IsgameStarted", std::string("true")}, {"LevelsUnlocked", 1}};
    const ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, setup);
    auto& front = *systems.frontEnd;
    auto& driver = *systems.autopilot;
    ns::app::registerGameScenes(engine);
    std::vector<std::string> loaded;
    engine.scenes().onSceneLoaded([&](const std::string& s) { loaded.push_back(s); });

    ns::app::Options o;
    o.headless = true;
    o.scene = "Menu";
    o.maxSeconds = 3000.0;
    // Back on the map after the level: stop when the map asks for the next level's loading screen.
    int maps = 0;
    engine.scenes().onSceneLoaded([&](const std::string& s) {
        if (s == "LevelSelection" && ++maps == 2) o.until = {"Loading"};
    });
    ns::app::HeadlessRunner runner(engine, o);
    runner.setBeforeFrame([&] {
        front.act();
        driver.act();
    });
    runner.run();
    const std::vector<std::string> want = {"Menu",          "TrainSelection", "LevelSelection", "Loading", "Level1",
                                           "LevelComplete", "TrainSelection", "LevelSelection", "Loading"};
    EXPECT_EQ(loaded, want);
    EXPECT_EQ(ns::PrefsSystem::of(engine).getInt("LevelsUnlocked"), 2);
    const auto& presses = front.presses();
    for (const char* want :
         {"Menu:PlayButton", "TrainSelection:ContinueButton", "LevelSelection:PlayButton", "LevelComplete:NextButton"})
        EXPECT_NE(std::find(presses.begin(), presses.end(), want), presses.end()) << want;
}
