// Easing curves for tweens: map the fraction of a tween's time (0..1) to the fraction of its way (0..1).
// Every curve starts at exactly 0 and ends at exactly 1, except Punch, which kicks out to 1 early, swings
// back and forth with a shrinking amplitude and comes to rest at exactly 0 (a shake that returns home).
// Elastic curves and Punch overshoot, so their values leave [0, 1] between the end points.
#pragma once

#include <optional>
#include <string_view>

namespace ns {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch,
};

class Easing {
public:
    // t outside [0, 1] is clamped, so callers can pass a raw time fraction.
    static float evaluate(Ease ease, float t);

    // The curve's name as written in code ("OutExpo"), and back; nullopt for an unknown name.
    static std::string_view name(Ease ease);
    static std::optional<Ease> fromName(std::string_view name);

    // Every curve, in declaration order (for tables and tests).
    static constexpr int kCount = static_cast<int>(Ease::Punch) + 1;
    static Ease at(int i) { return static_cast<Ease>(i); }
};

} // namespace ns
