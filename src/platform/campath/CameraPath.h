// An authored camera path: cubic Bézier segments joined end to start, how the camera is turned along it, and
// an arc-length table per segment so a path can be travelled at an even speed whatever its control points.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <array>
#include <cstddef>
#include <vector>

namespace ns {

class CameraPath {
public:
    // AlongPath: the camera looks down the path's direction of travel. LookAtTarget: at the animator's look
    // target. PointRotations: the rotations given per point (segment ends), interpolated along each segment.
    enum class Orientation { AlongPath, LookAtTarget, PointRotations };

    struct Segment {
        Vec3 start, control1, control2, end;
    };
    // A place on the path: a segment and the Bézier parameter in it.
    struct Location {
        std::size_t segment = 0;
        float u = 0.f;
    };

    // Chord samples per segment for the arc-length table.
    static constexpr int kSamples = 64;
    // How far a segment may start from the previous end.
    static constexpr float kJoinTolerance = 1e-3f;

    // A segment; one that does not start where the previous one ends, or has a non-finite point, throws
    // std::invalid_argument naming its index.
    CameraPath& addSegment(const Vec3& start, const Vec3& control1, const Vec3& control2, const Vec3& end);
    // A segment from the previous end (std::logic_error on an empty path).
    CameraPath& continueTo(const Vec3& control1, const Vec3& control2, const Vec3& end);

    CameraPath& setOrientation(Orientation o) {
        orientation_ = o;
        return *this;
    }
    Orientation orientation() const { return orientation_; }
    // Rotations for PointRotations: one per point, segmentCount() + 1 of them, first point first.
    CameraPath& setPointRotations(std::vector<Quat> rotations);
    const std::vector<Quat>& pointRotations() const { return rotations_; }
    // The up direction the camera keeps when it looks along the path or at a target.
    CameraPath& setUp(const Vec3& up) {
        up_ = up;
        return *this;
    }
    Vec3 up() const { return up_; }

    // Throws std::invalid_argument when the path cannot be played: no segment, or PointRotations without
    // one rotation per point.
    void validate() const;

    bool empty() const { return segments_.empty(); }
    std::size_t segmentCount() const { return segments_.size(); }
    const std::vector<Segment>& segments() const { return segments_; }
    // Arc length of the whole path and of one segment.
    float length() const { return total_; }
    float segmentLength(std::size_t i) const { return tables_.at(i).back(); }

    static Vec3 point(const Segment& s, float u);
    // First derivative in u (not normalised): at u = 0 it is 3 (control1 - start).
    static Vec3 derivative(const Segment& s, float u);

    // Where normalised position t (0 start, 1 end) is: by arc length when evenSpeed, else each segment
    // takes an equal share of t with u running linearly through it. t is clamped to [0, 1].
    Location locate(float t, bool evenSpeed = true) const;
    Vec3 positionAt(const Location& at) const { return point(segments_.at(at.segment), at.u); }
    // Unit direction of travel; where the derivative vanishes (a control point on its end point) the
    // direction a little further on, else the segment's chord.
    Vec3 directionAt(const Location& at) const;
    // The interpolated point rotation (PointRotations); identity when the rotations do not fit the path.
    Quat pointRotationAt(const Location& at) const;

private:
    std::vector<Segment> segments_;
    std::vector<std::array<float, kSamples + 1>> tables_; // arc length from segment start at u = i / kSamples
    std::vector<float> starts_;                           // arc length at each segment's start
    float total_ = 0.f;
    Orientation orientation_ = Orientation::AlongPath;
    std::vector<Quat> rotations_;
    Vec3 up_ = Vec3::up();
};

} // namespace ns
