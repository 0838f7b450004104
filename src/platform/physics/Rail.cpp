/*
 * Turns a polyline into a smooth track line and answers where a point or a distance lies on it.
 * setPoints() validates the points and derives bounds, running chord lengths and tangents; the
 * queries rely on these arrays having equal size. closest() picks a segment on the straight chords
 * and refines on the cubic curve, while at() finds the segment from the running lengths, and both
 * end in sampleOnSegment(). Enabling and disabling tell the physics world which rails exist.
 */
#include "platform/physics/Rail.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace ns {

namespace {
constexpr float kMinSpacing = 0.001f;
// The extra 0.0001 lets points meant to be 1 m apart pass despite float rounding.
constexpr float kMaxSpacing = 1.0f + 1e-4f;
} // namespace

// registered_ is left out, so a copy starts unregistered until its own onEnable().
Rail::Rail(const Rail& other)
    : Component(other), derailSpeed(other.derailSpeed), railHeight(other.railHeight), points_(other.points_),
      tangents_(other.tangents_), cumulative_(other.cumulative_), lo_(other.lo_), hi_(other.hi_) {}

void Rail::setPoints(std::vector<Vec3> pts) {
    const std::string who = gameObject().name();
    if (pts.size() < 2) throw std::invalid_argument("Rail on \"" + who + "\": needs at least two points");
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const float d = Vec3::distance(pts[i - 1], pts[i]);
        // Written as a negated range so that a NaN distance is refused too; all checks come before
        // points_ is replaced, so a throw here leaves the old track intact.
        if (!(d >= kMinSpacing && d <= kMaxSpacing))
            throw std::invalid_argument("Rail on \"" + who + "\": point " + std::to_string(i) + " is " +
                                        std::to_string(d) + " m from the one before (allowed 0.001 to 1)");
    }
    points_ = std::move(pts);
    const std::size_t n = points_.size();
    lo_ = hi_ = points_.front();
    for (const Vec3& p : points_)
        for (int k = 0; k < 3; ++k) {
            lo_[k] = std::min(lo_[k], p[k]);
            hi_[k] = std::max(hi_[k], p[k]);
        }
    cumulative_.assign(n, 0.f);
    for (std::size_t i = 1; i < n; ++i)
        cumulative_[i] = cumulative_[i - 1] + Vec3::distance(points_[i - 1], points_[i]);
    // Tangent at a point: the direction of the chord through its neighbours, so curvature spreads smoothly.
    tangents_.assign(n, Vec3{});
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& a = points_[i == 0 ? 0 : i - 1];
        const Vec3& b = points_[i + 1 < n ? i + 1 : n - 1];
        tangents_[i] = (b - a).normalized();
    }
    // At the ends, mirror the neighbour's tangent about the end chord: exact on a circle, straight stays
    // straight, and a curve does not bulge at the last segment.
    if (n >= 3) {
        const Vec3 d0 = (points_[1] - points_[0]).normalized();
        // With d0 = (1, 0, 0) and a neighbour tangent of (0.8, 0.6, 0), this gives 1.6 * d0 -
        // tangent = (0.8, -0.6, 0).
        tangents_[0] = (d0 * (2.f * Vec3::dot(d0, tangents_[1])) - tangents_[1]).normalized();
        const Vec3 d1 = (points_[n - 1] - points_[n - 2]).normalized();
        tangents_[n - 1] = (d1 * (2.f * Vec3::dot(d1, tangents_[n - 2])) - tangents_[n - 2]).normalized();
    }
}

namespace {

// Looks through the active part of a subtree for colliders, stopping at the first enabled one.
void scanColliders(const GameObject& o, bool& any, bool& enabled) {
    for (const auto& c : o.components())
        if (const auto* col = dynamic_cast<const Collider*>(c.get())) {
            // Disabled colliders count here, which lets isGuiding() tell a switched-off branch
            // from a rail that has no colliders.
            any = true;
            if (col->enabled()) {
                enabled = true;
                return;
            }
        }
    for (const Transform* child : o.transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        scanColliders(child->gameObject(), any, enabled);
        if (enabled) return;
    }
}

} // namespace

bool Rail::isGuiding() const {
    if (!gameObject().activeInHierarchy() || points_.size() < 2) return false;
    bool any = false, enabled = false;
    scanColliders(gameObject(), any, enabled);
    return enabled || !any;
}

Vec3 Rail::curvePoint(std::size_t i, float t) const {
    const float len = cumulative_[i + 1] - cumulative_[i];
    // The unit tangents are scaled by the chord length because t covers the whole segment in 0 to
    // 1; without it the curve would bulge on short segments. Needs i + 1 to be a valid point
    // index.
    const Vec3 m0 = tangents_[i] * len, m1 = tangents_[i + 1] * len;
    const float t2 = t * t, t3 = t2 * t;
    return points_[i] * (2.f * t3 - 3.f * t2 + 1.f) + m0 * (t3 - 2.f * t2 + t) +
           points_[i + 1] * (3.f * t2 - 2.f * t3) + m1 * (t3 - t2);
}

// Change per unit of t, not per metre: on a straight segment its length is the chord length.
Vec3 Rail::curveDerivative(std::size_t i, float t) const {
    const float len = cumulative_[i + 1] - cumulative_[i];
    const Vec3 m0 = tangents_[i] * len, m1 = tangents_[i + 1] * len;
    const float t2 = t * t;
    return points_[i] * (6.f * t2 - 6.f * t) + m0 * (3.f * t2 - 4.f * t + 1.f) + points_[i + 1] * (6.f * t - 6.f * t2) +
           m1 * (3.f * t2 - 2.f * t);
}

