/*
 * Counts timeLeft down by each frame's game time and fails the level once it reaches zero. step()
 * does the counting, while the Display() routine redraws the text every 0.2 seconds from the
 * minutes and seconds that step() leaves. startTimer() has to come before the first update(),
 * because timeLeft starts at 0, which counts as run out.
 */
#include "level/Timer.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ns {

TrainController* Timer::controller() const {
    if (auto* own = getComponent<TrainController>()) return own;
    return TrainController::instance;
}

void Timer::start() {
    if (TrainController* c = controller()) text = c->TimerText;
}

void Timer::update() {
    step();
}

void Timer::startTimer(float from) {
    stop = false;
    timeLeft = from;
    step();
    startCoroutine(Display());
}

void Timer::step() {
    if (!stop) {
        timeLeft -= engine().time().deltaTime();
        minutes = std::floor(timeLeft / 60.f);
        // Without the cap, 119.7 seconds left would round up in format() and show as 1:60 instead
        // of 1:59.
        seconds = std::min(std::fmod(timeLeft, 60.f), 59.f);
        if (minutes < 0.f) {
            stop = true;
            minutes = 0.f;
            seconds = 0.f;
        }
    }
    // Repeats every frame until the fail screen has loaded.
    if (timeLeft <= 0.f) {
        if (TrainController* c = controller()) {
            c->State = Gamestate::LevelFailed;
            c->TimeOut();
        } else {
            engine().scenes().loadScene("LevelFail");
        }
    }
}

std::string Timer::format(float minutes, float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", std::lround(minutes), std::lround(seconds));
    return buffer;
}

void Timer::redraw() {
    // startTimer() can run before start() has set text, as the controller calls it from awake().
    if (!text)
        if (TrainController* c = controller()) text = c->TimerText;
    if (GameObject* o = text.get())
        if (auto* t = o->getComponent<Text>()) t->text = format(minutes, seconds);
}

Routine Timer::Display() {
    while (!stop) {
        redraw();
        co_await WaitForSeconds{0.2f};
    }
}

} // namespace ns
