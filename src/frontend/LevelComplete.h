// The level-complete screen: turns the level just played into kept progress (the coin reward scaled by the
// stars, the best stars of the level, the next level unlocked when the highest one was completed, or the
// end of the tutorial) once, when the screen starts, and offers the way on. After the screen that opened
// while level 10 was the highest unlocked, the way on asks once in the game's life for a rating.
//
// The result comes from the level controller's kept record; a record already paid for (the screen opened
// again without a new level in between) pays nothing more.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <vector>

namespace ns {

class LevelComplete : public Component {
    NS_MESSAGES(LevelComplete, NS_MSG(NextLevel), NS_MSG(GoHome), NS_MSG(Rate), NS_MSG(CloseRate),
                NS_MSG(CloseFreeGift), NS_MSG(mGames), NS_MSG(Share), NS_MSG(ShowAd))
    NS_REFS(LevelComplete, NS_REF(XPText), NS_REF(RewardText), NS_REF(FreeGift), NS_REF(RatePanel), NS_REF(RateChild),
            NS_REF(RateBtn), NS_REF(Stars), NS_REF(AllButtons))
public:
    static constexpr int kTutorialReward = 100;
    static constexpr int kRateReward = 1000;
    static constexpr int kFreeGiftReward = 500;
    static constexpr int kRatePromptAt = 10;

    // The star pictures, inactive until the star routine shows them.
    std::vector<Ref<GameObject>> Stars;
    int starsCollected = 0;
    int curLevel = 3;
    int XP = 0;
    // Objects with a Text.
    Ref<GameObject> XPText;
    Ref<GameObject> RewardText;
    std::vector<Ref<GameObject>> AllButtons;
    std::vector<std::int32_t> StarsArray = std::vector<std::int32_t>(50, 0);
    int LevelsUnlocked = 0;
    // Coins for three stars, by level number - 1.
    std::vector<int> Money;
    Ref<GameObject> FreeGift;
    Ref<GameObject> RatePanel;
    Ref<GameObject> RateChild;
    Ref<GameObject> RateBtn;

    // What this screen paid (0 when it paid nothing).
    int reward = 0;

    LevelComplete() = default;
    LevelComplete(const LevelComplete&) = default;

    void start() override;
    // 0.1 s after the screen starts: the medium banner and an interstitial.
    void ShowAd();

    void NextLevel();
    void GoHome();
    void Rate();
    void CloseRate();
    void CloseFreeGift();
    void mGames();
    void Share() {}

    // Money x the stars' factor, in single precision, truncated: 3 stars 1, 2 stars 0.75, 1 star 0.5,
    // none a third. Stars outside 0..3 count as the nearest.
    static int scaledReward(int money, int stars);

private:
    Routine StarRoutine(int count);
    void payOut();
    void setText(GameObject* o, const std::string& text);
    void setShown(GameObject* o, bool shown);
    void addMoney(int coins);
};

} // namespace ns
