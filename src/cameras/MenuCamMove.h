// Swings a menu camera slowly back and forth about the vertical: 2 s after its first frame it turns, over
// 5 s each way and without end, between its own yaw and a yaw taken from refPoint.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class MenuCamMove : public Component {
    NS_COMPONENT(MenuCamMove)
    NS_REFS(MenuCamMove, NS_REF(refPoint))
public:
    Ref<GameObject> refPoint;

    static constexpr float kSwingSeconds = 5.f;
    static constexpr float kSwingDelay = 2.f;

    MenuCamMove() = default;
    MenuCamMove(const MenuCamMove&) = default;

    void start() override;

    // The yaw the swing turns to: the y component of refPoint's local rotation quaternion (the component,
    // not an angle: a small value), plus 0.03.
    static float swingYaw(const GameObject& refPoint);
};

} // namespace ns
