// Keeps an AI train hidden until an Activator trigger shows it: on load it deactivates Train. The tyre
// fields are kept as the level data gives them; no rule reads them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class ActivateAiTrain : public Component {
    NS_COMPONENT(ActivateAiTrain)
    NS_REFS(ActivateAiTrain, NS_REF(Tyre1), NS_REF(Tyre2), NS_REF(Tyre3), NS_REF(Tyre4), NS_REF(Tyre5), NS_REF(Tyre6),
            NS_REF(Tyre7), NS_REF(Tyre8), NS_REF(Train))
public:
    Ref<GameObject> Tyre1, Tyre2, Tyre3, Tyre4, Tyre5, Tyre6, Tyre7, Tyre8;
    Ref<GameObject> Train;

    ActivateAiTrain() = default;
    ActivateAiTrain(const ActivateAiTrain&) = default;

    void awake() override;
};

} // namespace ns
