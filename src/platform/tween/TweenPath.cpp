/*
 * Builds a table of distances along the path once, in the constructor, and answers every later
 * query from it. A fraction of the length goes through locate, which finds the segment and
 * parameter at that distance, and evaluate and derivative turn these into a position and a
 * tangent. The queries need the table and the merged points to agree, so both are set only at
 * construction. Paths of no point or one point never reach locate, which needs at least two
 * samples.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

// Arc-length table of a spline: a few samples per segment plus a share of the rest by the segment's
// length, so long segments bending into a sharp turn still move at an even speed (within a few percent).
constexpr int kSamplesPerSegment = 16;
constexpr int kSamplesByLength = 512;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

TweenPath::TweenPath(std::vector<Vec3> points, PathShape shape) : shape_(shape) {
    if (points.empty()) throw std::invalid_argument("TweenPath: the path has no points");
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!finite(points[i]))
            throw std::invalid_argument("TweenPath: point " + std::to_string(i) + " is not a finite position");
    points_.reserve(points.size());
    // Merging repeats keeps zero-length segments out, so a straight segment has a direction to
    // face.
    for (const Vec3& p : points)
        if (points_.empty() || !(points_.back() == p)) points_.push_back(p);

    // A single point gives 0 segments: both loops are skipped and the length stays 0.
    const int segments = static_cast<int>(points_.size()) - 1;
    // A coarse pass first, so each segment gets samples by its length along the curve, not its chord.
    std::vector<float> rough(static_cast<std::size_t>(segments), 0.f);
    float roughTotal = 0.f;
    for (int s = 0; s < segments; ++s) {
        Vec3 a = points_[std::size_t(s)];
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 b = evaluate(s, static_cast<float>(k) / kSamplesPerSegment);
            rough[std::size_t(s)] += Vec3::distance(a, b);
            a = b;
        }
        roughTotal += rough[std::size_t(s)];
    }
    // The entry for distance 0 gives locate a sample before the first real one.
    samples_.push_back({0.f, 0, 0.f});
    Vec3 prev = points_.front();
    float distance = 0.f;
    for (int s = 0; s < segments; ++s) {
        // On a straight segment distance grows linearly with u, so its end is the only sample
        // needed.
        int perSegment = 1;
        if (shape_ == PathShape::CatmullRom) {
            const float share = roughTotal > 0.f ? rough[std::size_t(s)] / roughTotal : 0.f;
            // A segment holding half of the rough length gets 16 + 256 = 272 samples.
            perSegment = kSamplesPerSegment + static_cast<int>(std::ceil(share * kSamplesByLength));
        }
        for (int k = 1; k <= perSegment; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(perSegment);
            const Vec3 p = evaluate(s, u);
            distance += Vec3::distance(prev, p);
            samples_.push_back({distance, s, u});
            prev = p;
        }
    }
    length_ = distance;
}

Vec3 TweenPath::control(int i) const {
    const int n = static_cast<int>(points_.size());
    // With end points at x = 1 and x = 3 the reflected one is at 2 * 1 - 3 = -1. Needs at least
    // two points.
    if (i < 0) return points_[0] * 2.f - points_[1];
    if (i >= n) return points_[static_cast<std::size_t>(n - 1)] * 2.f - points_[static_cast<std::size_t>(n - 2)];
    return points_[static_cast<std::size_t>(i)];
}

Vec3 TweenPath::evaluate(int s, float u) const {
    const Vec3 p1 = points_[static_cast<std::size_t>(s)];
    const Vec3 p2 = points_[static_cast<std::size_t>(s + 1)];
    if (shape_ == PathShape::Straight) return Vec3::lerp(p1, p2, u);
    // Returning the points themselves at the ends keeps rounding in the cubic from opening gaps
    // where segments meet.
    if (u <= 0.f) return p1;
    if (u >= 1.f) return p2;
    const Vec3 p0 = control(s - 1), p3 = control(s + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vec3 TweenPath::derivative(int s, float u) const {
    const Vec3 p1 = points_[static_cast<std::size_t>(s)];
    const Vec3 p2 = points_[static_cast<std::size_t>(s + 1)];
    // Not of unit length; sample normalizes it.
    if (shape_ == PathShape::Straight) return p2 - p1;
    const Vec3 p0 = control(s - 1), p3 = control(s + 2);
    return ((p2 - p0) + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * (2.f * u) +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * (3.f * u * u)) *
           0.5f;
}

void TweenPath::locate(float fraction, int& segment, float& u) const {
    // Written as a negation so that NaN also becomes 0.
    if (!(fraction > 0.f)) fraction = 0.f;
    if (fraction > 1.f) fraction = 1.f;
    // For a straight path through x = 0, 2 and 10, fraction 0.6 gives d = 6. The sample found is
    // the one at 10, the one before is at 2, so w = 4 / 8 = 0.5 and the point is halfway along the
    // second segment, at x = 6.
    const float d = fraction * length_;
    // First sample at or beyond the distance; interpolate from the one before.
    auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    if (it == samples_.end()) it = samples_.end() - 1;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    // Two samples at the same distance would divide by zero; the later one is taken instead.
    const float w = span > 0.f ? std::clamp((d - a.distance) / span, 0.f, 1.f) : 1.f;
    segment = b.segment;
    // a may end the previous segment (u = 1 there), which is u = 0 of this one.
    const float ua = a.segment == b.segment ? a.u : 0.f;
    u = ua + (b.u - ua) * w;
}

Vec3 TweenPath::pointAt(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    // Ends exactly on the last point, without rounding from the table.
    if (fraction >= 1.f) return points_.back();
    int s = 0;
    float u = 0.f;
    locate(fraction, s, u);
    return evaluate(s, u);
}

Vec3 TweenPath::directionAt(float fraction) const {
    Vec3 point, direction;
    sample(fraction, point, direction);
    return direction;
}

void TweenPath::sample(float fraction, Vec3& point, Vec3& direction) const {
    if (points_.size() < 2) {
        point = points_.empty() ? Vec3{} : points_[0];
        direction = {};
        return;
    }
    int s = 0;
    float u = 0.f;
    locate(fraction, s, u);
    point = fraction >= 1.f ? points_.back() : evaluate(s, u);
    Vec3 d = derivative(s, u);
    // Where the spline's tangent vanishes, the chord between two points just either side stands in
    // for it; clamping keeps both within the segment.
    if (d.sqrMagnitude() < 1e-12f) d = evaluate(s, std::min(u + 1e-3f, 1.f)) - evaluate(s, std::max(u - 1e-3f, 0.f));
    direction = d.normalized();
}

} // namespace ns
