// The whole loop a player lives in, played by the autopilots: the start-up scene, the menu, the tutorial,
// its result, the garage, the map, the loading screen, the next level, and so on. The store the run leaves
// is read back with SQLite directly, the star list decoded here from its Base64 bytes.
#include "NextstopProcess.h"
#include "app/Autopilot.h"
#include "app/FrontEndPilot.h"
#include "app/HeadlessRunner.h"
#include "app/SceneList.h"
#include "frontend/LevelComplete.h"
#include "level/LevelTables.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "scenes/frontend/TrainSelectionBuilder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using nstest::runNextstop;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

struct Stored {
    int kind = -1; // 0 integer, 1 text
    std::string text;
    std::int64_t number = 0;
};

std::map<std::string, Stored> readStore(const std::filesystem::path& file) {
    std::map<std::string, Stored> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        Stored s;
        s.kind = sqlite3_column_int(st, 1);
        if (s.kind == 0)
            s.number = sqlite3_column_int64(st, 2);
        else
            s.text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = s;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Standard Base64 to bytes, then the integer list: a tag byte 1, then 4 bytes per entry, least significant
// first.
std::vector<std::int32_t> decodeStars(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> bytes;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const auto v = alphabet.find(c);
        if (v == std::string::npos) return {};
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
        }
    }
    if (bytes.empty() || bytes[0] != 1 || (bytes.size() - 1) % 4 != 0) return {};
    std::vector<std::int32_t> out;
    for (std::size_t i = 1; i + 3 < bytes.size(); i += 4)
        out.push_back(static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                                static_cast<std::uint32_t>(bytes[i + 3]) << 24));
    return out;
}

std::filesystem::path freshStore(const std::string& name) {
    // The process id keeps runs of this test in other checkouts on the same machine off this file.
    const auto p =
        std::filesystem::temp_directory_path() / ("nextstop-chain-" + name + "-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(p.string() + suffix);
    return p;
}

} // namespace

TEST(FrontEndChain, FromAnEmptyStoreThroughTheTutorialAndTwoLevelsToTheThird) {
    const auto store = freshStore("empty");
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
    EXPECT_EQ(keys.at("TotalMoney").number, 100 + paid);
    EXPECT_EQ(r.intField("coins"), 100 + paid) << r.lastLine();
    EXPECT_EQ(r.intField("unlocked"), 3) << r.lastLine();
    std::filesystem::remove(store);
}

TEST(FrontEndChain, BuyingTheCheapestAffordableLocomotiveOnceAndDrivingLevelOneWithIt) {
    const int price = ns::TrainSelectionBuilder::kPrices[1];
    const auto store = freshStore("buy");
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
    EXPECT_EQ(keys.at("TotalMoney").number, 700);
    std::filesystem::remove(store);
}

// The keyboard alone: no pointer input in this game at all. Every screen's button is pressed by its key.
TEST(FrontEndChain, TheKeyboardAloneGoesFromTheMenuThroughALevelAndBackToTheMap) {
    ns::Engine::Options eo;
    eo.realtime = ns::Time::Realtime::Frames;
    eo.seed = 7;
    ns::Engine engine(eo);
    engine.addSystem<ns::KeyInput>();
    auto& front = engine.addSystem<ns::app::FrontEndPilot>(ns::app::FrontEndPilot::Input::Keys, false);
    auto& driver =
        engine.addSystem<ns::app::Autopilot>(kLevels, ns::app::Autopilot::Mistakes{}, ns::app::Autopilot::Input::Keys);
    ns::PrefsSystem::of(engine).setString("IsgameStarted", "true");
    ns::PrefsSystem::of(engine).setInt("LevelsUnlocked", 1);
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
