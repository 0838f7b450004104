/*
 * Lowers the crossing's arms with one tween per arm, turning about z only and starting without
 * delay.
 */
#include "trackside/HornZone.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace ns {

void HornZone::CloseGates() {
    for (GameObject* gate : {Gate1, Gate2})
        if (gate)
            tween::rotateTo(*gate, Vec3{0.f, 0.f, 0.f}, Axes::Z).time(kCloseSeconds).delay(0.f).ease(Ease::OutExpo);
}

} // namespace ns
