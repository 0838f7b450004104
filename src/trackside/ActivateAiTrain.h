// Keeps an AI train hidden until an Activator trigger shows it: on load it deactivates Train. The tyre
// fields are kept as the level data gives them; no rule reads them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class ActivateAiTrain : public Component {
    NS_COMPONENT(ActivateAiTrain)
public:
    ObjectId Tyre1, Tyre2, Tyre3, Tyre4, Tyre5, Tyre6, Tyre7, Tyre8;
    ObjectId Train;

    ActivateAiTrain() = default;
    ActivateAiTrain(const ActivateAiTrain&) = default;

    void awake() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
