#include "rewards/FreeGiftCountDown.h"

#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/ui/OverlayText.h"

#include <string>

namespace ns {

FreeGiftCountDown* FreeGiftCountDown::instance = nullptr;
bool FreeGiftCountDown::FreeGiftWon = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("FreeGiftCountDown", [] {
    FreeGiftCountDown::instance = nullptr;
    FreeGiftCountDown::FreeGiftWon = false;
});

void FreeGiftCountDown::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().dontDestroyOnLoad();
    // A clock set up at or below 0:00 would count into negative minutes and never reach the gift.
    if (Minutes * 60.f + Seconds <= 0.f) {
        Minutes = 10.f;
        Seconds = 0.f;
    }
    CanCount = true;
    startTicker();
}

// Routines stop with their object's deactivation; the clock picks its ticker up again when it comes back.
void FreeGiftCountDown::onEnable() {
    if (instance == this && CanCount) startTicker();
}

void FreeGiftCountDown::onDisable() {
    ticking_ = false;
}

void FreeGiftCountDown::onDestroy() {
    if (instance == this) instance = nullptr;
}

void FreeGiftCountDown::startTicker() {
    // A ticker still waiting out its second (after a stop and a quick start) carries on: never two.
    if (ticking_) return;
    ticking_ = true;
    startCoroutine(ticker());
}

Routine FreeGiftCountDown::ticker() {
    while (CanCount) {
        co_await WaitForSeconds{1.f};
        if (!CanCount) {
            engine().log().info("Nocount");
            break;
        }
        countDownOneSecond();
    }
    ticking_ = false;
}

void FreeGiftCountDown::countDownOneSecond() {
    if (Seconds <= 0.f) {
        engine().log().info("Min");
        Minutes -= 1.f;
        Seconds = 60.f;
    }
    if (Minutes >= 0.f) {
        Seconds -= 1.f;
        if (TimerGui) TimerGui->text = timeText(Minutes, Seconds);
    }
    if (Minutes <= 0.f && Seconds <= 0.f) {
        Minutes = 10.f;
        Seconds = 0.f;
        FreeGiftWon = true;
    }
}

std::string FreeGiftCountDown::timeText(float minutes, float seconds) {
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(seconds);
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void FreeGiftCountDown::StartCounter() {
    FreeGiftWon = false;
    engine().log().info("Start");
    CanCount = true;
    Minutes = 10.f;
    Seconds = 0.f;
    startTicker();
}

void FreeGiftCountDown::StopCounter() {
    engine().log().info("Stoped");
    if (CanCount) {
        Minutes = 0.f;
        Seconds = 0.f;
        CanCount = false;
    }
}

void FreeGiftCountDown::showTimer(bool shown) {
    if (TimerGui) TimerGui->setEnabled(shown);
}

void FreeGiftCountDown::StopTimer() {
    Minutes = 0.f;
    Seconds = 0.f;
}

} // namespace ns
