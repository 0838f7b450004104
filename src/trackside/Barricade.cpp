/*
 * Turns the first engine contact, solid or trigger, into a failed level. Both callbacks feed
 * hit(), which marks the failure, starts the camera and sound, then leaves Crashed() to a delayed
 * call.
 */
#include "trackside/Barricade.h"

#include "cameras/CamManager.h"
#include "environment/BGSoundManager.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace ns {

void Barricade::onCollisionEnter(const Collision& collision) {
    if (collision.collider) hit(collision.collider->gameObject());
}

void Barricade::onTriggerEnter(Collider& other) {
    hit(other.gameObject());
}

void Barricade::hit(const GameObject& by) {
    if (by.name() != kEngineColliderName) return;
    TrainController* c = TrainController::instance;
    // Setting LevelFailed below makes this test reject later contacts, so the delayed call is
    // queued once per failure.
    if (!c || c->State == Gamestate::LevelFailed) return;
    c->State = Gamestate::LevelFailed;
    c->failTyepe = FailType::Crashed;
    engine().log().info("Crashed" + by.name());
    // The rig and the sound are optional; the failure goes ahead without them.
    if (CamManager* rig = CamManager::instance) rig->BarricadeAction(transform());
    BGSoundManager::playEffectIfPresent(BGSoundManager::kCrash);
    // Game time: under the shot's slow motion this is several seconds of real time.
    invoke("LoadLevelFail", kFailDelay);
}

void Barricade::LoadLevelFail() {
    if (TrainController* c = TrainController::instance) c->Crashed();
}

} // namespace ns
