/*
 * Runs a seven-day reward calendar that counts elapsed 24-hour periods since the stored
 * "PlayDate", not calendar dates. On awake it fills in a first-run state, then dayCheck() repairs
 * bad values, moves the reward day on or back to 1, and leaves the day in the static totaldays.
 * ClaimBtn() pays for that day once, guarded by a flag in memory and one in the store, and hides
 * the panel shortly after. The coins go to the same "TotalMoney" balance as the daily bonus.
 */
#include "rewards/DailyRewardNew1.h"

#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <chrono>
#include <string>

namespace ns {

// Static, so the values are shared by all instances and outlive an engine; hence the registration
// below.
int DailyRewardNew1::totaldays = 7;
bool DailyRewardNew1::IsnewDay = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("DailyRewardNew1", [] {
    DailyRewardNew1::totaldays = 7;
    DailyRewardNew1::IsnewDay = false;
});

namespace {

// Turns a day into an array index from 0 to 6 whatever it is given: 0 gives 0, 3 gives 2, 9 gives
// 6.
int dayIndex(int day) {
    return day < 1 ? 0 : (day > 7 ? 6 : day - 1);
}

} // namespace

void DailyRewardNew1::awake() {
    PrefStore& store = PrefsSystem::of(engine());
    const std::string now = Clock::formatUtc(engine().clock().utcNow());
    if (store.getInt("Time1") == 0) {
        store.setString("PlayDate1", now);
        store.setInt("Time1", 1);
    }
    // Before the first-run block: that block writes the reward day key, after which nothing would
    // be carried over.
    carryOverRewardDay(store, engine().log());
    if (store.getInt("Dailyy7") <= 0) {
        store.setString("PlayDate", now);
        store.setInt("Dailyy7", 1);
        store.setInt(kRewardDayKey, 1);
        store.setInt("RewardClaimed", 0);
    }
    dayCheck();
    if (today && totaldays >= 1)
        moveTo(today->rectTransform(), TodayPos[static_cast<std::size_t>(dayIndex(totaldays))]);
}

// Does its work at most once per store, as it writes the key it tests for, so both calendars can
// call it in either order. An old value of 5 is kept; 23 cannot be a reward day and becomes 1.
void DailyRewardNew1::carryOverRewardDay(PrefStore& store, Log& log) {
    if (store.hasKey(kRewardDayKey) || store.getInt("Dailyy7") <= 0) return;
    const int old = store.getInt("TotalDays");
    store.setInt(kRewardDayKey, old >= 1 && old <= 7 ? old : 1);
    log.info("daily reward: day " + std::to_string(old) + " carried over from \"TotalDays\"");
}

void DailyRewardNew1::setUpAgain(const char* why, bool countTodayClaimed) {
    PrefStore& store = PrefsSystem::of(engine());
    engine().log().warning(std::string("daily reward: ") + why + "; setting the reward calendar up again");
    store.setString("PlayDate", Clock::formatUtc(engine().clock().utcNow()));
    store.setInt("Dailyy7", 1);
    store.setInt(kRewardDayKey, 1);
    // Counting today as claimed keeps damaged data from giving an immediate payout: dayCheck()
    // then finds zero days passed and hides the panel.
    store.setInt("RewardClaimed", countTodayClaimed ? 1 : 0);
}

void DailyRewardNew1::dayCheck() {
    PrefStore& store = PrefsSystem::of(engine());
    Log& log = engine().log();
    const Clock::TimePoint now = engine().clock().utcNow();

    const std::string storedText = store.getString("PlayDate");
    std::optional<Clock::TimePoint> stored = Clock::parseUtc(storedText);
    const int storedDay = store.getInt(kRewardDayKey);
    const int claimed = store.getInt("RewardClaimed");
    if (!stored) {
        setUpAgain(("stored \"PlayDate\" \"" + storedText + "\" is not a date").c_str(), true);
        // Up to 24 hours ahead is tolerated and treated as today; beyond that the calendar would
        // stand still until the clock caught up.
        stored = now;
    } else if (*stored - now > std::chrono::hours(24)) {
        setUpAgain(("stored \"PlayDate\" " + storedText + " lies ahead").c_str(), true);
        stored = now;
    } else if (storedDay < 1 || storedDay > 8 || claimed < 0 || claimed > 1) {
        setUpAgain(("stored reward day " + std::to_string(storedDay) + " / claimed " + std::to_string(claimed) +
                    " is out of range")
                       .c_str(),
                   true);
        stored = now;
    }
    log.info("LastDay: " + Clock::formatUtc(*stored));
    log.info("CurrDay: " + Clock::formatUtc(now));

    difference = now - *stored;
    // Whole periods, rounded towards zero: 23 hours give 0, 24 to 47 give 1, 48 give 2 and break
    // the run.
    const long long days = std::chrono::duration_cast<std::chrono::hours>(difference).count() / 24;
    if (days <= 0) {
        log.info("today");
        // Read from the store again, since setUpAgain() may have changed it after the local copy
        // was taken.
        gameObject().setActive(store.getInt("RewardClaimed") == 0);
    } else if (days == 1) {
        log.info("New Reward!");
        // The next period is measured from this visit, not from the moment the reward became due.
        store.setString("PlayDate", Clock::formatUtc(now));
        totaldays = store.getInt(kRewardDayKey);
        store.setInt(kRewardDayKey, totaldays + 1);
        store.setInt("RewardClaimed", 0);
    } else {
        store.setInt(kRewardDayKey, 1);
        store.setString("PlayDate", Clock::formatUtc(now));
        store.setInt("RewardClaimed", 0);
        log.info("total days greater than 1");
    }

    log.info("reward day " + std::to_string(store.getInt(kRewardDayKey)));
    totaldays = store.getInt(kRewardDayKey);
    log.info(std::to_string(totaldays));
    if (totaldays > 7) {
        totaldays = 1;
        store.setInt(kRewardDayKey, 1);
    }
    // From here totaldays is 1..7, which the tile index below relies on.
    if (totaldays < 1) totaldays = 1;
    if (Image* tile = daytex[static_cast<std::size_t>(totaldays - 1)]) tile->color.a = 1.f;

    IsnewDay = days > 0;
    if (IsnewDay) store.setString("Chalenge", "On");
}

void DailyRewardNew1::ClaimBtn() {
    // Stops a second tap while the panel waits to close; the stored flag below does the same for
    // later visits.
    if (isclaimClicked) return;
    isclaimClicked = true;
    PrefStore& store = PrefsSystem::of(engine());
    if (store.getInt("RewardClaimed") == 1) return; // claimed already today, in an earlier visit
    store.setInt("RewardClaimed", 1);
    // Uses the day dayCheck() settled on, so that must have run first, as it does in awake().
    const int coins = totalcoinsadded[static_cast<std::size_t>(dayIndex(totaldays))];
    store.setInt("TotalMoney", store.getInt("TotalMoney") + coins);
    engine().log().info("daily reward: day " + std::to_string(totaldays) + " pays " + std::to_string(coins));
    if (checkMark) moveTo(checkMark->rectTransform(), CheckPos[static_cast<std::size_t>(dayIndex(totaldays))]);
    invoke(Name("HidePanel"), 2.f);
}

void DailyRewardNew1::HidePanel() {
    gameObject().setActive(false);
}

void DailyRewardNew1::moveTo(RectTransform* marker, const RectTransform* anchor) {
    // A marker or anchor that is not set leaves everything where it is.
    if (!marker || !anchor) return;
    marker->transform().setPosition(anchor->transform().position());
}

} // namespace ns
