#include "train/TurnManager.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace ns {

namespace {

// The object's colliders and those of its active descendants.
void setColliders(Transform* root, bool on) {
    if (!root) return;
    for (Collider* c : root->gameObject().getComponentsInChildren<Collider>())
        c->setEnabled(on);
}

} // namespace

void TurnManager::start() {
    setBranch(DefaultLeft);
}

void TurnManager::setBranch(bool left) {
    // Off first, so both branches are never guiding together.
    setColliders(left ? RightTrack : LeftTrack, false);
    setColliders(left ? LeftTrack : RightTrack, true);
}

// The engine may enter with a request already held, so the entry step decides as well as the stay steps.
void TurnManager::onTriggerEnter(Collider& other) {
    decide(other);
}

void TurnManager::onTriggerStay(Collider& other) {
    decide(other);
}

void TurnManager::decide(Collider& other) {
    if (other.gameObject().name() != "EngineCollider") return;
    TrainController* controller = TrainController::instance;
    if (!controller) return;
    Collider* own = getComponent<Collider>();
    if (own && !own->enabled()) return;
    if (controller->LeftTurn) {
        setBranch(true);
        if (own) own->setEnabled(false);
    }
    if (controller->RightTurn) {
        setBranch(false);
        if (own) own->setEnabled(false);
    }
}

} // namespace ns
