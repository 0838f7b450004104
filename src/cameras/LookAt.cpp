/*
 * Aims at the engine body through a handle. An update that finds the handle empty only looks the
 * body up again, so the turning resumes one update later.
 */
#include "cameras/LookAt.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "train/TrainSelfControll.h"

namespace ns {

GameObject* LookAt::engineBody() const {
    const TrainController* controller = TrainController::instance;
    // Each link is tested before the next is followed.
    if (!controller || !controller->Scon || !controller->Scon->engineRb) return nullptr;
    return &controller->Scon->engineRb->gameObject();
}

void LookAt::start() {
    Traget = engineBody();
}

void LookAt::update() {
    if (GameObject* aim = Traget.get())
        transform().lookAt(aim->transform().position());
    else
        Traget = engineBody();
}

} // namespace ns
