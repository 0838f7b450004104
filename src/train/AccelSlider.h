// Mirrors the UI slider on its own object into the static Accel every frame, for components that want the
// throttle of that slider without holding it.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class Slider;
class TrainController;

class AccelSlider : public Component {
    NS_COMPONENT(AccelSlider)
public:
    static float Accel;
    static bool Breaking;

    Slider* mySlider = nullptr;
    // Found on "GameManager" on the first frame.
    TrainController* Controller = nullptr;

    AccelSlider() = default;
    AccelSlider(const AccelSlider&) = default;

    void start() override;
    void update() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
