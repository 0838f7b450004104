/*
 * Runs the daily bonus calendar kept in the preference store. On awake it checks the stored
 * values, works out how many days have passed since an anchor day and compares that offset with
 * "Previousvalue", the offset at which the streak goes on. Equal continues the streak, larger
 * starts it again at day 1, smaller pays nothing. The coins are paid as the panel opens; the claim
 * then moves "Previousvalue" on and hides the panel after a delay. "CallTheDailyBonus" is 1
 * between payment and claim and links the two halves.
 */
#include "rewards/DailyBonusScript.h"

#include "rewards/DailyRewardNew1.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace ns {

namespace {

// Keys of our own beside the calendar's: the anchor as an absolute UTC day number, and the day a bonus was
// last paid (so an unclaimed panel shown again pays nothing).
constexpr const char* kAnchorKey = "BonusAnchorDay";
constexpr const char* kPaidKey = "BonusPaidDay";

} // namespace

// Day 3 gives 3,000; day 12 is capped at 7 and gives 7,000; zero or less gives nothing.
int DailyBonusScript::coinsForDay(int n) {
    if (n < 1) return 0;
    return 1000 * (n > 7 ? 7 : n);
}

// The date is read once here and GiveDailyBonus() and anchorDay() work from it, so one run cannot
// straddle midnight.
void DailyBonusScript::awake() {
    currentdate = engine().clock().utcNow();
    if (!given_) {
        given_ = true;
        GiveDailyBonus();
    }
}

void DailyBonusScript::start() {}

// n must be at least 1: only the upper end is capped, and 0 would index outside the array.
RectTransform* DailyBonusScript::tile(int n) const {
    const std::array<RectTransform*, 7> tiles{Day1, Day2, Day3, Day4, Day5, Day6, Day7};
    return tiles[static_cast<std::size_t>((n > 7 ? 7 : n) - 1)];
}

// n must be 1..7, as nothing is capped here; DailyFunction() passes rows already limited to that
// range.
GameObject* DailyBonusScript::checkMark(int n) const {
    const std::array<GameObject*, 7> marks{Right1, Right2, Right3, Right4, Right5, Right6, Right7};
    return marks[static_cast<std::size_t>(n - 1)];
}

bool DailyBonusScript::storeIsSane(PrefStore& store, long long today) {
    struct Range {
        const char* key;
        int lo, hi;
    };
    // The upper limit of 1 << 30 leaves room for the sums made later, such as a count plus one or
    // "Previousvalue" plus "TotalDays", without overflowing an int.
    static constexpr Range kRanges[] = {
        {"CurrentDayCount", 0, 1 << 30}, {"Previousvalue", 0, 1 << 30},
        {"DifferentDate", 0, 1 << 30},   {"TotalDays", 0, 31},
        {"MonthNumber", 0, 12},          {"TempForMonth", 0, 1},
        {"CallTheDailyBonus", 0, 1},
    };
    for (const Range& r : kRanges) {
        const int v = store.getInt(r.key);
        if (v < r.lo || v > r.hi) {
            engine().log().warning(std::string("daily bonus: stored \"") + r.key + "\" = " + std::to_string(v) +
                                   " is out of range; setting the calendar up again");
            return false;
        }
    }
    // A day ahead of today, for example after the device clock was set back, would give a negative
    // offset or a payment day still to come.
    for (const char* key : {kAnchorKey, kPaidKey}) {
        if (store.getInt(key) > today) {
            engine().log().warning(std::string("daily bonus: stored \"") + key + "\" lies in the future (day " +
                                   std::to_string(store.getInt(key)) + ", today " + std::to_string(today) +
                                   "); setting the calendar up again");
            return false;
        }
    }
    return true;
}

