// Mirrors the UI slider on its own object into the static Accel every frame, for components that want the
// throttle of that slider without holding it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Slider;
class TrainController;

class AccelSlider : public Component {
    NS_COMPONENT(AccelSlider)
    NS_REFS(AccelSlider, NS_REF(mySlider), NS_REF(Controller))
public:
    static float Accel;
    static bool Breaking;

    Ref<Slider> mySlider;
    // Found on "GameManager" on the first frame.
    Ref<TrainController> Controller;

    AccelSlider() = default;
    AccelSlider(const AccelSlider&) = default;

    void start() override;
    void update() override;
};

} // namespace ns
