// The ten-minute free-gift clock that runs across every scene: at 0:00 it raises FreeGiftWon, which the
// level map turns into a gift, and starts again from 10:00. Its ticker waits game time, so it stands still
// while the game is frozen. One clock lives for the whole run; later copies remove themselves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ns {

class OverlayText;

class FreeGiftCountDown : public Component {
    NS_MESSAGES(FreeGiftCountDown, NS_MSG(StartCounter), NS_MSG(StopCounter), NS_MSG(StopTimer))
    NS_REFS(FreeGiftCountDown, NS_REF(TimerGui))
public:
    static FreeGiftCountDown* instance;
    static bool FreeGiftWon;

    float Minutes = 10.f;
    float Seconds = 0.f;
    bool CanCount = false;
    Ref<OverlayText> TimerGui;

    FreeGiftCountDown() = default;
    FreeGiftCountDown(const FreeGiftCountDown&) = default;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void StartCounter();
    void StopCounter();
    void StopTimer();
    // The time on screen: the map shows it.
    void showTimer(bool shown);

    // One second off the clock (what the ticker does each second), and the text it shows.
    void countDownOneSecond();
    static std::string timeText(float minutes, float seconds);

private:
    Routine ticker();
    void startTicker();

    bool ticking_ = false; // a ticker routine is alive (waiting or counting)
};

} // namespace ns
