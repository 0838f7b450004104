// A trigger volume that links the player's train, an AI train and a signal:
//   Activator    the player's engine ("EngineCollider") enters: Train is shown and sent "StartTrain" (with
//                all its parts), and the signal, if set and active, is sent "Stop".
//   Destroyer    an AI train's front marker ("AIFront") enters: Train is destroyed.
//   CrossTrigger an AI train's rear marker ("AIBack") enters: log "Crossed"; the signal, if set and active,
//                is sent "Go"; SecAITrain, if set, is sent "StartTrain"; with two ExtraTracks, every collider
//                under entry 0 is switched on and every one under entry 1 off.
// Anything else entering does nothing. Triggers are never used up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "trackside/TriggerType.h"

#include <vector>

namespace ns {

class AiTrainTrigger : public Component {
    NS_COMPONENT(AiTrainTrigger)
    NS_REFS(AiTrainTrigger, NS_REF(ExtraTracks), NS_REF(Train), NS_REF(Signal), NS_REF(SecAITrain))
public:
    static constexpr const char* kFrontName = "AIFront";
    static constexpr const char* kBackName = "AIBack";

    Ref<GameObject> Train;
    Ref<GameObject> Signal; // optional
    TriggerType type = TriggerType::Activator;
    Ref<GameObject> SecAITrain;               // optional, CrossTrigger only
    std::vector<Ref<GameObject>> ExtraTracks; // empty or two entries, CrossTrigger only

    AiTrainTrigger() = default;
    AiTrainTrigger(const AiTrainTrigger&) = default;

    void onTriggerEnter(Collider& other) override;

private:
    void sendToSignal(const char* message);
    static void switchColliders(GameObject& root, bool on);
};

} // namespace ns
