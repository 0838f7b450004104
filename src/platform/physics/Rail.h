// One piece of track as the wheel sets see it: the centre line at the top of the rails, as a polyline of
// world points (spacing up to 1 m; the curve through them is smoothed, so joints do not jerk), and the
// speed along the track above which a wheel set on it derails (0: never).
//
// A rail guides only while its object is active in the hierarchy and, if its subtree holds colliders, at
// least one of them is enabled: a junction is two rails starting where the trunk ends, and the branch whose
// colliders are on takes the wheel sets. Rails join where one's end lies within 2 cm of the other's start or
// end; a wheel set may run either way along a rail.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

#include <cstddef>
#include <vector>

namespace ns {

class Rail : public Component {
    NS_COMPONENT(Rail)
public:
    // Where a point sits on the rail's smoothed centre line.
    struct Sample {
        float distance = 0.f; // along the rail from its first point, clamped to [0, length]
        Vec3 point;           // on the centre line
        Vec3 tangent;         // unit, toward increasing distance
    };

    Rail() = default;
    Rail(const Rail& other);

    // At least two points, consecutive points 1 mm to 1 m apart (finer is fine); otherwise
    // std::invalid_argument naming the object and the offending index.
    void setPoints(std::vector<Vec3> worldPoints);
    const std::vector<Vec3>& points() const { return points_; }
    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }

    // m/s along the track; 0 = never derails. Must be >= 0.
    float derailSpeed = 0.f;
    // Height of the rail tops above the polyline, metres (wheel centres sit wheelRadius above the tops).
    float railHeight = 0.f;

    // Active, and its subtree's colliders (if any) not all disabled.
    bool isGuiding() const;

    // The nearest point of the centre line to `p`; `hint` is a segment index to search from (a guide keeps
    // it between steps, so the search is local), -1 for a full search. Returns the segment found in
    // *segmentOut when given.
    Sample closest(const Vec3& p, int hint = -1, int* segmentOut = nullptr) const;
    // The centre line at a distance along the rail (clamped to [0, length]).
    Sample at(float distance) const;

    // Whether `p` lies within `margin` of the box around the rail's points (a cheap test before closest()).
    bool isNear(const Vec3& p, float margin) const {
        return p.x >= lo_.x - margin && p.y >= lo_.y - margin && p.z >= lo_.z - margin && p.x <= hi_.x + margin &&
               p.y <= hi_.y + margin && p.z <= hi_.z + margin;
    }

    Vec3 startPoint() const { return points_.front(); }
    Vec3 endPoint() const { return points_.back(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Curve on segment i at parameter t in [0, 1]: cubic Hermite through the points with smoothed tangents.
    Vec3 curvePoint(std::size_t i, float t) const;
    Vec3 curveDerivative(std::size_t i, float t) const;
    Sample sampleOnSegment(std::size_t i, float t) const;
    float projectOnSegment(std::size_t i, const Vec3& p) const;

    std::vector<Vec3> points_;
    std::vector<Vec3> tangents_;    // per point, unit
    std::vector<float> cumulative_; // distance at each point
    Vec3 lo_{}, hi_{};              // bounds of the points
    bool registered_ = false;
};

} // namespace ns
