/*
 * Both messages go through one setter that derives lamps, fine zone and gate from a single stop
 * flag. The state is not stored: showsStop reads it back from the red lamp.
 */
#include "trackside/Signal.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace ns {

void Signal::awake() {
    if (GameObject* red = RedLight.get()) red->setActive(false);
}

void Signal::Stop() {
    set(true);
}

void Signal::Go() {
    set(false);
}

void Signal::set(bool stop) {
    if (GameObject* red = RedLight.get()) red->setActive(stop);
    if (GameObject* green = GreenLight.get()) green->setActive(!stop);
    if (GameObject* fine = FineTrigger.get()) fine->setActive(stop);
    if (GameObject* gate = Gate.get())
        tween::rotateTo(*gate, Vec3{0.f, 0.f, stop ? kClosedAngle : kOpenAngle}, Axes::Z)
            .time(kGateSeconds)
            .delay(0.f)
            .ease(Ease::OutExpo);
}

// A missing red lamp counts as not showing stop, and so does a lamp switched off through its
// parent.
bool Signal::showsStop() const {
    const GameObject* red = RedLight.get();
    return red && red->activeInHierarchy();
}

} // namespace ns
