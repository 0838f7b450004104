// A marker scenes put on road dummies; it carries no fields and does nothing.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class DummyRotationFreezer : public Component {
    NS_COMPONENT(DummyRotationFreezer)
};

} // namespace ns
