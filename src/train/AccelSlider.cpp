#include "train/AccelSlider.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace ns {

float AccelSlider::Accel = 0.f;
bool AccelSlider::Breaking = false;

void AccelSlider::start() {
    GameObject* gm = engine().find("GameManager");
    Controller = gm ? gm->getComponent<TrainController>() : nullptr;
    mySlider = gameObject().getComponent<Slider>();
}

void AccelSlider::remap(const CloneMap& map) {
    mySlider = map(mySlider);
}

void AccelSlider::update() {
    if (auto* slider = gameObject().getComponent<Slider>()) Accel = slider->value();
}

} // namespace ns
