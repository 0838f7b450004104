// A brake limit kept as level data; nothing reads it yet.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class BrakeScript : public Component {
    NS_COMPONENT(BrakeScript)
public:
    int BrakeLimitValue = 0;
};

} // namespace ns
