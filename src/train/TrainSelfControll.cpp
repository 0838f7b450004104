/*
 * Measures the train's speed and publishes it through a static instance that the gauges read.
 * awake sets the instance and links the wheels, update refreshes CurSpeed every frame, and the
 * repeating TrackTheSpeed turns that figure into sound through TrainSound. The hint and door
 * methods are entry points for other code: they switch hint objects or broadcast messages and keep
 * no state of their own.
 */
#include "train/TrainSelfControll.h"

#include "level/TrainController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "train/MoveTrain.h"
#include "train/TrainSound.h"

namespace ns {

TrainSelfControll* TrainSelfControll::instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("TrainSelfControll", [] { TrainSelfControll::instance = nullptr; });

void TrainSelfControll::awake() {
    instance = this;
    // This pass runs once, so a wheel attached to the train later does not get its Scont from
    // here.
    for (MoveTrain* wheel : gameObject().getComponentsInChildren<MoveTrain>())
        wheel->Scont = this;
}

void TrainSelfControll::update() {
    // At 20 m/s a SelTrain of 0 reads as 90 and a SelTrain of 3 as 100. Without an engine body the
    // speed is 0.
    const float factor = speedFactor(selTrain_.get(PrefsSystem::of(engine())));
    CurSpeed = engineRb ? engineRb->velocity().magnitude() * factor : 0.f;
    // The display snaps the last three units to the top speed.
    if (CurSpeed == MaxSpeed - 3.f) CurSpeed = MaxSpeed;
}

void TrainSelfControll::onDestroy() {
    // A replacement train may have set the instance in its own awake before this one goes; the
    // test keeps the old train from clearing the new one's entry.
    if (instance == this) instance = nullptr;
}

// CanShowHelp gates hiding as well as showing, so a visible hint has to be hidden before the flag
// is turned off.
void TrainSelfControll::showHint(GameObject* hint, bool enable) {
    if (!CanShowHelp) return;
    if (hint) hint->setActive(enable);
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

// ---- moving sound by speed ---------------------------------------------------------------------------

void TrainSelfControll::start() {
    invokeRepeating("TrackTheSpeed", 2.f, 1.f);
}

void TrainSelfControll::TrackTheSpeed() {
    if (TrainController::instance && TrainController::instance->inAction) return;
    TrainSound* sound = TrainSound::instance;
    AudioSource* moving = sound ? sound->movingSource() : nullptr;
    if (!moving) return;
    if (CurSpeed < 5.f) {
        if (moving->isPlaying()) sound->StopMovingSound();
        return;
    }
    if (!moving->isPlaying()) sound->StartMovingSound();
    // Applied after StartMovingSound, which sets the pitch to 1, so that the band has the last
    // word. A speed of 45 gives pitch 0.8 and volume 0.5.
    const TrainSound::Band band = TrainSound::movingBand(CurSpeed);
    moving->pitch = band.pitch;
    moving->volume = band.volume;
}

// ---- doors and passengers ----------------------------------------------------------------------------

void TrainSelfControll::OpenAllDoors() {
    gameObject().broadcastMessage(Name("OpenDoor"));
    gameObject().broadcastMessage(Name("StepIn"));
}

void TrainSelfControll::CloseAllDoors() {
    gameObject().broadcastMessage(Name("CloseDoor"));
}

void TrainSelfControll::DropThem() {
    engine().log().info("dROPPING");
    gameObject().broadcastMessage(Name("OpenDoor"));
    gameObject().broadcastMessage(Name("StepOut"));
}

} // namespace ns
