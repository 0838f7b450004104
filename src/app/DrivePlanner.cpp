#include "app/DrivePlanner.h"

#include "scenes/level/LevelData.h"

#include <algorithm>
#include <cmath>

namespace ns::app {

namespace {

constexpr float kStartLimit = 50.f; // every level starts under this limit, before its first speed zone
constexpr float kGravity = 9.81f;
constexpr float kMinRate = 0.12f;   // the plan never counts on less braking than this, units per metre
constexpr float kDescent = -0.005f; // steeper than this counts as a descent

} // namespace

DrivePlanner::DrivePlanner(const LevelData& level, const std::vector<int>& route, const std::vector<bool>& choices,
                           bool overspeed)
    : overspeed_(overspeed) {
    const TrackGeometry& g = *level.geometry;
    const float end = g.length(route);
    // The limits along the route: each from its zone to the next one.
    struct Zone {
        float at, limit;
    };
    std::vector<Zone> zones{{0.f, kStartLimit}};
    for (const auto& z : level.speedZones)
        if (level.onRoute(z.at, choices)) zones.push_back({z.at.distance, float(z.limit)});
    std::stable_sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const float to = i + 1 < zones.size() ? zones[i + 1].at : end;
        stretches_.push_back({zones[i].at, to, zones[i].limit - kLimitMargin, false});
    }
    float run = 0.f;
    for (int seg : route) {
        const auto& sg = g.segments()[std::size_t(seg)];
        if (sg.safeSpeed > 0.f) // the rear must be through before the train may speed up again: see setTrain
            stretches_.push_back({run - 10.f, run + sg.length, sg.safeSpeed - kLimitMargin, true});
        if (sg.gradient != 0.f) slopes_.push_back({run, run + sg.length, sg.gradient});
        run += sg.length;
    }
    for (auto& s : stretches_)
        s.speed = std::max(s.speed, kCreepSpeed);
}

void DrivePlanner::setTrain(float maxSpeed, float factor, float length) {
    maxSpeed_ = maxSpeed;
    factor_ = factor;
    length_ = length;
}

float DrivePlanner::gradientAt(float s) const {
    for (const auto& sl : slopes_)
        if (s >= sl.from && s < sl.to) return sl.gradient;
    return 0.f;
}

float DrivePlanner::rateOver(float s, float d, float speed) const {
    float steepest = 0.f;
    for (const auto& sl : slopes_)
        if (sl.to > s && sl.from < s + d) steepest = std::min(steepest, sl.gradient);
    const float v = std::max(speed, 10.f);
    const float pull = factor_ * factor_ * kGravity * -steepest / v;
    return std::max(kPlanRate - pull, kMinRate);
}

float DrivePlanner::brakingCurve(float d, float atPoint, float speed, float rate, float factor) {
    const float reaction = std::max(speed, 0.f) / factor * kReaction;
    return atPoint + rate * std::max(0.f, d - reaction);
}

float DrivePlanner::target(float s, float speed, float shownLimit, float stopAt, float holdAt) const {
    float target = maxSpeed_ - 1.f;
    if (!overspeed_) {
        target = std::min(target, shownLimit - kLimitMargin);
        // Looking ahead: far enough to brake from top speed on the steepest descent, and then some.
        const float horizon = maxSpeed_ / kMinRate + 100.f;
        for (const auto& st : stretches_) {
            // An unsafe curve binds until the rear of the train has left it (plus a little for the estimate of
            // where the train is); a limit ends at the next sign.
            const float to = st.curve ? st.to + length_ + 10.f : st.to;
            if (to <= s || st.from > s + horizon) continue;
            if (st.from <= s) {
                target = std::min(target, st.speed);
                continue;
            }
            const float d = st.from - s;
            target = std::min(target, brakingCurve(d, st.speed, speed, rateOver(s, d, speed), factor_));
        }
    }
    if (stopAt >= 0.f) {
        const float d = stopAt - s - kCreepDistance;
        target = std::min(target,
                          d > 0.f ? brakingCurve(d, kCreepSpeed, speed, rateOver(s, d, speed), factor_) : kCreepSpeed);
    }
    if (holdAt >= 0.f) {
        const float d = holdAt - s;
        target = std::min(target, d > 0.f ? brakingCurve(d, 0.f, speed, rateOver(s, d, speed), factor_) : 0.f);
    }
    return std::max(target, 0.f);
}

bool DrivePlanner::brake(float s, float speed, float target) {
    const float err = target - speed;
    // Near a point to stop at, a smaller excess already calls for the brake (the display reads whole units), and
    // so does a descent under the train.
    const float on = target < kCreepSpeed + 2.f || gradientAt(s) < kDescent ? -1.f : -2.5f;
    // A brake taken is held a while, and one let go is not taken again at once unless clearly needed: every
    // change between braking and driving swaps the wheels' mass and drag, and quick swaps jolt the train.
    if (sinceChange_ < 1000) ++sinceChange_;
    const bool settled = sinceChange_ >= kSettleFrames;
    if (!braking_ && err < on && (settled || err < -4.f)) {
        braking_ = true;
        sinceChange_ = 0;
    } else if (braking_ && err > -0.5f && settled) {
        braking_ = false;
        sinceChange_ = 0;
    }
    // Waiting before a signal or the line's end: the brake stays on (the display shows 0 while the train still
    // creeps).
    if (target < 0.5f) braking_ = true;
    return braking_;
}

} // namespace ns::app
