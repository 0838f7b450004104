// On a wheel set's rigid body: when the scene starts, lets the wheel spin fast (angular speed up to 50) and
// sets the train layers apart: layers 0 (track, triggers) and 8 (trains, ground) ignore each other, 8 collides
// with itself.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class Tyrecheck : public Component {
    NS_COMPONENT(Tyrecheck)
public:
    static constexpr float kMaxAngularVelocity = 50.f;

    Tyrecheck() = default;
    Tyrecheck(const Tyrecheck&) = default;

    void start() override;
};

} // namespace ns
