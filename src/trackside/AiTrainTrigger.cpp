/*
 * Reacts to an entering collider by its object name first and the trigger's type second; a pair
 * that does not match falls through without effect. The signal and collider work goes through two
 * small helpers.
 */
#include "trackside/AiTrainTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void AiTrainTrigger::onTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject().name();
    if (name == PlayerEngine::kName) {
        if (type != TriggerType::Activator) return;
        if (GameObject* train = Train.get()) {
            // Shown before the broadcast, so StartTrain reaches an active train.
            train->setActive(true);
            train->broadcastMessage(Name("StartTrain"));
        }
        // Sent even when no train is set.
        sendToSignal("Stop");
    } else if (name == kFrontName && type == TriggerType::Destroyer) {
        if (GameObject* train = Train.get()) engine().destroy(train);
    } else if (name == kBackName && type == TriggerType::CrossTrigger) {
        engine().log().info("Crossed");
        sendToSignal("Go");
        if (GameObject* second = SecAITrain.get()) second->broadcastMessage(Name("StartTrain"));
        if (ExtraTracks.size() == 2) {
            if (GameObject* on = ExtraTracks[0].get()) switchColliders(*on, true);
            if (GameObject* off = ExtraTracks[1].get()) switchColliders(*off, false);
        }
    }
}

// A signal under an inactive parent counts as inactive too; its message is dropped, not kept for
// later.
void AiTrainTrigger::sendToSignal(const char* message) {
    GameObject* signal = Signal.get();
    if (signal && signal->activeInHierarchy()) signal->sendMessage(Name(message));
}

// Changes only the colliders' enabled flags, not whether their objects are active.
void AiTrainTrigger::switchColliders(GameObject& root, bool on) {
    for (Collider* c : root.getComponentsInChildren<Collider>(true))
        c->setEnabled(on);
}

} // namespace ns
