// A place on the track: a point on the centre line (top of the rails) and the horizontal heading there.
// Heading is in degrees about the world up axis: 0 faces +Z, 90 faces +X (a right turn raises it).
#pragma once

#include "platform/core/Vec3.h"

#include <cmath>

namespace ns {

struct TrackPose {
    Vec3 position{};
    float headingDeg = 0.f;

    // Horizontal unit vectors of the heading.
    Vec3 forward() const {
        float h = headingDeg * kDegToRad;
        return {std::sin(h), 0.f, std::cos(h)};
    }
    Vec3 right() const {
        float h = headingDeg * kDegToRad;
        return {std::cos(h), 0.f, -std::sin(h)};
    }

    static constexpr float kDegToRad = 3.14159265358979f / 180.f;
};

} // namespace ns
