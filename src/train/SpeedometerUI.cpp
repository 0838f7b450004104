/*
 * Drives the HUD dial each frame through SpeedNeedle's static helpers, so both gauges share one
 * rule for angle, label and smoothing. What differs is the full scale, here the train's own
 * MaxSpeed, and the reversed turning axis.
 */
#include "train/SpeedometerUI.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "train/SpeedNeedle.h"
#include "train/TrainSelfControll.h"

namespace ns {

void SpeedometerUI::awake() {
    originalRotation = transform().localRotation();
}

void SpeedometerUI::start() {
    Scon = SpeedNeedle::liveTrain();
    RT = getComponent<RectTransform>();
}

void SpeedometerUI::update() {
    Scon = SpeedNeedle::liveTrain();
    if (!Scon) return;
    // At half of MaxSpeed and the default range of 0 to 240 the target is 120 degrees; a MaxSpeed
    // of 0 gives min.
    rotValue = SpeedNeedle::needleAngle(min, max, Scon->CurSpeed, Scon->MaxSpeed);
    transform().setLocalRotation(Quat::slerp(transform().localRotation(),
                                             originalRotation * Quat::angleAxis(rotValue, -Vec3::forward()),
                                             SpeedNeedle::turnFactor(engine())));
    if (GameObject* o = SpeedText.get())
        if (auto* t = o->getComponent<Text>()) t->text = SpeedNeedle::speedLabel(Scon->CurSpeed, Scon->MaxSpeed);
}

} // namespace ns
