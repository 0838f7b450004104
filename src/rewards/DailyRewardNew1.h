// The seven-day reward panel: one reward a day, the day advancing when the player comes back the next day,
// starting over after a gap of two days or more or after day 7. The claim pays the day's coins into
// "TotalMoney" once.
//
// Dates are kept as culture-free UTC text ("2027-01-10T09:00:00Z") and days counted in UTC, so a change of
// language or daylight saving moves nothing; the reward day has its own key ("RewardDay"), apart from the
// daily bonus calendar's "TotalDays". A stored date that cannot be read, lies ahead, or a day out of range
// sets the calendar up again (logged), counting today as claimed so nothing is paid for it.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace ns {

class Image;
class Log;
class PrefStore;
class RectTransform;

class DailyRewardNew1 : public Component {
    NS_MESSAGES(DailyRewardNew1, NS_MSG(dayCheck), NS_MSG(ClaimBtn), NS_MSG(HidePanel))
    NS_REFS(DailyRewardNew1, NS_REF(daytex), NS_REF(TodayPos), NS_REF(CheckPos), NS_REF(today), NS_REF(checkMark))
public:
    static constexpr const char* kRewardDayKey = "RewardDay";

    std::array<Ref<Image>, 7> daytex{};
    std::array<Ref<RectTransform>, 7> TodayPos{};
    std::array<Ref<RectTransform>, 7> CheckPos{};
    Ref<Image> today;
    Ref<Image> checkMark;
    std::array<int, 7> totalcoinsadded{};
    bool isclaimClicked = false;
    Clock::Duration difference{};

    static int totaldays;
    static bool IsnewDay;

    DailyRewardNew1() = default;
    DailyRewardNew1(const DailyRewardNew1&) = default;

    void awake() override;

    // A reward day kept under the old key shared with the bonus calendar ("TotalDays") moves to its own key,
    // once. Both calendars call it before they read or write "TotalDays", whichever runs first.
    static void carryOverRewardDay(PrefStore& store, Log& log);

    void dayCheck();
    void ClaimBtn();
    void HidePanel();

private:
    void setUpAgain(const char* why, bool countTodayClaimed);
    static void moveTo(RectTransform* marker, const RectTransform* anchor);
};

} // namespace ns
