/*
 * Stores a path as cubic curves and turns a normalised position into a place, a direction and a
 * rotation on it. Adding a segment measures it as a chain of short chords and appends to
 * segments_, tables_ and starts_ together, so the three share one index. locate uses those lengths
 * to choose a segment and curve parameter, and the position, direction and rotation queries take
 * the Location it returns.
 */
#include "platform/campath/CameraPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

CameraPath& CameraPath::addSegment(const Vec3& start, const Vec3& control1, const Vec3& control2, const Vec3& end) {
    const std::string where = "camera path segment " + std::to_string(segments_.size());
    if (!finite(start) || !finite(control1) || !finite(control2) || !finite(end))
        throw std::invalid_argument(where + ": a point is not finite");
    if (!segments_.empty() && Vec3::distance(segments_.back().end, start) > kJoinTolerance)
        throw std::invalid_argument(where + ": starts " + std::to_string(Vec3::distance(segments_.back().end, start)) +
                                    " m away from the end of the previous segment");
    // Copied before anything is appended: continueTo passes a reference to the last stored end,
    // which growing segments_ could leave dangling.
    Segment s{start, control1, control2, end};
    std::array<float, kSamples + 1> table{};
    Vec3 prev = start;
    for (int i = 1; i <= kSamples; ++i) {
        Vec3 p = point(s, float(i) / float(kSamples));
        table[std::size_t(i)] = table[std::size_t(i - 1)] + Vec3::distance(prev, p);
        prev = p;
    }
    // Pushed before total_ grows, so it holds the distance at which this segment begins.
    starts_.push_back(total_);
    total_ += table.back();
    segments_.push_back(s);
    tables_.push_back(table);
    return *this;
}

CameraPath& CameraPath::continueTo(const Vec3& control1, const Vec3& control2, const Vec3& end) {
    if (segments_.empty()) throw std::logic_error("camera path: continueTo on a path with no segment");
    return addSegment(segments_.back().end, control1, control2, end);
}

CameraPath& CameraPath::setPointRotations(std::vector<Quat> rotations) {
    // The count is not checked here, so rotations may be given before the segments; validate
    // compares the two.
    for (auto& q : rotations)
        q = q.normalized();
    rotations_ = std::move(rotations);
    return *this;
}

void CameraPath::validate() const {
    if (segments_.empty()) throw std::invalid_argument("camera path: no segments");
    if (orientation_ == Orientation::PointRotations && rotations_.size() != segments_.size() + 1)
        throw std::invalid_argument("camera path: " + std::to_string(segments_.size()) + " segments need " +
                                    std::to_string(segments_.size() + 1) + " point rotations, " +
                                    std::to_string(rotations_.size()) + " given");
}

Vec3 CameraPath::point(const Segment& s, float u) {
    float v = 1.f - u;
    return s.start * (v * v * v) + s.control1 * (3.f * v * v * u) + s.control2 * (3.f * v * u * u) +
           s.end * (u * u * u);
}

Vec3 CameraPath::derivative(const Segment& s, float u) {
    float v = 1.f - u;
    return (s.control1 - s.start) * (3.f * v * v) + (s.control2 - s.control1) * (6.f * v * u) +
           (s.end - s.control2) * (3.f * u * u);
}

CameraPath::Location CameraPath::locate(float t, bool evenSpeed) const {
    if (segments_.empty()) return {};
    // The negated test also sends NaN to the start.
    if (!(t > 0.f)) return {0, 0.f};
    if (t >= 1.f) return {segments_.size() - 1, 1.f};
    if (!evenSpeed || total_ <= 0.f) {
        float f = t * float(segments_.size());
        std::size_t i = std::min(std::size_t(f), segments_.size() - 1);
        return {i, std::clamp(f - float(i), 0.f, 1.f)};
    }
    // With segments 4 and 6 long, starts_ is {0, 4}; t = 0.7 gives d = 7, so i = 1 and local = 3.
    float d = t * total_;
    // The last segment whose start is at or before d.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), d);
    std::size_t i = std::size_t(std::max<std::ptrdiff_t>(0, (it - starts_.begin()) - 1));
    const auto& table = tables_[i];
    float local = std::clamp(d - starts_[i], 0.f, table.back());
    // Finds the sample interval holding local. hi is at least 1 so that hi - 1 exists even when
    // local is 0; frac then places u between the two samples, and an interval of zero length gives
    // 0 instead of a division by zero.
    auto jt = std::lower_bound(table.begin(), table.end(), local);
    std::size_t hi = std::size_t(std::max<std::ptrdiff_t>(1, jt - table.begin()));
    hi = std::min<std::size_t>(hi, kSamples);
    float a = table[hi - 1], b = table[hi];
    float frac = b > a ? (local - a) / (b - a) : 0.f;
    return {i, (float(hi - 1) + frac) / float(kSamples)};
}

Vec3 CameraPath::directionAt(const Location& at) const {
    const Segment& s = segments_.at(at.segment);
    Vec3 d = derivative(s, at.u);
    if (d.sqrMagnitude() > 1e-10f) return d.normalized();
    // A control point sitting on its end point: the derivative vanishes there, the curve still has a
    // direction a little way in.
    const float e = 1e-3f;
    // Measures a tiny chord around u, cut to the segment at its ends: at u = 0 it runs from 0 to
    // 0.001.
    Vec3 a = point(s, std::max(0.f, at.u - e)), b = point(s, std::min(1.f, at.u + e));
    if ((b - a).sqrMagnitude() > 1e-12f) return (b - a).normalized();
    return (s.end - s.start).normalized();
}

Quat CameraPath::pointRotationAt(const Location& at) const {
    // For a Location from locate, this also ensures that segment + 1 is a valid index: three
    // segments have four rotations, and segment 2 blends the last two.
    if (rotations_.size() != segments_.size() + 1) return Quat::identity();
    return Quat::slerp(rotations_[at.segment], rotations_[at.segment + 1], at.u);
}

} // namespace ns
