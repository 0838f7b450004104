/*
 * Decides by speed on entry whether the train crashes or is held. A crash sets the state and
 * queues Crashed(); a hold brakes and freezes the train, and is repeated from onTriggerStay if it
 * moves again.
 */
#include "trackside/BufferStop.h"

#include "cameras/CamManager.h"
#include "environment/BGSoundManager.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/PlayerEngine.h"
#include "train/TrainSelfControll.h"

namespace ns {

void BufferStop::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    TrainController* c = TrainController::instance;
    if (!c || c->State == Gamestate::LevelFailed) return;
    // Without a Scon the speed counts as 0, which leads to a hold.
    const float speed = c->Scon ? c->Scon->CurSpeed : 0.f;
    // The limit itself still holds: 15 stops the train, 15.1 crashes it.
    if (speed <= kHardHit) {
        engine().log().info("Buffer stops reached");
        hold();
        return;
    }
    // Set first, this also keeps onTriggerStay from holding the crashed train.
    c->State = Gamestate::LevelFailed;
    c->failTyepe = FailType::Crashed;
    engine().log().info("Crashed into the buffer stops at " + std::to_string(static_cast<int>(speed)));
    if (CamManager* rig = CamManager::instance) rig->LevelFailAction(transform().position());
    BGSoundManager::playEffectIfPresent(BGSoundManager::kCrash);
    invoke("LoadLevelFail", kFailDelay);
}

void BufferStop::onTriggerStay(Collider& other) {
    // A train held at the buffers stays there, whatever the throttle says.
    TrainController* c = TrainController::instance;
    // Speeds up to 0.5 count as standing, so the hold is not resent on every step.
    if (PlayerEngine::is(other) && c && c->State != Gamestate::LevelFailed && c->Scon && c->Scon->CurSpeed > 0.5f)
        hold();
}

void BufferStop::hold() {
    TrainController* c = TrainController::instance;
    if (!c) return;
    c->HaltBreak();
    if (GameObject* train = c->TrainOnTrack.get()) train->broadcastMessage(Name("FreezTrain"));
}

void BufferStop::LoadLevelFail() {
    if (TrainController* c = TrainController::instance) c->Crashed();
}

} // namespace ns
