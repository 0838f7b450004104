#include "cameras/LookAt.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "train/TrainSelfControll.h"

namespace ns {

ObjectId LookAt::engineBody() const {
    const TrainController* controller = TrainController::instance;
    if (!controller || !controller->Scon || !controller->Scon->engineRb) return {};
    return controller->Scon->engineRb->gameObject().id();
}

void LookAt::start() {
    Traget = engineBody();
}

void LookAt::update() {
    if (GameObject* aim = Traget.valid() ? engine().resolve(Traget) : nullptr)
        transform().lookAt(aim->transform().position());
    else
        Traget = engineBody();
}

} // namespace ns
