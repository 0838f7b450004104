// The menu's daily bonus calendar, played through its panel's claim button on one store.
#include "RewardRig.h"
#include "platform/ui/Text.h"
#include "rewards/DailyBonusScript.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

using test::RewardRig;

// One opening of the menu and what must follow from it. The visits of a table run in order on one
// store, so each row depends on the rows before it.
struct Visit {
    int day;      // of January 2027
    bool claim;   // tap the claim button
    int paid;     // coins the visit pays
    bool panel;   // the bonus panel shows
    int previous; // "Previousvalue" after the visit
};

// The pay shows the streak: 1000 on the 10th, 2000 on the 11th, then 1000 again on the 13th
// because the 12th was missed. "Previousvalue" counts calendar days from the first start instead,
// so a missed day does not reset it: the 13th gives 13 - 10 + 1 = 4.
TEST(DailyBonusScript, PaysAGrowingStreakAndStartsAgainAfterAMissedDay) {
    RewardRig r;
    const Visit visits[] = {
        {10, true, 1000, true, 1},                            // first start
        {10, false, 0, false, 1},                             // again, after the claim: nothing
        {11, true, 2000, true, 2}, {13, true, 1000, true, 4}, // the 12th was missed
        {14, true, 2000, true, 5},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE("day " + std::to_string(v.day));
        // Read before the menu opens, because the opening itself pays; the claim tap adds no
        // coins.
        const int before = r.coins();
        r.openAt(2027, 1, v.day);
        EXPECT_EQ(r.coins() - before, v.paid);
        EXPECT_EQ(r.bonusShown(), v.panel);
        EXPECT_EQ(r.menuShown(), !v.panel);
        if (v.claim) {
            r.tap(*r.bonus.claim);
            // Gives the panel time to close and hand over to the menu before both are checked.
            r.run(2.f);
            EXPECT_FALSE(r.bonusShown());
            EXPECT_TRUE(r.menuShown());
        }
        EXPECT_EQ(r.store.getInt("Previousvalue"), v.previous);
        // The day of the month of the first start, which stays 10 even when the streak starts
        // again on the 13th.
        EXPECT_EQ(r.store.getInt("TotalDays"), 10);
    }
}

// Payment and claim are separate steps: the day's first opening pays, and the claim decides
// whether the panel comes back that day.
TEST(DailyBonusScript, AnUnclaimedPanelShowsAgainWithoutPayingAndAClaimIsKeptAtOnce) {
    RewardRig r;
    r.openAt(2027, 3, 5);
    ASSERT_EQ(r.coins(), 1000);
    r.openAt(2027, 3, 5, 11); // reopened before claiming
    EXPECT_EQ(r.coins(), 1000);
    EXPECT_TRUE(r.bonusShown());
    EXPECT_EQ(r.store.getInt("CurrentDayCount"), 1);

    r.tap(*r.bonus.claim);
    // No run() stands between the tap and the scene change, so the claim has to be stored by then.
    // Were it stored only as the panel closes, the opening at 12 would show the panel again.
    r.engine.scenes().loadSceneNow("Elsewhere"); // left before the panel closed
    r.frame();
    r.openAt(2027, 3, 5, 12);
    EXPECT_FALSE(r.bonusShown());
    r.openAt(2027, 3, 6);
    // 1000 for the 5th and 2000 for the 6th. The reopenings and the claim have added nothing.
    EXPECT_EQ(r.coins(), 3000);
    EXPECT_EQ(r.store.getInt("CurrentDayCount"), 2);
}

TEST(DailyBonusScript, TheStreakRunsOnAcrossMonthsAndYears) {
    struct Turn {
        int y1, m1, d1, y2, m2, d2;
    };
    // January and December both have 31 days, so d1 + 1 is the last day of the month and the
    // second date is the very next day. Each turn gets a new rig and so starts at day 1.
    for (const Turn t : {Turn{2027, 1, 30, 2027, 2, 1}, Turn{2027, 12, 30, 2028, 1, 1}}) {
        SCOPED_TRACE(std::to_string(t.m1) + " -> " + std::to_string(t.m2));
        RewardRig r;
        r.openAt(t.y1, t.m1, t.d1);
        r.tap(*r.bonus.claim);
        r.openAt(t.y1, t.m1, t.d1 + 1);
        r.tap(*r.bonus.claim);
        r.openAt(t.y2, t.m2, t.d2);
        EXPECT_TRUE(r.bonusShown());
        EXPECT_EQ(r.store.getInt("CurrentDayCount"), 3);
        EXPECT_EQ(r.coins(), 1000 + 2000 + 3000);
        r.tap(*r.bonus.claim);
        // From the 1st to the 3rd: the 2nd is missed, so the count falls from 3 to 1.
        r.openAt(t.y2, t.m2, t.d2 + 2); // a day missed in the new month
        EXPECT_EQ(r.store.getInt("CurrentDayCount"), 1);
    }
}

