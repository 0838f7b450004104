// The HUD speed dial: its needle (this UI element) turns about the reverse of its forward axis from its rest
// rotation toward (max - min) x CurSpeed / MaxSpeed degrees, clamped to [min, max], with the speed as a
// whole number on the dial.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"

namespace ns {

class RectTransform;
class TrainSelfControll;

class SpeedometerUI : public Component {
    NS_COMPONENT(SpeedometerUI)
    NS_REFS(SpeedometerUI, NS_REF(SpeedText), NS_REF(RT), NS_REF(Scon))
public:
    Quat originalRotation;
    float min = 0.f;
    float max = 240.f;
    float rotValue = 0.f;
    // The object of the dial's number (a Text).
    Ref<GameObject> SpeedText;
    Ref<TrainSelfControll> Scon;
    Ref<RectTransform> RT;

    SpeedometerUI() = default;
    SpeedometerUI(const SpeedometerUI&) = default;

    void awake() override;
    void start() override;
    void update() override;
};

} // namespace ns
