#include "train/Break3D.h"

#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerInput.h"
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

void Break3D::remap(const CloneMap& map) {
    Anim = map(Anim);
    Cam = map(Cam);
}

Camera* Break3D::camera() const {
    return LeverPicker::cameraOf(engine(), Cam);
}

void Break3D::update() {
    const auto* input = engine().system<PointerInput>();
    if (!input) return;
    TrainController* c = level();
    if (input->mouseButtonDown(PointerInput::kPrimary) &&
        LeverPicker::picked(engine(), camera(), gameObject(), input->mousePosition())) {
        if (c && c->Scon && c->Scon->CanShowHelp) c->Scon->BreakHelper3D(false);
        if (Anim) Anim->setBool("Breaking", true);
        TrainController::mouseOverUI = true;
        if (c) {
            c->Accel = 0.f;
            c->Breaking = true;
        }
    }
    if (input->mouseButtonUp(PointerInput::kPrimary)) {
        TrainController::mouseOverUI = false;
        if (c) c->Breaking = false;
        if (Anim) Anim->setBool("Breaking", false);
    }
}

} // namespace ns