void DailyBonusScript::resetCalendar(PrefStore& store, long long today, int dayOfMonth, int month) {
    // Anchored today and counted as taken today: the next day pays day 1 again.
    store.setInt("CurrentDayCount", 0);
    store.setInt("TotalDays", dayOfMonth);
    store.setInt("DifferentDate", 0);
    // With the anchor at today the offset is 0, below this 1, so nothing is paid now. Tomorrow the
    // offset is 1, they match, and the count goes from 0 to day 1.
    store.setInt("Previousvalue", 1);
    store.setInt("TempForMonth", 1);
    store.setInt("CallTheDailyBonus", 0);
    store.setInt("MonthNumber", month);
    store.setInt(kAnchorKey, static_cast<int>(today));
    store.setInt(kPaidKey, static_cast<int>(today));
}

long long DailyBonusScript::anchorDay(PrefStore& store, long long today, int storedMonth) {
    if (store.hasKey(kAnchorKey)) return store.getInt(kAnchorKey);
    // A calendar kept before the anchor had its own key: the anchor is day "TotalDays" of the month last
    // seen, in this year or, if that lies ahead, the year before.
    const int anchorDom = store.getInt("TotalDays");
    const Clock::Calendar now = Clock::calendar(currentdate);
    const int month = storedMonth >= 1 ? storedMonth : now.month;
    // With month 12 and day 30 stored and today 2 January, 30 December of this year lies ahead, so
    // last year's is taken. A date the calendar rejects ends the search, and today becomes the
    // anchor.
    for (int year : {now.year, now.year - 1}) {
        try {
            const long long day = Clock::dayNumber(Clock::fromCalendar(year, month, anchorDom < 1 ? 1 : anchorDom));
            if (day <= today) return day;
        } catch (const std::invalid_argument&) {
            break;
        }
    }
    return today;
}

