/*
 * Starts one endless tween and needs no code per frame; without refPoint it logs an error and
 * starts none.
 */
#include "cameras/MenuCamMove.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace ns {

float MenuCamMove::swingYaw(const GameObject& ref) {
    // A quaternion component lies between -1 and 1, so the result lies between -0.97 and 1.03.
    return ref.transform().localRotation().y + 0.03f;
}

void MenuCamMove::start() {
    GameObject* ref = refPoint.get();
    if (!ref) {
        engine().log().error("MenuCamMove on \"" + gameObject().name() + "\": no refPoint; the camera stays still");
        return;
    }
    tween::rotateTo(gameObject(), {0.f, swingYaw(*ref), 0.f}, Axes::Y)
        .time(kSwingSeconds)
        .delay(kSwingDelay)
        .ease(Ease::Linear)
        .loop(Loop::PingPong);
}

} // namespace ns
