#include "trackside/Signal.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace ns {

void Signal::awake() {
    if (GameObject* red = engine().resolve(RedLight)) red->setActive(false);
}

void Signal::Stop() {
    set(true);
}

void Signal::Go() {
    set(false);
}

void Signal::set(bool stop) {
    if (GameObject* red = engine().resolve(RedLight)) red->setActive(stop);
    if (GameObject* green = engine().resolve(GreenLight)) green->setActive(!stop);
    if (GameObject* fine = engine().resolve(FineTrigger)) fine->setActive(stop);
    if (GameObject* gate = engine().resolve(Gate))
        tween::rotateTo(*gate, Vec3{0.f, 0.f, stop ? kClosedAngle : kOpenAngle}, Axes::Z)
            .time(kGateSeconds)
            .delay(0.f)
            .ease(Ease::OutExpo);
}

bool Signal::showsStop() const {
    const GameObject* red = engine().resolve(RedLight);
    return red && red->activeInHierarchy();
}

} // namespace ns