Rail::Sample Rail::sampleOnSegment(std::size_t i, float t) const {
    Sample s;
    // Distance runs linearly in t between the chord sums, so it agrees with at(), which inverts
    // the same formula.
    s.distance = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
    s.point = curvePoint(i, t);
    s.tangent = curveDerivative(i, t).normalized();
    // Where the derivative is too small to give a direction, the chord supplies it.
    if (s.tangent.sqrMagnitude() < 0.5f) s.tangent = (points_[i + 1] - points_[i]).normalized();
    return s;
}

float Rail::projectOnSegment(std::size_t i, const Vec3& p) const {
    const Vec3 a = points_[i], ab = points_[i + 1] - a;
    float t = std::clamp(Vec3::dot(p - a, ab) / std::max(ab.sqrMagnitude(), 1e-12f), 0.f, 1.f);
    // Two Gauss-Newton steps onto the smooth curve; the chord guess is already within the segment's sag.
    for (int k = 0; k < 2; ++k) {
        const Vec3 d = curveDerivative(i, t);
        const float dd = d.sqrMagnitude();
        if (dd < 1e-12f) break;
        // Steps by the part of the remaining offset that lies along the curve; the clamp makes a
        // point beyond the segment give exactly 0 or 1, which closest() tests for.
        t = std::clamp(t - Vec3::dot(curvePoint(i, t) - p, d) / dd, 0.f, 1.f);
    }
    return t;
}

Rail::Sample Rail::closest(const Vec3& p, int hint, int* segmentOut) const {
    const int segments = int(points_.size()) - 1;
    // Without a segment the default sample comes back and *segmentOut is not written.
    if (segments < 1) return Sample{};
    int best = 0;
    float bestT = 0.f, bestD = std::numeric_limits<float>::max();
    if (hint < 0 || hint >= segments) {
        // Full search on the chords, then refine the winner and its neighbours on the curve.
        for (int i = 0; i < segments; ++i) {
            const Vec3 a = points_[std::size_t(i)], ab = points_[std::size_t(i) + 1] - a;
            const float t = std::clamp(Vec3::dot(p - a, ab) / std::max(ab.sqrMagnitude(), 1e-12f), 0.f, 1.f);
            const float d = (a + ab * t - p).sqrMagnitude();
            if (d < bestD) bestD = d, best = i;
        }
        hint = best;
    }
    // Local search: walk from the hint along the chords until the point projects inside one (or onto the
    // vertex between two), then settle on the smooth curve of that segment.
    auto chordParam = [&](int i) {
        const Vec3 a = points_[std::size_t(i)], ab = points_[std::size_t(i) + 1] - a;
        return Vec3::dot(p - a, ab) / std::max(ab.sqrMagnitude(), 1e-12f);
    };
    int i = hint;
    float tc = chordParam(i);
    if (tc < 0.f) {
        // With points 1 m apart along x, hint 4 and p.x = 2.5, the parameters run -1.5, -0.5, 0.5
        // and the walk stops on segment 2. Moving one way only, it must end.
        while (i > 0) {
            const float prev = chordParam(i - 1);
            if (prev > 1.f) break; // beside the vertex between i - 1 and i
            --i;
            tc = prev;
            if (tc >= 0.f) break;
        }
    } else if (tc > 1.f) {
        while (i + 1 < segments) {
            const float next = chordParam(i + 1);
            if (next < 0.f) break;
            ++i;
            tc = next;
            if (tc <= 1.f) break;
        }
    }
    (void)tc;
    best = i;
    bestT = projectOnSegment(std::size_t(i), p);
    // The curve bulges a little past the chord: near a vertex the neighbour may hold the nearer point.
    if (bestT <= 0.f && i > 0) {
        const float t = projectOnSegment(std::size_t(i - 1), p);
        if ((curvePoint(std::size_t(i - 1), t) - p).sqrMagnitude() <
            (curvePoint(std::size_t(i), bestT) - p).sqrMagnitude())
            best = i - 1, bestT = t;
    } else if (bestT >= 1.f && i + 1 < segments) {
        const float t = projectOnSegment(std::size_t(i + 1), p);
        if ((curvePoint(std::size_t(i + 1), t) - p).sqrMagnitude() <
            (curvePoint(std::size_t(i), bestT) - p).sqrMagnitude())
            best = i + 1, bestT = t;
    }
    if (segmentOut) *segmentOut = best;
    return sampleOnSegment(std::size_t(best), bestT);
}

Rail::Sample Rail::at(float distance) const {
    if (points_.size() < 2) return Sample{};
    const float d = std::clamp(distance, 0.f, length());
    // upper_bound gives the first point beyond d. For lengths 0, 1, 2 and d = 1.25 that is index
    // 2, so i = 1 and t = 0.25; d = 2 gives i = 2, which the min brings back to the last segment
    // with t = 1.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    std::size_t i = std::size_t(std::max<std::ptrdiff_t>(0, (it - cumulative_.begin()) - 1));
    i = std::min(i, points_.size() - 2);
    const float len = cumulative_[i + 1] - cumulative_[i];
    return sampleOnSegment(i, len > 0.f ? std::clamp((d - cumulative_[i]) / len, 0.f, 1.f) : 0.f);
}

void Rail::onEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) {
        w->railEnabled(*this);
        registered_ = true;
    }
}

void Rail::onDisable() {
    // Makes a second call do nothing, as when onDestroy() follows an onDisable() that already
    // removed the rail.
    if (!registered_) return;
    if (auto* w = engine().system<PhysicsWorld>()) w->railDisabled(*this);
    registered_ = false;
}

void Rail::onDestroy() {
    onDisable();
}

} // namespace ns
