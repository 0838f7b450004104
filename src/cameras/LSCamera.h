// The loading scene's camera: names the train it shows. Data only; no rule reads it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class LSCamera : public Component {
    NS_COMPONENT(LSCamera)
public:
    ObjectId Train;

    LSCamera() = default;
    LSCamera(const LSCamera&) = default;

    void remap(const CloneMap& map) override { Train = map(Train); }
};

} // namespace ns