TEST(DailyBonusScript, LongStreaksPaySevenThousandAndCaptionTheirDay) {
    RewardRig r;
    // The streak starts on the 1st and is claimed daily, so the day of the month is also the
    // length of the streak.
    for (int day = 1; day <= 9; ++day) {
        const int before = r.coins();
        r.openAt(2027, 5, day);
        EXPECT_EQ(r.coins() - before, DailyBonusScript::coinsForDay(day));
        const std::string caption = r.bonus.script->DayText->text;
        // The caption stays at "Day 7" through the first seven days and then follows the streak:
        // "Day 8", "Day 9".
        EXPECT_EQ(caption, day <= 7 ? "Day 7" : "Day " + std::to_string(day));
        // The day's tile is drawn on top of the others; day 7 and later share tile 7.
        const RectTransform* tile = day <= 7
                                        ? std::array{r.bonus.script->Day1, r.bonus.script->Day2, r.bonus.script->Day3,
                                                     r.bonus.script->Day4, r.bonus.script->Day5, r.bonus.script->Day6,
                                                     r.bonus.script->Day7}[static_cast<std::size_t>(day - 1)]
                                        : r.bonus.script->Day7;
        // Siblings are drawn in order, so the last child lies on top; its index is childCount() -
        // 1.
        EXPECT_EQ(tile->transform().siblingIndex() + 1, tile->transform().parent()->childCount());
        // Day 6 has its own place for the claim button. TodayText counts from zero, so entry 5
        // belongs to day 6.
        if (day == 6) {
            EXPECT_TRUE(r.bonus.script->TodayText[5]->activeSelf());
            EXPECT_FALSE(r.bonus.script->TodayText[6]->activeSelf());
            const Vec2 at = r.bonus.claim->getComponent<RectTransform>()->anchoredPosition();
            EXPECT_EQ(at.x, DailyBonusScript::kDay6ClaimX);
            EXPECT_EQ(at.y, DailyBonusScript::kDay6ClaimY);
        }
        r.tap(*r.bonus.claim);
        const int row = day > 7 ? 7 : day;
        for (int mark = 1; mark <= 7; ++mark) {
            GameObject* m = std::array{r.bonus.script->Right1, r.bonus.script->Right2, r.bonus.script->Right3,
                                       r.bonus.script->Right4, r.bonus.script->Right5, r.bonus.script->Right6,
                                       r.bonus.script->Right7}[static_cast<std::size_t>(mark - 1)];
            // After the claim just the current tile's mark is on, and those of earlier days are
            // off. Days 8 and 9 use mark 7.
            EXPECT_EQ(m->activeSelf(), mark == row) << "day " << day << " mark " << mark;
        }
    }
}

TEST(DailyBonusScript, DamagedKeysSetTheCalendarUpAgainAndPayNothing) {
    struct Damage {
        const char* key;
        int value;
    };
    // Each case spoils one key: a negative count, a month past 12, an anchor far ahead of the 2027
    // clock, a day no month has.
    for (const Damage d : {Damage{"CurrentDayCount", -4}, Damage{"MonthNumber", 13},
                           Damage{"BonusAnchorDay", 47000 /* in 2098 */}, Damage{"TotalDays", 40}}) {
        SCOPED_TRACE(d.key);
        RewardRig r;
        r.openAt(2027, 6, 1);
        r.tap(*r.bonus.claim);
        // Written after a good, claimed day, so this key alone is wrong when the menu next opens.
        r.store.setInt(d.key, d.value);
        const int before = r.coins();
        r.openAt(2027, 6, 2);
        EXPECT_EQ(r.coins(), before);
        EXPECT_FALSE(r.bonusShown());
        r.openAt(2027, 6, 3);
        // The opening on the 2nd only set the calendar up. The 3rd therefore pays day 1's 1000,
        // not the 2000 of a second day.
        EXPECT_EQ(r.coins(), before + 1000);
        EXPECT_EQ(r.store.getInt("CurrentDayCount"), 1);
    }
}

} // namespace
} // namespace ns
