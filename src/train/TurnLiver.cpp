/*
 * Turns a finger drag on the lever into a left or right request to the level controller. update
 * follows press, drag and release, keeps the travel in direction, and while that is past the
 * threshold sets the tilt and calls request every frame. request goes through DriverInput where
 * the controller's object has one, and otherwise writes the controller's two flags itself. Within
 * this class only ResetTurnLiver brings the lever upright again.
 */
#include "train/TurnLiver.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"
#include "train/DriverInput.h"
#include "train/LeverPicker.h"
#include "train/TrainSelfControll.h"

namespace ns {

namespace {
// How much of the gap to the finger the reference point closes each frame.
constexpr float kTrail = 0.001f;
} // namespace

void TurnLiver::start() {
    Controller = TrainController::instance.get();
}

Camera* TurnLiver::camera() const {
    return LeverPicker::cameraOf(Cam);
}

// The controller taken on the first frame, while it lives (a lever may outlast its level's controller).
TrainController* TurnLiver::controller() const {
    TrainController* live = TrainController::instance.get();
    return Controller && Controller == live ? Controller : nullptr;
}

void TurnLiver::request(int direction) const {
    TrainController* c = controller();
    if (!c) return;
    // Through the driver's input record where the level has one: it lights the request's button.
    if (auto* record = c->getComponent<DriverInput>()) {
        record->requestTurn(direction);
        return;
    }
    // A direction of 0 clears both flags and any other sets exactly one, so the two are never left
    // on together here.
    c->LeftTurn = direction < 0;
    c->RightTurn = direction > 0;
}

void TurnLiver::ResetTurnLiver() {
    transform().setLocalRotation(Quat::identity());
    request(0);
}

// Called on every frame of a held drag, so it acts only while the hint is still showing, and only
// on level 2.
void TurnLiver::hideTurnHint() const {
    TrainController* c = controller();
    if (!c || c->CurLevel != 2 || !c->Scon || !c->Scon->CanShowHelp) return;
    GameObject* hint = c->Scon->TurnHelp.get();
    if (hint && hint->activeSelf()) c->Scon->TurnHelper3D(false);
}

void TurnLiver::update() {
    const auto* input = engine().system<PointerInput>();
    if (input) {
        const float width = float(Screen::of(engine()).width());
        // Dividing by the screen width makes the threshold independent of resolution: 0.01 is 19.2
        // pixels on a screen 1920 wide.
        const float pointerX = input->mousePosition().x / width;
        if (input->mouseButtonDown(PointerInput::kPrimary) &&
            LeverPicker::picked(engine(), camera(), gameObject(), input->mousePosition())) {
            direction = 0.f;
            dragging = true;
            firstPos = pointerX;
            TrainController::mouseOverUI = true;
        }
        if (input->mouseButton(PointerInput::kPrimary) && dragging) {
            curPos = pointerX;
            direction = curPos - firstPos;
            // With the finger 0.1 from the reference, one frame narrows the gap to 0.0999. The
            // reference thus slowly follows a long drag, and a reversal is measured from nearer
            // the finger than the point first pressed.
            firstPos += (curPos - firstPos) * kTrail;
        }
        if (input->mouseButtonUp(PointerInput::kPrimary)) {
            // Zeroed ahead of the threshold tests below, so the release frame sends nothing and
            // the last request stands.
            direction = 0.f;
            dragging = false;
            TrainController::mouseOverUI = false;
        }
    }
    if (direction > kThreshold) {
        transform().setLocalRotation(Quat::euler(0.f, 0.f, -kTilt));
        request(1);
        hideTurnHint();
    }
    if (direction < -kThreshold) {
        request(-1);
        transform().setLocalRotation(Quat::euler(0.f, 0.f, kTilt));
        hideTurnHint();
    }
}

} // namespace ns
