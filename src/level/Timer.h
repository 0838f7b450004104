// The level countdown, on "GameManager" next to the TrainController: counts the level's time limit down in
// game time, shows it as minutes:seconds in the controller's TimerText and fails the level with TimeOut
// when it runs out. It ignores the level's state: it keeps running through stops, shots and the last 5 s.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

namespace ns {

class TrainController;

class Timer : public Component {
    NS_MESSAGES(Timer, NS_MSG(startTimer))
    NS_REFS(Timer, NS_REF(text))
public:
    float timeLeft = 0.f;
    // The countdown no longer advances; true until it is started.
    bool stop = true;
    float minutes = 0.f;
    float seconds = 0.f;
    // The display (an object with a Text): the controller's TimerText.
    Ref<GameObject> text;

    Timer() = default;
    Timer(const Timer&) = default;

    void start() override;
    void update() override;

    void startTimer(float from);

    // The display of a minutes and seconds pair: "m:ss", each rounded to the nearest whole number, halves
    // away from zero.
    static std::string format(float minutes, float seconds);

private:
    void step();
    void redraw();
    TrainController* controller() const;
    Routine Display();
};

} // namespace ns
