// Marks the rig's action camera and keeps the points of its opening path as level data; the shots themselves
// are run by CamManager.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class ActionCamera : public Component {
    NS_COMPONENT(ActionCamera)
    NS_REFS(ActionCamera, NS_REF(OpenActionPath))
public:
    std::vector<Ref<GameObject>> OpenActionPath;

    ActionCamera() = default;
    ActionCamera(const ActionCamera&) = default;
};

} // namespace ns
