// The loading scene's camera: names the train it shows. Data only; no rule reads it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class LSCamera : public Component {
    NS_COMPONENT(LSCamera)
    NS_REFS(LSCamera, NS_REF(Train))
public:
    Ref<GameObject> Train;

    LSCamera() = default;
    LSCamera(const LSCamera&) = default;
};

} // namespace ns
