/*
 * Reads a single touch and writes a clamped speed into the SmoothMouseLook, which adds it to its
 * angles in its own update. The anchor creep and, while Dragging is false, the fading of the speed
 * come before the touch checks, so they also run with no finger down or in another view.
 */
#include "cameras/TouchDragControll.h"

#include "cameras/SmoothMouseLook.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"
#include "train/DriverInput.h"

#include <algorithm>

namespace ns {

namespace {

float lerp(float a, float b, float t) {
    // Clamping t stops a long frame from overshooting b: 7 * dt passes 1 once dt exceeds about
    // 0.143 s.
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

} // namespace

void TouchDragControll::start() {
    mouelook = getComponent<SmoothMouseLook>();
    if (!mouelook)
        engine().log().error("TouchDragControll on \"" + gameObject().name() +
                             "\": no SmoothMouseLook on the same object; drags turn nothing");
    Dragging = false;
    offsetX = offsetY = 0.f;
}

void TouchDragControll::update() {
    const float dt = engine().time().deltaTime();
    if (!Dragging && mouelook) {
        mouelook->offsetX = lerp(mouelook->offsetX, 0.f, 7.f * dt);
        mouelook->offsetY = lerp(mouelook->offsetY, 0.f, 7.f * dt);
    }
    // The anchor closes about half the remaining gap per second; a frame of 0.02 s moves it by 1%
    // of the gap.
    Y1 = lerp(Y1, Y2, 0.5f * dt);
    X1 = lerp(X1, X2, 0.5f * dt);

    const PointerInput* in = engine().system<PointerInput>();
    if (!in || in->touchCount() != 1) return;
    const TrainController* controller = TrainController::instance;
    if (!controller || controller->CurCamView != CamView::DriveView) return;

    const Touch& touch = in->touch(0);
    const Screen& screen = Screen::of(engine());
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    switch (touch.phase) {
    case TouchPhase::Began:
        Dragging = true;
        TouchPos = touch.position;
        // Anchor and finger start at the same point, so a drag's speed grows from zero wherever
        // the finger lands.
        X1 = X2 = touch.position.x / w;
        Y1 = Y2 = touch.position.y / h;
        break;
    case TouchPhase::Moved:
        // A drag that began on a cab lever is the lever's, whatever HUD element it crosses on the way.
        if (TrainController::mouseOverUI || DriverInput::pointerHeld(engine())) break;
        Dragging = true;
        TouchPos = touch.position;
        X2 = touch.position.x / w;
        Y2 = touch.position.y / h;
        // A finger 0.1 of the screen width from the anchor gives a speed of 0.6; the limit of 2 is
        // reached at a third of the width.
        offsetX = std::clamp((X2 - X1) * kGain, -kMaxOffset, kMaxOffset);
        offsetY = std::clamp((Y2 - Y1) * kGain, -kMaxOffset, kMaxOffset);
        if (mouelook) {
            mouelook->offsetX = offsetX;
            mouelook->offsetY = offsetY;
        }
        break;
    case TouchPhase::Stationary:
        Y1 = lerp(Y1, Y2, 0.05f * dt);
        X1 = lerp(X1, X2, 0.05f * dt);
        break;
    case TouchPhase::Ended:
        Dragging = false;
        X1 = X2 = Y1 = Y2 = 0.f;
        // SmoothMouseLook ignores this unless its AutoReset is set; the leftover speed then fades
        // through the lerps at the top of update.
        if (!dontreset) gameObject().sendMessage(Name("ResetRotation"));
        break;
    }
}

} // namespace ns
