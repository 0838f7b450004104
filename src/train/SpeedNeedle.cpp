/*
 * Turns the live train's speed into a needle rotation and a number label. Each frame update
 * fetches the train again, works out a target angle relative to the rest rotation stored in awake,
 * and eases the needle toward it. The static helpers hold the arithmetic, and the HUD dial calls
 * them too.
 */
#include "train/SpeedNeedle.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <cmath>

namespace ns {

float SpeedNeedle::needleAngle(float min, float max, float speed, float fullScale) {
    // Written as a negated test so that NaN is caught along with zero and negative scales, before
    // the division.
    if (!(fullScale > 0.f)) return min;
    const float target = (max - min) * speed / fullScale;
    // With a range of 0 to 240 and a full scale of 300, speed 150 gives 120 degrees, and speed 330
    // gives 264, which the clamp holds at 240.
    return std::clamp(std::fmod(target, 360.f), min, max);
}

std::string SpeedNeedle::speedLabel(float curSpeed, float maxSpeed) {
    // With a top speed of 80, 78.9 shows as 78 but 79.0 already shows as 80, so truncation can't
    // leave the number one short at full speed.
    const float shown = curSpeed < maxSpeed - 1.f ? curSpeed : maxSpeed;
    return std::to_string(static_cast<int>(shown));
}

float SpeedNeedle::turnFactor(const Engine& engine) {
    const float scale = engine.time().timeScale();
    if (!(scale > 0.f)) return 0.f;
    // At 1/60 s per frame and a time scale of 1 this comes to 0.1, so the needle closes a tenth of
    // the remaining angle each frame.
    return engine.time().smoothDeltaTime() * 0.1f * 60.f / scale;
}

TrainSelfControll* SpeedNeedle::liveTrain() {
    return TrainSelfControll::instance;
}

void SpeedNeedle::awake() {
    // Has to be read before the first update, which starts turning the same rotation.
    originalRotation = transform().localRotation();
}

void SpeedNeedle::start() {
    Scon = liveTrain();
}

void SpeedNeedle::update() {
    // A save-point restart replaces the train: follow the one that is there now.
    Scon = liveTrain();
    if (!Scon) return;
    rotValue = needleAngle(min, max, Scon->CurSpeed, kFullScale);
    transform().setLocalRotation(Quat::slerp(transform().localRotation(),
                                             originalRotation * Quat::angleAxis(rotValue, Vec3::forward()),
                                             turnFactor(engine())));
    if (GameObject* o = SpeedText.get())
        if (auto* t = o->getComponent<Text>()) t->text = speedLabel(Scon->CurSpeed, Scon->MaxSpeed);
}

} // namespace ns
