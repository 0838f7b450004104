// How a careful driver decides the speed to aim at: it knows the line from the map (the limits, the curves
// marked unsafe above a speed, the gradients, the end of the line) and looks far enough ahead to brake for
// each of them at the train's braking rate, reduced on a descent where gravity pushes the train on. Stops
// and red signals are handed in as they come up. The autopilot turns the target into throttle and brake.
//
// Braking of these trains is drag on the wheel sets, so speed falls roughly in proportion to distance run:
// the plan uses speed units lost per metre, at about half what the brake delivers, after a reaction run.
#pragma once

#include <vector>

namespace ns {
class TrackGeometry;
struct LevelData;
} // namespace ns

namespace ns::app {

class DrivePlanner {
public:
    // Keep this far under a limit (units): XP markers fine above limit + 1.
    static constexpr float kLimitMargin = 3.f;
    // Speed (units) to roll into a station's front trigger; the stop registers below 10.
    static constexpr float kCreepSpeed = 6.f;
    // Distance before the stop point at which the creep speed must be reached, metres.
    static constexpr float kCreepDistance = 25.f;
    // Planned braking, speed units lost per metre (the slowest-braking train loses about 0.9).
    static constexpr float kPlanRate = 0.45f;
    // Seconds of running before the brake bites (its drag takes a while to build).
    static constexpr float kReaction = 1.2f;

    // The route of these junction choices; `overspeed` ignores every limit and unsafe curve (a mistake).
    DrivePlanner(const LevelData& level, const std::vector<int>& route, const std::vector<bool>& choices,
                 bool overspeed);

    // The train: its top speed and speed factor (units per m/s) and its length, for how long it must stay slow
    // through an unsafe curve.
    void setTrain(float maxSpeed, float factor, float length);

    // The speed to aim at with the front of the train `s` metres along the route at `speed`, under the limit
    // the HUD shows now. `stopAt` / `holdAt`: where the front must be at creep speed (a stop) or at rest
    // (a red signal, the end of the line); negative for none.
    float target(float s, float speed, float shownLimit, float stopAt, float holdAt) const;

    // Whether to hold the brake: once clearly too fast, until the speed is back near the target. A descent
    // under the train brakes sooner, as gravity works against the closed throttle.
    bool brake(float s, float speed, float target);

    // Highest speed (units) `d` metres before a point that must be passed at `atPoint`, braking at `rate`
    // units per metre after a reaction run at `speed`.
    static float brakingCurve(float d, float atPoint, float speed, float rate, float factor);

    // The gradient of the route at s (rise per metre).
    float gradientAt(float s) const;

private:
    struct Stretch { // a speed the train must not exceed from `from` to `to` along the route
        float from, to, speed;
        bool curve; // a curve marked unsafe above a speed: held until the whole train is through
    };
    struct Slope {
        float from, to, gradient;
    };
    // Braking rate over the run from s to s + d: gravity on the steepest descent takes its share.
    float rateOver(float s, float d, float speed) const;

    std::vector<Stretch> stretches_;
    std::vector<Slope> slopes_;
    bool overspeed_ = false;
    float maxSpeed_ = 45.f, factor_ = 5.f, length_ = 60.f;
    bool braking_ = false;
    static constexpr int kSettleFrames = 45; // calls (frames) a brake decision stands before it may change
    int sinceChange_ = 1000;
};

} // namespace ns::app
