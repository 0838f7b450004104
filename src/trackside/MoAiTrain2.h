// Keeps a second AI train hidden until an Activator trigger shows it: on load it deactivates ThisTrainObj.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class MoAiTrain2 : public Component {
    NS_COMPONENT(MoAiTrain2)
public:
    ObjectId ThisTrainObj;

    MoAiTrain2() = default;
    MoAiTrain2(const MoAiTrain2&) = default;

    void awake() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
