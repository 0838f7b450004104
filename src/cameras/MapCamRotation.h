// A marker on the level map's camera, with no fields and no behaviour.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class MapCamRotation : public Component {
    NS_COMPONENT(MapCamRotation)
public:
    MapCamRotation() = default;
    MapCamRotation(const MapCamRotation&) = default;
};

} // namespace ns
