// The reward panels of the front end, built into a screen's canvas: the daily bonus calendar (in place of the
// menu panel on a new day), the seven-day reward panel (over the menu while a reward is due) and the run-wide
// free-gift clock.
#pragma once

#include <array>

namespace ns {

class Button;
class DailyBonusScript;
class DailyRewardNew1;
class Engine;
class FreeGiftCountDown;
class GameObject;

class RewardPanels {
public:
    // Coins of the reward panel's days 1 to 7.
    static constexpr std::array<int, 7> kRewardCoins{200, 300, 400, 500, 600, 800, 1000};

    struct Bonus {
        DailyBonusScript* script = nullptr;
        GameObject* panel = nullptr;
        Button* claim = nullptr;
    };
    struct Reward {
        DailyRewardNew1* script = nullptr;
        Button* claim = nullptr;
    };

    // `canvas` is the screen's canvas root, `menuPanel` the panel the bonus stands in for.
    static Bonus buildDailyBonus(Engine& engine, GameObject& canvas, GameObject& menuPanel);
    static Reward buildDailyReward(Engine& engine, GameObject& canvas);
    // The clock's object with its on-screen time; the first one of the run stays, later copies go.
    static FreeGiftCountDown& buildFreeGiftClock(Engine& engine);
};

} // namespace ns
