// The HUD speed dial: its needle (this UI element) turns about the reverse of its forward axis from its rest
// rotation toward (max - min) x CurSpeed / MaxSpeed degrees, clamped to [min, max], with the speed as a
// whole number on the dial.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Quat.h"

namespace ns {

class RectTransform;
class TrainSelfControll;

class SpeedometerUI : public Component {
    NS_COMPONENT(SpeedometerUI)
public:
    Quat originalRotation;
    float min = 0.f;
    float max = 240.f;
    float rotValue = 0.f;
    // The object of the dial's number (a Text).
    ObjectId SpeedText;
    TrainSelfControll* Scon = nullptr;
    RectTransform* RT = nullptr;

    SpeedometerUI() = default;
    SpeedometerUI(const SpeedometerUI&) = default;

    void awake() override;
    void start() override;
    void update() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
