/*
 * Turns a press on the lever into a brake that is renewed every frame while held_ is set. Each
 * update handles the press first, then the release, then posts the brake, so the frame of the
 * press already brakes and the frame of the release no longer does. Where the controller has a
 * DriverInput the brake goes through it; otherwise the lever writes Accel and Breaking itself.
 */
#include "train/Break3D.h"

#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerInput.h"
#include "train/DriverInput.h"
#include "train/LeverPicker.h"
#include "train/TrainSelfControll.h"

namespace ns {

void Break3D::awake() {
    GameObject* gm = engine().find("GameManager");
    Controller = gm ? gm->getComponent<TrainController>() : nullptr;
    Anim = gameObject().getComponent<Animator>();
    Cam = LeverPicker::findDriverCam(gameObject());
}

void Break3D::start() {
    controller = TrainController::instance.get();
    if (!camera()) Cam = LeverPicker::findDriverCam(gameObject());
}

Camera* Break3D::camera() const {
    return LeverPicker::cameraOf(Cam);
}

void Break3D::update() {
    const auto* input = engine().system<PointerInput>();
    if (!input) return;
    TrainController* c = level();
    DriverInput* record = c ? c->getComponent<DriverInput>() : nullptr;
    if (input->mouseButtonDown(PointerInput::kPrimary) &&
        LeverPicker::picked(engine(), camera(), gameObject(), input->mousePosition())) {
        if (c && c->Scon && c->Scon->CanShowHelp) c->Scon->BreakHelper3D(false);
        if (Anim) Anim->setBool("Breaking", true);
        TrainController::mouseOverUI = true;
        held_ = true;
        if (record) record->grabPointer(true);
    }
    // Only the hand that holds this lever lets it go: a release elsewhere (a HUD button, the end of a swipe)
    // leaves the other brakes alone.
    const Camera* cam = camera();
    const bool inSight = cam && cam->isActiveAndEnabled();
    // The test for a button that is not down ends the hold even if the frame with the release
    // event was missed, and losing the camera ends it with the finger still down.
    if (held_ &&
        (input->mouseButtonUp(PointerInput::kPrimary) || !input->mouseButton(PointerInput::kPrimary) || !inSight)) {
        held_ = false;
        TrainController::mouseOverUI = false;
        if (record) record->grabPointer(false);
        if (Anim) Anim->setBool("Breaking", false);
        // Without a record this lever set Breaking itself, so it must clear it; with one, it just
        // stops posting holdBrake.
        if (!record && c) c->Breaking = false;
    }
    if (!held_) return;
    if (record) {
        record->holdBrake(DriverInput::Source::CabLever);
    } else if (c) {
        c->Accel = 0.f;
        c->Breaking = true;
    }
}

// A disabled lever gets no update to notice the release, so the record's pointer is given back
// here.
void Break3D::onDisable() {
    if (!held_) return;
    held_ = false;
    if (Anim) Anim->setBool("Breaking", false);
    if (TrainController* c = level())
        if (DriverInput* record = c->getComponent<DriverInput>()) record->grabPointer(false);
}

TrainController* Break3D::level() const {
    if (TrainController* c = controller) return c;
    return Controller;
}

} // namespace ns
