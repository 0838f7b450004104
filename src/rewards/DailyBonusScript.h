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

#include <array>
#include <string_view>

namespace ns {

class PrefStore;
class RectTransform;
class Text;

class DailyBonusScript : public Component {
    NS_MESSAGES(DailyBonusScript, NS_MSG(GiveDailyBonus), NS_MSG(ClaimBtnAction), NS_MSG(ClaimPressed))
public:
    // Coins of streak day n (1..7; 8 and later pay day 7's).
    static int coinsForDay(int n);
    // The local position the claim button takes on day 6.
    static constexpr float kDay6ClaimX = 349.f;
    static constexpr float kDay6ClaimY = -178.f;

    GameObject* DailyBonusObj = nullptr;
    GameObject* MenuObj = nullptr;
    Clock::TimePoint currentdate{};
    RectTransform* Day1 = nullptr;
    RectTransform* Day2 = nullptr;
    RectTransform* Day3 = nullptr;
    RectTransform* Day4 = nullptr;
    RectTransform* Day5 = nullptr;
    RectTransform* Day6 = nullptr;
    RectTransform* Day7 = nullptr;
    GameObject* Right1 = nullptr;
    GameObject* Right2 = nullptr;
    GameObject* Right3 = nullptr;
    GameObject* Right4 = nullptr;
    GameObject* Right5 = nullptr;
    GameObject* Right6 = nullptr;
    GameObject* Right7 = nullptr;
    std::array<GameObject*, 7> TodayText{};
    Text* DayText = nullptr;
    GameObject* TodayClaimBtn = nullptr;

    DailyBonusScript() = default;
    DailyBonusScript(const DailyBonusScript&) = default;

    void awake() override;
    void start() override;
    void remap(const CloneMap& map) override;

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