void DailyBonusScript::GiveDailyBonus() {
    PrefStore& store = PrefsSystem::of(engine());
    Log& log = engine().log();
    const Clock::Calendar now = Clock::calendar(currentdate);
    const int m = now.month;
    const int d = now.day;
    const long long today = Clock::dayNumber(currentdate);
    // Must come before anything below writes "TotalDays": the reward calendar may still have its
    // day under that key, and resetCalendar() or a fresh anchor would overwrite it.
    DailyRewardNew1::carryOverRewardDay(store, log);

    if (!storeIsSane(store, today)) {
        resetCalendar(store, today, d, m);
        showPanel(false);
        return;
    }

    // Read before the month steps below replace "MonthNumber"; anchorDay() needs the month in
    // which the anchor was set.
    const int storedMonth = store.getInt("MonthNumber");
    if (store.getInt("TempForMonth") == 0) {
        log.info("FirstMonth");
        store.setInt("MonthNumber", m);
        store.setInt("ValueToAdd", store.getInt("Previousvalue"));
    }
    // A smaller month means a new year has begun. Storing it here also keeps the next test from
    // taking the same change for a step forward.
    if (m < store.getInt("MonthNumber")) {
        log.info("Dec Month");
        store.setInt("MonthNumber", m);
    }
    if (store.getInt("MonthNumber") < m) {
        log.info("NextMonth");
        store.setInt("ValueToAdd", store.getInt("Previousvalue") + store.getInt("TotalDays") - 1);
        store.setInt("MonthNumber", m);
    }

    long long anchor;
    // Both are zero only while no claim has been stored, so the calendar is anchored today. On an
    // empty store the offset 0 then equals "Previousvalue" 0 and day 1 is paid.
    if (store.getInt("DifferentDate") == 0 && store.getInt("Previousvalue") == 0) {
        store.setInt("TotalDays", d);
        anchor = today;
    } else {
        anchor = anchorDay(store, today, storedMonth);
    }
    store.setInt(kAnchorKey, static_cast<int>(anchor));

    const long long offset = today - anchor;
    store.setInt("DifferentDate", static_cast<int>(offset));
    const int previous = store.getInt("Previousvalue");
    // Tested before the offsets, because until the claim the offset still equals or exceeds
    // "Previousvalue" and would pay a second time.
    const bool paidToday =
        store.getInt("CallTheDailyBonus") == 1 && store.getInt(kPaidKey) == today && store.hasKey(kPaidKey);

    bool pay = false;
    if (paidToday) {
        log.info("daily bonus: paid today and not claimed yet; showing it again");
    } else if (offset == previous) {
        log.info("NotSkippedDay");
        store.setInt("CallTheDailyBonus", 1);
        store.setInt("CurrentDayCount", store.getInt("CurrentDayCount") + 1);
        // The anchor stays where it is after a gap: with "Previousvalue" 4 and offset 6 the count
        // returns to 1, and the claim stores 7 as the next expected offset. A day that was paid
        // but left unclaimed leads here too if "Previousvalue" was 4 and the offset is now 5.
        pay = true;
    } else if (offset > previous) {
        log.info("GoBackToOneAgainSkippedDay");
        store.setInt("CurrentDayCount", 1);
        store.setInt("CallTheDailyBonus", 1);
        pay = true;
    }

    // Still 0 when the offset is below "Previousvalue", which is the state after today's claim;
    // the menu then opens without the panel.
    if (store.getInt("CallTheDailyBonus") == 0) {
        log.info("Dont Call The Bonus Page");
        showPanel(false);
        return;
    }

    const int n = store.getInt("CurrentDayCount") < 1 ? 1 : store.getInt("CurrentDayCount");
    if (DayText) DayText->text = n <= 7 ? std::string("Day 7") : "Day " + std::to_string(n);
    log.info("Call The Bonus Page");
    store.setInt("CanSpin", 1);
    store.setInt("NoOfTimesSpin", 0);
    showPanel(true);

    // Siblings are drawn in hierarchy order, so the last one lies on top of its neighbours.
    if (RectTransform* t = tile(n)) t->transform().setAsLastSibling();
    if (pay) {
        store.setInt("TotalMoney", store.getInt("TotalMoney") + coinsForDay(n));
        // Stored together with the coins, so opening the menu again today finds the payment and
        // only shows the panel.
        store.setInt(kPaidKey, static_cast<int>(today));
    }
    // Each day's own tile carries its today label (day 7 and later share tile 7's).
    const std::size_t label = static_cast<std::size_t>((n > 7 ? 7 : n) - 1);
    if (GameObject* l = TodayText[label]) l->setActive(true);
    log.info(n >= 8 ? std::string("Day>7") : "Day" + std::to_string(n));
    if (n == 6 && TodayClaimBtn)
        if (auto* rt = TodayClaimBtn->getComponent<RectTransform>())
            rt->setAnchoredPosition({kDay6ClaimX, kDay6ClaimY});

    store.setInt("CanPlayDailyChallenge", 1);
    log.info("Call The Bonus Page");
}

void DailyBonusScript::showPanel(bool bonus) {
    if (DailyBonusObj) DailyBonusObj->setActive(bonus);
    if (MenuObj) MenuObj->setActive(!bonus);
}

void DailyBonusScript::DailyFunction(std::string_view buttonName) {
    if (buttonName != "ClaimBtn") return;
    PrefStore& store = PrefsSystem::of(engine());
    if (store.getInt("CallTheDailyBonus") != 1) return; // already claimed: a second tap changes nothing
    const int n = store.getInt("CurrentDayCount");
    engine().log().info("daily bonus claimed on day " + std::to_string(n));
    // The count runs past 7 on a long streak but there are seven marks: day 9 uses row 7.
    const int row = n > 7 ? 7 : (n < 1 ? 1 : n);
    for (int i = 1; i < row; ++i)
        if (GameObject* mark = checkMark(i)) mark->setActive(false);
    if (GameObject* mark = checkMark(row)) mark->setActive(true);
    // The claim is kept at once, so leaving the menu before the panel closes loses nothing.
    store.setInt("Previousvalue", store.getInt("DifferentDate") + 1);
    store.setInt("TempForMonth", 1);
    store.setInt("CallTheDailyBonus", 0);
    invoke(Name("ClaimBtnAction"), 1.8f);
}

void DailyBonusScript::ClaimBtnAction() {
    showPanel(false);
}

} // namespace ns
