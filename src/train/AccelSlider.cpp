/*
 * Publishes the slider's value as a static that is refreshed each frame, so the last slider to
 * update sets what readers see.
 */
#include "train/AccelSlider.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/ui/Slider.h"

namespace ns {

float AccelSlider::Accel = 0.f;
bool AccelSlider::Breaking = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("AccelSlider", [] {
    AccelSlider::Accel = 0.f;
    AccelSlider::Breaking = false;
});

void AccelSlider::start() {
    GameObject* gm = engine().find("GameManager");
    Controller = gm ? gm->getComponent<TrainController>() : nullptr;
    mySlider = gameObject().getComponent<Slider>();
}

// Looks the slider up afresh instead of using mySlider; with no Slider on the object, Accel keeps
// its last value.
void AccelSlider::update() {
    if (auto* slider = gameObject().getComponent<Slider>()) Accel = slider->value();
}

} // namespace ns
