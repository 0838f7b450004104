#include "trackside/AiTrainTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void AiTrainTrigger::onTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject().name();
    if (name == PlayerEngine::kName) {
        if (type != TriggerType::Activator) return;
        if (GameObject* train = engine().resolve(Train)) {
            train->setActive(true);
            train->broadcastMessage(Name("StartTrain"));
        }
        sendToSignal("Stop");
    } else if (name == kFrontName && type == TriggerType::Destroyer) {
        if (GameObject* train = engine().resolve(Train)) engine().destroy(train);
    } else if (name == kBackName && type == TriggerType::CrossTrigger) {
        engine().log().info("Crossed");
        sendToSignal("Go");
        if (GameObject* second = engine().resolve(SecAITrain)) second->broadcastMessage(Name("StartTrain"));
        if (ExtraTracks.size() == 2) {
            if (GameObject* on = engine().resolve(ExtraTracks[0])) switchColliders(*on, true);
            if (GameObject* off = engine().resolve(ExtraTracks[1])) switchColliders(*off, false);
        }
    }
}

void AiTrainTrigger::sendToSignal(const char* message) {
    GameObject* signal = engine().resolve(Signal);
    if (signal && signal->activeInHierarchy()) signal->sendMessage(Name(message));
}

void AiTrainTrigger::switchColliders(GameObject& root, bool on) {
    for (Collider* c : root.getComponentsInChildren<Collider>(true))
        c->setEnabled(on);
}

} // namespace ns
