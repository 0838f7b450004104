#include "train/TrainSelfControll.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "train/MoveTrain.h"

namespace ns {

TrainSelfControll* TrainSelfControll::instance = nullptr;

void TrainSelfControll::awake() {
    instance = this;
    for (MoveTrain* wheel : gameObject().getComponentsInChildren<MoveTrain>())
        wheel->Scont = this;
}

void TrainSelfControll::update() {
    const float factor = speedFactor(PrefsSystem::of(engine()).getInt("SelTrain"));
    CurSpeed = engineRb ? engineRb->velocity().magnitude() * factor : 0.f;
    // The display snaps the last three units to the top speed.
    if (CurSpeed == MaxSpeed - 3.f) CurSpeed = MaxSpeed;
}

void TrainSelfControll::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TrainSelfControll::remap(const CloneMap& map) {
    engineRb = map(engineRb);
    AccelHelp = map(AccelHelp);
    BreakHelp = map(BreakHelp);
    TurnHelp = map(TurnHelp);
}

void TrainSelfControll::showHint(ObjectId hint, bool enable) {
    if (!CanShowHelp) return;
    if (GameObject* h = engine().resolve(hint)) h->setActive(enable);
}

void TrainSelfControll::AccelHelper3D(bool enable) {
    showHint(AccelHelp, enable);
}

void TrainSelfControll::BreakHelper3D(bool enable) {
    showHint(BreakHelp, enable);
}

void TrainSelfControll::TurnHelper3D(bool enable) {
    showHint(TurnHelp, enable);
}

} // namespace ns
