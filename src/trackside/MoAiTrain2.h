// Keeps a second AI train hidden until an Activator trigger shows it: on load it deactivates ThisTrainObj.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class MoAiTrain2 : public Component {
    NS_COMPONENT(MoAiTrain2)
    NS_REFS(MoAiTrain2, NS_REF(ThisTrainObj))
public:
    Ref<GameObject> ThisTrainObj;

    MoAiTrain2() = default;
    MoAiTrain2(const MoAiTrain2&) = default;

    void awake() override;
};

} // namespace ns
