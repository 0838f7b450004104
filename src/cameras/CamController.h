// The common base of the camera controllers (the driver's-seat follower, the orbit camera): lets a level
// find every camera controller by one type.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class CamController : public Component {
    NS_COMPONENT(CamController)
public:
    CamController() = default;
    CamController(const CamController&) = default;
};

} // namespace ns
