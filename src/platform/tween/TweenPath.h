// A path for a tween to follow: a straight polyline through the points, or a Catmull-Rom spline that passes
// smoothly through every point. Positions are looked up by the fraction of the path's length (not of its
// parameter), so an object driven by a linear fraction moves at an even speed even when the points are
// spaced unevenly. The direction along the path at the same fraction gives the facing for "orient to path".
#pragma once

#include "platform/core/Vec3.h"

#include <cstddef>
#include <vector>

namespace ns {

enum class PathShape { Straight, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    // Consecutive duplicate points are merged. Throws std::invalid_argument for an empty list or a point
    // that is not finite (naming its index).
    TweenPath(std::vector<Vec3> points, PathShape shape);

    PathShape shape() const { return shape_; }
    const std::vector<Vec3>& points() const { return points_; }
    float length() const { return length_; }
    bool empty() const { return points_.empty(); }

    // The point at a fraction of the path's length; the fraction is clamped to [0, 1].
    Vec3 pointAt(float fraction) const;
    // The unit direction of travel at that fraction; zero for a path of one point.
    Vec3 directionAt(float fraction) const;
    // Both at once, with one look-up.
    void sample(float fraction, Vec3& point, Vec3& direction) const;

private:
    struct Sample {
        float distance; // from the start of the path
        int segment;    // points_[segment] -> points_[segment + 1]
        float u;        // parameter within the segment
    };

    Vec3 evaluate(int segment, float u) const;
    Vec3 derivative(int segment, float u) const;
    Vec3 control(int i) const; // points_[i], with the end points reflected outwards past either end
    // The segment and parameter at a distance along the path.
    void locate(float fraction, int& segment, float& u) const;

    std::vector<Vec3> points_;
    std::vector<Sample> samples_;
    PathShape shape_ = PathShape::Straight;
    float length_ = 0.f;
};

} // namespace ns
