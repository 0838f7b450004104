// The seven-day reward panel over the menu, played through its claim button on one store.
#include "RewardRig.h"
#include "platform/ui/Image.h"
#include "rewards/DailyRewardNew1.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

using std::chrono::hours;
using test::RewardRig;

// Each test gets a new rig with the reward panel alone. day() reads the stored reward day, which
// runs from 1 to 7, while kRewardCoins and daytex are indexed from 0.
struct RewardFixture : ::testing::Test {
    RewardRig r{RewardRig::RewardOnly};
    GameObject* panel() const { return &r.reward.script->gameObject(); }
    bool panelShown() const { return r.shown(panel()); }
    int day() const { return r.store.getInt(DailyRewardNew1::kRewardDayKey); }
    void claim() {
        r.tap(*r.reward.claim);
        // Long enough for the panel to close after the tap, which panelShown() relies on.
        r.run(2.5f);
    }
};

TEST_F(RewardFixture, ADayAdvancesAfterTwentyFourHoursAndStartsOverAfterAGap) {
    r.openAt(2027, 1, 10);
    EXPECT_EQ(day(), 1);
    EXPECT_TRUE(panelShown());
    // Taken after the opening, since here the claim tap pays, not the opening.
    const int start = r.coins();
    claim();
    EXPECT_EQ(r.coins() - start, RewardPanels::kRewardCoins[0]);
    EXPECT_FALSE(panelShown());

    r.later(hours(23));
    EXPECT_FALSE(panelShown()) << "claimed today";
    // The waits add up: 23 h left day 1 in force, and one hour more completes the 24.
    r.later(hours(1)); // 24 h after the day began
    EXPECT_EQ(day(), 2);
    EXPECT_TRUE(panelShown());
    EXPECT_FLOAT_EQ(r.reward.script->daytex[1]->color.a, 1.f);
    claim();
    EXPECT_EQ(r.coins() - start, RewardPanels::kRewardCoins[0] + RewardPanels::kRewardCoins[1]);

    // Counted from the start of day 2, this is two full days and an hour, so day 3 was missed and
    // the calendar returns to day 1.
    r.later(hours(49));
    EXPECT_EQ(day(), 1);
}

TEST_F(RewardFixture, DaySevenIsFollowedByDayOneAndASecondTapPaysNothing) {
    r.openAt(2027, 2, 1);
    for (int d = 1; d <= 7; ++d) {
        ASSERT_EQ(day(), d);
        claim();
        r.later(hours(24));
    }
    EXPECT_EQ(day(), 1);
    const int before = r.coins();
    // Two taps with no wait between them: the first pays and the second must find the day already
    // claimed.
    r.tap(*r.reward.claim);
    r.tap(*r.reward.claim);
    EXPECT_EQ(r.coins() - before, RewardPanels::kRewardCoins[0]);
    r.later(hours(2)); // the same day, reopened: already claimed
    r.tap(*r.reward.claim);
    EXPECT_EQ(r.coins() - before, RewardPanels::kRewardCoins[0]);
}

TEST_F(RewardFixture, DatesAreStoredInUtcAndNonsenseSetsTheCalendarUpAgain) {
    r.openAt(2027, 3, 27, 23);
    EXPECT_EQ(r.store.getString("PlayDate"), "2027-03-27T23:00:00Z");
    claim();
    // Among these are a date in another format, one far in the future and one with month 13.
    for (const char* bad : {"27/03/2027 23:00:00", "", "2099-01-01T00:00:00Z", "2027-13-01T00:00:00Z"}) {
        SCOPED_TRACE(bad);
        r.store.setString("PlayDate", bad);
        const int before = r.coins();
        r.later(hours(1));
        EXPECT_EQ(day(), 1);
        // The calendar restarts at day 1 but already marked as claimed, which is why the tap below
        // pays nothing.
        EXPECT_EQ(r.store.getInt("RewardClaimed"), 1) << "nothing is paid for a damaged calendar";
        r.tap(*r.reward.claim);
        EXPECT_EQ(r.coins(), before);
    }
}

TEST(DailyRewardNew1, KeepsItsOwnKeyApartFromTheBonusAnchor) {
    RewardRig r{RewardRig::Both};
    r.store.setInt("Dailyy7", 1);
    r.store.setInt("TotalDays", 4); // a reward day kept under the old shared key
    r.store.setString("PlayDate", "2027-04-01T08:00:00Z");
    r.openAt(2027, 4, 2, 9);
    // From 08:00 on 1 April to 09:00 on the 2nd is 25 hours, so the old day 4 moves on to 5 under
    // the new key.
    EXPECT_EQ(r.store.getInt(DailyRewardNew1::kRewardDayKey), 5);
    // The bonus calendar, opened in the same menu, anchors on its own day of month.
    EXPECT_EQ(r.store.getInt("TotalDays"), 2);
}

} // namespace
} // namespace ns
