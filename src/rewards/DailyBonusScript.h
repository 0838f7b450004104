// The menu's daily bonus calendar: coming back on consecutive days pays 1,000 coins on day 1 up to 7,000 on
// day 7 and every day after; a missed day starts again at day 1. The coins go to "TotalMoney" when the panel
// opens; the claim marks the day and closes the panel 1.8 s later.
//
// Days are counted as absolute UTC day numbers from the anchor day ("BonusAnchorDay"), so the streak runs on
// across months and years; within the anchor's month "TotalDays" and "DifferentDate" keep their day-of-month
// meaning. A bonus is paid once a day ("BonusPaidDay"): reopening the menu before claiming shows the panel
// again without paying. The claim is stored when it is tapped; only the panel's hiding waits.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string_view>

namespace ns {

class PrefStore;
class RectTransform;
class Text;

class DailyBonusScript : public Component {
    NS_MESSAGES(DailyBonusScript, NS_MSG(GiveDailyBonus), NS_MSG(ClaimBtnAction), NS_MSG(ClaimPressed))
    NS_REFS(DailyBonusScript, NS_REF(TodayText), NS_REF(DailyBonusObj), NS_REF(MenuObj), NS_REF(Day1), NS_REF(Day2),
            NS_REF(Day3), NS_REF(Day4), NS_REF(Day5), NS_REF(Day6), NS_REF(Day7), NS_REF(Right1), NS_REF(Right2),
            NS_REF(Right3), NS_REF(Right4), NS_REF(Right5), NS_REF(Right6), NS_REF(Right7), NS_REF(DayText),
            NS_REF(TodayClaimBtn))
public:
    // Coins of streak day n (1..7; 8 and later pay day 7's).
    static int coinsForDay(int n);
    // The local position the claim button takes on day 6.
    static constexpr float kDay6ClaimX = 349.f;
    static constexpr float kDay6ClaimY = -178.f;

    Ref<GameObject> DailyBonusObj;
    Ref<GameObject> MenuObj;
    Clock::TimePoint currentdate{};
    Ref<RectTransform> Day1;
    Ref<RectTransform> Day2;
    Ref<RectTransform> Day3;
    Ref<RectTransform> Day4;
    Ref<RectTransform> Day5;
    Ref<RectTransform> Day6;
    Ref<RectTransform> Day7;
    Ref<GameObject> Right1;
    Ref<GameObject> Right2;
    Ref<GameObject> Right3;
    Ref<GameObject> Right4;
    Ref<GameObject> Right5;
    Ref<GameObject> Right6;
    Ref<GameObject> Right7;
    std::array<Ref<GameObject>, 7> TodayText{};
    Ref<Text> DayText;
    Ref<GameObject> TodayClaimBtn;

    DailyBonusScript() = default;
    DailyBonusScript(const DailyBonusScript&) = default;

    void awake() override;
    void start() override;

    void GiveDailyBonus();
    // The claim button calls it with "ClaimBtn"; any other name does nothing.
    void DailyFunction(std::string_view buttonName);
    // The claim button's named operation: DailyFunction("ClaimBtn").
    void ClaimPressed() { DailyFunction("ClaimBtn"); }
    void ClaimBtnAction();

private:
    RectTransform* tile(int n) const;
    GameObject* checkMark(int n) const;
    void showPanel(bool bonus);
    // Damaged stored values: set the calendar up again, counting today as taken (nothing is paid for it).
    bool storeIsSane(PrefStore& store, long long today);
    void resetCalendar(PrefStore& store, long long today, int dayOfMonth, int month);
    long long anchorDay(PrefStore& store, long long today, int storedMonth);

    bool given_ = false;
};

} // namespace ns
