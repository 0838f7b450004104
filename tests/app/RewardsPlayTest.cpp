// The day's rewards and the ads as a player meets them: the real binary on one store file over days set with
// --clock, the autopilot claiming what the menu offers and closing the ads; the store read back with SQLite.
#include "NextstopProcess.h"
#include "StoreFile.h"
#include "ads/AdManager.h"
#include "rewards/DailyBonusScript.h"
#include "scenes/frontend/RewardPanels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


using nstest::freshStore;
using nstest::readStore;
using nstest::runNextstop;

namespace {

// One visit to the menu on a given day: the autopilot takes what is offered, then plays on to the garage.
std::int64_t visitMenu(const std::filesystem::path& store, const std::string& when) {
    // The balance is read only after the process has ended, since runNextstop waits for it. What
    // comes back is the whole balance, not the day's pay, so callers subtract the one before.
    auto r = runNextstop("--headless --autopilot --scene Menu --prefs " + store.string() +
                         " --pref IsgameStarted=true --clock " + when + " --until TrainSelection --max-seconds 60");
    EXPECT_EQ(r.field("scene"), "TrainSelection") << r.out;
    return readStore(store)["TotalMoney"].number;
}

// Days count from 1 and the table from 0, so reward(1) reads entry 0. Day 0 would wrap to a huge
// index in the cast.
int reward(int day) {
    return ns::RewardPanels::kRewardCoins[static_cast<std::size_t>(day - 1)];
}

} // namespace

// All five visits share one store and must run in date order, because each result depends on what
// the visit before it left there.
TEST(DailyRewardsPlay, TheBonusStreakOfAMonthAndTheRewardDaysThroughTheBinary) {
    const auto store = freshStore("rewards-month");
    // paid is what this visit alone adds, and streak is the CurrentDayCount expected after it.
    struct Visit {
        const char* when;
        int paid;
        int streak;
    };
    // Each paying visit adds two sums, the streak bonus (1000 on day one, 2000 on day two) and
    // that day's reward. Skipping the 12th puts both back to day one, so the visit on the 13th
    // pays the same as the first start.
    const Visit visits[] = {
        {"2027-01-10T09:00:00Z", 1000 + reward(1), 1}, // first start
        {"2027-01-10T15:00:00Z", 0, 1},                // again the same day: all claimed
        {"2027-01-11T09:00:00Z", 2000 + reward(2), 2},
        {"2027-01-13T09:00:00Z", 1000 + reward(1), 1}, // the 12th was missed
        {"2027-01-14T09:00:00Z", 2000 + reward(2), 2},
    };
    // Starting from 0 makes the first difference the full balance, so the fresh store must hold no
    // coins of its own.
    std::int64_t coins = 0;
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.when);
        const std::int64_t now = visitMenu(store, v.when);
        EXPECT_EQ(now - coins, v.paid);
        coins = now;
        const auto keys = readStore(store);
        EXPECT_EQ(keys.at("CurrentDayCount").number, v.streak);
        EXPECT_EQ(keys.at("TotalDays").number, 10);
        EXPECT_EQ(keys.at("CallTheDailyBonus").number, 0) << "claimed";
        EXPECT_EQ(keys.at("PlayDate").text.back(), 'Z') << "kept as UTC text";
    }
    std::filesystem::remove(store);
}

// The two visits are 24 hours apart across the turn. A streak that broke there would pay 1000 +
// reward(1) on the second one instead of 2000 + reward(2).
TEST(DailyRewardsPlay, TheStreakCarriesAcrossTheEndOfAMonthAndOfAYear) {
    for (const auto& [last, first] : {std::pair{"2027-01-31T20:00:00Z", "2027-02-01T20:00:00Z"},
                                      std::pair{"2027-12-31T20:00:00Z", "2028-01-01T20:00:00Z"}}) {
        SCOPED_TRACE(first);
        // A new store for each pair keeps the January visits out of the December case.
        const auto store = freshStore("rewards-turn");
        const std::int64_t before = visitMenu(store, last);
        const std::int64_t after = visitMenu(store, first);
        EXPECT_EQ(after - before, 2000 + reward(2));
        EXPECT_EQ(readStore(store).at("CurrentDayCount").number, 2);
        std::filesystem::remove(store);
    }
}

TEST(DailyRewardsPlay, NonsenseInTheCalendarKeysPaysNothingAndSetsItUpAgain) {
    const auto store = freshStore("rewards-nonsense");
    // This visit claims the rewards of 1 June and leaves a working calendar for the next run to
    // spoil.
    visitMenu(store, "2027-06-01T09:00:00Z");
    const std::int64_t before = readStore(store)["TotalMoney"].number;
    // The clock moves on one day, to a visit that would pay 2000 + reward(2) with an intact
    // streak. An unchanged balance therefore shows that the bad keys stopped the pay.
    auto r = runNextstop("--headless --autopilot --scene Menu --prefs " + store.string() +
                         " --pref IsgameStarted=true --pref CurrentDayCount=-3 --pref MonthNumber=13"
                         " --pref PlayDate=2099-01-01T00:00:00Z --clock 2027-06-02T09:00:00Z --until TrainSelection");
    // Neither text contains the other, so the two searches prove two separate messages.
    EXPECT_NE(r.out.find("setting the calendar up again"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("setting the reward calendar up again"), std::string::npos) << r.out;
    EXPECT_EQ(readStore(store)["TotalMoney"].number, before);
    std::filesystem::remove(store);
}

TEST(AdsPlay, AVideoWatchedInTheGaragePaysOnceAndTheAdsAreClosedOnTheWay) {
    const auto store = freshStore("rewards-video");
    // No scene is named here, so the run begins at the program's own start and has to pass the
    // menu and the garage to reach LevelSelection.
    auto r = runNextstop("--headless --autopilot-ads watch --prefs " + store.string() +
                         " --pref IsgameStarted=true --clock 2027-03-01T10:00:00Z --until LevelSelection"
                         " --max-seconds 120");
    ASSERT_EQ(r.field("scene"), "LevelSelection") << r.out;
    // On a fresh store the balance is the sum of three payments: the first day's bonus, its reward
    // and one video. A video paid twice would show as one kRewardCoins too many.
    EXPECT_EQ(readStore(store)["TotalMoney"].number, 1000 + reward(1) + ns::AdManager::kRewardCoins);

    // Through the loading screen and its interstitial into a level; with every load failing nothing shows.
    for (const char* serve : {"on", "fail", "off"}) {
        SCOPED_TRACE(serve);
        // These runs go on with the same store, an hour later on the same day. Only arrival in
        // Level1 is checked, so an ad left open or a failed load must not hold up the way there.
        auto level = runNextstop(std::string("--headless --autopilot --ads ") + serve + " --prefs " + store.string() +
                                 " --clock 2027-03-01T11:00:00Z --until Level1 --max-seconds 120");
        EXPECT_EQ(level.field("scene"), "Level1") << level.out;
    }
    std::filesystem::remove(store);
}

TEST(AdsPlay, TheAdsSwitchTakesOnlyItsFourWords) {
    // Neither call names a store or a scene to stop at, because the bad argument should end the
    // program with code 2 before any play.
    auto r = runNextstop("--headless --ads sometimes");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("--ads needs on, off, fail or slow"), std::string::npos) << r.out;
    // The text has the right shape but month 13 does not exist, so the values must be checked as
    // well as the format.
    auto c = runNextstop("--headless --clock 2027-13-01T00:00:00Z");
    EXPECT_EQ(c.exitCode, 2);
}
