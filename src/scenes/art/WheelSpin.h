// Turns a wheel that is only drawn (no wheel set of its own under it) by the distance its object travels
// along its own forward direction, so it rolls in step with the real wheel sets beside it. Art only: it
// reads its object's position and sets its own local rotation about X, nothing else.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace ns {

class WheelSpin : public Component {
    NS_COMPONENT(WheelSpin)
public:
    float radius = 0.3f;

    WheelSpin() = default;
    WheelSpin(const WheelSpin& o) : Component(o), radius(o.radius) {}

    void onEnable() override { primed_ = false; }
    void start() override;
    void lateUpdate() override;

    // Degrees turned so far.
    float angle() const { return angle_; }

private:
    bool drawn_ = true; // nothing draws the wheel in a headless run: it is left as it is
    bool primed_ = false;
    Vec3 last_{};
    float angle_ = 0.f;
};

} // namespace ns
