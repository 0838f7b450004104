#include "trackside/CheckCollisions.h"

#include "cameras/CamManager.h"
#include "environment/BGSoundManager.h"
#include "level/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "trackside/HornZoneMainTrigger.h"

namespace ns {

namespace {

bool isHornZone(const GameObject& zone) {
    return zone.name() == HornZoneMainTrigger::kObjectName;
}

// Where the crash shot looks: the first contact, or the other object when the step reported none.
Vec3 crashPoint(const Collision& collision) {
    return collision.contacts.empty() ? collision.gameObject().transform().position()
                                      : collision.contacts.front().point;
}

} // namespace

// ---- horn zones -------------------------------------------------------------------------------------------

void CheckCollisions::onTriggerStay(Collider& other) {
    GameObject& zone = other.gameObject();
    if (!isHornZone(zone) || !zone.activeInHierarchy()) return;
    TrainController* c = TrainController::instance;
    if (!c || !c->soundingHorn) return;
    c->ShowMsg(kHornMsg, false);
    c->updateXP(kHornXP);
    // The exit this sends finds the zone off and charges nothing.
    zone.setActive(false);
}

void CheckCollisions::onTriggerExit(Collider& other) {
    GameObject& zone = other.gameObject();
    if (!isHornZone(zone) || !zone.activeInHierarchy()) return;
    TrainController* c = TrainController::instance;
    if (!c) return;
    c->ShowMsg(kSilentMsg, true);
    c->updateXP(kSilentXP);
    zone.setActive(false);
}

// ---- crashes ----------------------------------------------------------------------------------------------

void CheckCollisions::onCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    TrainController* c = TrainController::instance;
    if (!c || c->State == Gamestate::LevelFailed) return;
    GameObject& other = collision.gameObject();
    const bool aiTrain = other.compareTag(kAITrainTag);
    if (!aiTrain && !other.compareTag(kDummyTag)) return;

    BGSoundManager::playEffectIfPresent(BGSoundManager::kCrash);
    c->State = Gamestate::LevelFailed;
    c->failTyepe = FailType::Crashed;
    auto* body = other.getComponent<Rigidbody>();
    // A dummy may stand frozen in place; the crash throws it.
    if (!aiTrain && body) body->setConstraints(RigidbodyConstraints::None);
    invoke("fail", kFailDelay);
    if (CamManager* rig = CamManager::instance) rig->LevelFailAction(crashPoint(collision));
    // Thrown by the impact; an object that already has a body keeps that one (a second would fight it).
    if (!body) other.addComponent<Rigidbody>();
}

void CheckCollisions::fail() {
    if (TrainController* c = TrainController::instance) c->Crashed();
}

} // namespace ns
