// The cab's speed needle: turns about its local forward axis from its rest rotation (speed 0) toward
// (max - min) x CurSpeed / 300 degrees, clamped to [min, max], and shows the speed as a whole number beside
// it. The HUD dial (SpeedometerUI) follows the same rule against the train's top speed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"

#include <string>

namespace ns {

class TrainSelfControll;

class SpeedNeedle : public Component {
    NS_COMPONENT(SpeedNeedle)
    NS_REFS(SpeedNeedle, NS_REF(SpeedText), NS_REF(Scon))
public:
    Quat originalRotation;
    // The needle's angle range in degrees (level data).
    float min = 0.f;
    float max = 240.f;
    float rotValue = 0.f;
    // The object of the number beside the needle (a Text).
    Ref<GameObject> SpeedText;
    Ref<TrainSelfControll> Scon;

    // The speed the needle shows at its full deflection.
    static constexpr float kFullScale = 300.f;

    SpeedNeedle() = default;
    SpeedNeedle(const SpeedNeedle&) = default;

    void awake() override;
    void start() override;
    void update() override;

    // (max - min) x speed / fullScale, reduced modulo 360 (keeping its sign), clamped to [min, max].
    static float needleAngle(float min, float max, float speed, float fullScale);
    // The number beside a needle: the speed truncated while below top speed - 1, the top speed from there.
    static std::string speedLabel(float curSpeed, float maxSpeed);
    // The smoothed turn's share of the way this frame (0 while time stands still).
    static float turnFactor(const Engine& engine);
    // The live train's TrainSelfControll: the instance, re-read so a restarted train's is never stale.
    static TrainSelfControll* liveTrain();
};

} // namespace ns
