/*
 * Places a list of track pieces end to end and answers questions about the resulting centre line.
 * The constructor runs layOut, which checks each piece, starts it where the one before ended and
 * calls itself for both branches of a junction; the results go into three vectors that refer to
 * each other by index. The route queries take a list of segment indices such as route() returns:
 * they add up lengths along it and ask the single segments for points, headings and slopes by
 * horizontal distance from the segment's start.
 */
#include "scenes/track/TrackGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace ns {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A description's explicit start must meet the previous end this closely.
constexpr float kPoseTolerance = 0.01f;
constexpr float kHeadingToleranceDeg = 0.1f;

[[noreturn]] void fail(const std::string& label, const std::string& reason) {
    throw std::invalid_argument(label + ": " + reason);
}

std::string describe(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Brings an angle into (-180, 180], so headings on either side of a full turn compare as close:
// 359.95 against 0 gives -0.05.
float wrapDeg(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

void checkFinite(const std::string& label, const char* what, float v) {
    if (!std::isfinite(v)) fail(label, std::string(what) + " is not a number");
}

} // namespace

// The slope changes linearly over the first `transition` metres, so the height there is a
// parabola; after that it rises at a constant gradient. From level into 0.02 over 40 m, both
// formulas give 0.4 m at s = 40, and s = 100 gives 0.4 + 0.02 * 60 = 1.6 m. With no transition the
// first formula is skipped, so nothing divides by zero.
float TrackGeometry::Segment::heightAt(float s) const {
    s = std::clamp(s, 0.f, length);
    const double g0 = entryGradient, g1 = gradient, lt = transition;
    if (s < lt) return float(g0 * s + (g1 - g0) * double(s) * s / (2.0 * lt));
    return float(g0 * lt + (g1 - g0) * lt * 0.5 + g1 * (s - lt));
}

// The derivative of heightAt, split at the same distance; change both together or the tangents
// stop following the points.
float TrackGeometry::Segment::slopeAt(float s) const {
    s = std::clamp(s, 0.f, length);
    if (s < transition) return entryGradient + (gradient - entryGradient) * s / transition;
    return gradient;
}

Vec3 TrackGeometry::Segment::pointAt(float s) const {
    s = std::clamp(s, 0.f, length);
    const double y = double(start.position.y) + double(heightAt(s));
    if (kind == TrackPieceKind::Straight) {
        Vec3 f = start.forward();
        return {float(start.position.x + double(f.x) * s), float(y), float(start.position.z + double(f.z) * s)};
    }
    // The heading grows by s / radius on a right turn and shrinks by it on a left one. From the
    // origin at heading 0, radius 100 and 90 degrees end at x = 100, z = 100 to the right and at x
    // = -100, z = 100 to the left.
    const double sigma = left ? -1.0 : 1.0;
    const double psi0 = double(start.headingDeg) * kPi / 180.0;
    const double psi = psi0 + sigma * s / radius;
    const double x = start.position.x - sigma * radius * (std::cos(psi) - std::cos(psi0));
    const double z = start.position.z + sigma * radius * (std::sin(psi) - std::sin(psi0));
    return {float(x), float(y), float(z)};
}

TrackPose TrackGeometry::Segment::poseAt(float s) const {
    s = std::clamp(s, 0.f, length);
    TrackPose p;
    p.position = pointAt(s);
    p.headingDeg = start.headingDeg;
    // The heading is not wrapped and may pass 360 or fall below 0 along a line, so compare
    // headings through wrapDeg.
    if (kind == TrackPieceKind::Curve) p.headingDeg += (left ? -1.f : 1.f) * float(double(s) / radius * 180.0 / kPi);
    return p;
}

Vec3 TrackGeometry::Segment::tangentAt(float s) const {
    // forward() is a horizontal unit vector and the slope is the rise per horizontal metre, so
    // their sum points along the line but is longer than 1 on a gradient.
    return (poseAt(s).forward() + Vec3::up() * slopeAt(s)).normalized();
}

float TrackGeometry::Segment::closestDistance(const Vec3& p) const {
    if (kind == TrackPieceKind::Straight) {
        Vec3 d = p - start.position;
        // The direction has no y part, so the height of p drops out of the product.
        return std::clamp(Vec3::dot(d, start.forward()), 0.f, length);
    }
    const float sigma = left ? -1.f : 1.f;
    const Vec3 centre = start.position + start.right() * (sigma * radius);
    Vec3 d = p - centre;
    d.y = 0.f;
    // The circle's centre is equally far from the whole arc and gives no direction to normalize,
    // so the start is returned.
    if (d.magnitude() < 1e-6f) return 0.f;
    // The centre line at heading psi lies at centre - sigma * R * right(psi).
    Vec3 u = d.normalized() * -sigma;
    // Inverts TrackPose::right(), whose components are (cos, 0, -sin) of the heading; hence the
    // minus on z.
    float psiDeg = std::atan2(-u.z, u.x) * 180.f / float(kPi);
    float turned = wrapDeg(sigma * (psiDeg - start.headingDeg));
    float arcDeg = angleDeg;
    if (turned >= 0.f && turned <= arcDeg) return turned * TrackPose::kDegToRad * radius;
    // Outside the arc: the nearer end.
    Vec3 a = pointAt(0.f) - p, b = pointAt(length) - p;
    a.y = b.y = 0.f;
    return a.sqrMagnitude() <= b.sqrMagnitude() ? 0.f : length;
}

TrackGeometry::TrackGeometry(const TrackPose& start, const std::vector<TrackPiece>& pieces) {
    if (pieces.empty()) fail("track", "no pieces");
    checkFinite("track start", "x", start.position.x);
    checkFinite("track start", "y", start.position.y);
    checkFinite("track start", "z", start.position.z);
    checkFinite("track start", "heading", start.headingDeg);
    // The main line becomes sequence 0, where route() begins. It starts from a level gradient, so
    // a sloping first piece eases in too.
    layOut(start, pieces, "track piece ", "", -1, false, 0.f);
}

// Lays out one sequence and returns its index. The recursive calls for branches push to the same
// vectors and may move their elements, so entries are reached by index each time; a reference held
// across a call could dangle.
int TrackGeometry::layOut(const TrackPose& start, const std::vector<TrackPiece>& pieces, const std::string& prefix,
                          const std::string& namePrefix, int parentJunction, bool leftBranch, float gradient) {
    const int seqIndex = int(sequences_.size());
    sequences_.push_back({});
    sequences_[seqIndex].parentJunction = parentJunction;
    sequences_[seqIndex].leftBranch = leftBranch;
    TrackPose pose = start;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TrackPiece& piece = pieces[i];
        // Both texts grow with each level of nesting: piece 0 in the right branch of a junction at
        // 4L2 gets the name 4L2R0.
        const std::string label = prefix + std::to_string(i);
        const std::string name = namePrefix + std::to_string(i);
        if (sequences_[seqIndex].junction >= 0)
            fail(label, "follows a junction; the line goes on inside the junction's branches");
        // An explicit start is only checked. The computed pose stays in use, so differences within
        // the tolerance do not add up along the line. The negated comparisons also reject NaN.
        if (piece.startPose) {
            const TrackPose& want = *piece.startPose;
            float gap = Vec3::distance(want.position, pose.position);
            if (!(gap <= kPoseTolerance))
                fail(label, "gap of " + describe(gap) + " m between its start and the end of the piece before it");
            float turn = std::fabs(wrapDeg(want.headingDeg - pose.headingDeg));
            if (!(turn <= kHeadingToleranceDeg))
                fail(label, "starts " + describe(turn) + " degrees off the heading of the piece before it");
        }
        // The finite checks come first because comparisons with NaN are false, which would let it
        // through the range checks.
        checkFinite(label, "gradient", piece.gradient);
        checkFinite(label, "safe speed", piece.safeSpeed);
        if (std::fabs(piece.gradient) > 0.1f)
            fail(label, "gradient " + describe(piece.gradient) + " is steeper than 10 %");
        if (piece.safeSpeed < 0.f) fail(label, "safe speed " + describe(piece.safeSpeed) + " is negative");

        if (piece.kind == TrackPieceKind::Junction) {
            if (piece.leftBranch.empty() || piece.rightBranch.empty())
                fail(label,
                     std::string("junction without a ") + (piece.leftBranch.empty() ? "left" : "right") + " branch");
            Junction j;
            j.label = label;
            j.name = "Junction " + name;
            j.fork = pose;
            j.defaultLeft = piece.defaultLeft;
            j.sequence = seqIndex;
            // Stored before its branches are laid out, so they can record it as their parent and
            // an outer junction gets a lower index than those nested in it.
            const int jIndex = int(junctions_.size());
            junctions_.push_back(j);
            sequences_[seqIndex].junction = jIndex;
            // Both branches leave the fork with the pose and gradient of the line before it.
            int l = layOut(pose, piece.leftBranch, label + ", left branch piece ", name + "L", jIndex, true, gradient);
            junctions_[jIndex].leftSequence = l;
            int r =
                layOut(pose, piece.rightBranch, label + ", right branch piece ", name + "R", jIndex, false, gradient);
            junctions_[jIndex].rightSequence = r;
            continue;
        }

        Segment seg;
        seg.label = label;
        seg.name = "Piece " + name;
        seg.kind = piece.kind;
        seg.start = pose;
        seg.gradient = piece.gradient;
        seg.safeSpeed = piece.safeSpeed;
        seg.sequence = seqIndex;
        if (piece.kind == TrackPieceKind::Straight) {
            checkFinite(label, "length", piece.length);
            if (piece.length <= 0.f) fail(label, "length " + describe(piece.length) + " must be positive");
            seg.length = piece.length;
        } else {
            checkFinite(label, "radius", piece.radius);
            checkFinite(label, "angle", piece.angleDeg);
            if (piece.radius <= 0.f) fail(label, "radius " + describe(piece.radius) + " must be positive");
            if (piece.angleDeg <= 0.f || piece.angleDeg > 360.f)
                fail(label, "angle " + describe(piece.angleDeg) + " must be above 0 and at most 360 degrees");
            seg.radius = piece.radius;
            seg.angleDeg = piece.angleDeg;
            seg.left = piece.left;
            seg.length = piece.horizontalLength();
            if (seg.length < 0.01f) fail(label, "curve is shorter than 1 cm");
        }
        seg.entryGradient = gradient;
        // At most half the piece is spent easing, so it ends at its own gradient, which the next
        // piece takes over: 60 m gives 30 m, 200 m gives the full 40 m.
        seg.transition = seg.gradient == gradient ? 0.f : std::min(kMaxTransition, seg.length * 0.5f);
        gradient = seg.gradient;
        // The end and middle are computed from the fields set above, so those must be complete by
        // here.
        seg.end = seg.poseAt(seg.length);
        seg.middle = seg.pointAt(seg.length * 0.5f);
        // No point is farther from the middle in a straight line than along the track, so half the
        // length covers both ends.
        seg.reach = seg.length * 0.5f + 0.5f;
        pose = seg.end;
        sequences_[seqIndex].segments.push_back(int(segments_.size()));
        segments_.push_back(seg);
    }
    return seqIndex;
}

std::vector<int> TrackGeometry::route(const std::vector<bool>& leftChoices) const {
    std::vector<int> out;
    int seq = 0;
    while (seq >= 0) {
        const Sequence& s = sequences_[std::size_t(seq)];
        out.insert(out.end(), s.segments.begin(), s.segments.end());
        if (s.junction < 0) break;
        const Junction& j = junctions_[std::size_t(s.junction)];
        // Choices go by junction index, not by the order in which the route meets the junctions.
        bool left = std::size_t(s.junction) < leftChoices.size() ? leftChoices[std::size_t(s.junction)] : j.defaultLeft;
        seq = left ? j.leftSequence : j.rightSequence;
    }
    return out;
}

float TrackGeometry::length(const std::vector<int>& route) const {
    double total = 0.0;
    for (int i : route)
        total += segments_.at(std::size_t(i)).length;
    return float(total);
}

TrackGeometry::Sample TrackGeometry::at(const std::vector<int>& route, float distance) const {
    if (route.empty()) throw std::invalid_argument("TrackGeometry::at: empty route");
    double before = 0.0;
    for (std::size_t k = 0; k < route.size(); ++k) {
        const Segment& seg = segments_.at(std::size_t(route[k]));
        // A distance exactly on a joint belongs to the earlier segment, and the last one takes
        // whatever lies beyond. On two 100 m segments, 100 gives the end of the first, and 250 is
        // clamped to 200.
        if (distance <= before + seg.length || k + 1 == route.size()) {
            float s = std::clamp(float(distance - before), 0.f, seg.length);
            Sample out;
            out.point = seg.pointAt(s);
            out.tangent = seg.tangentAt(s);
            out.pose = seg.poseAt(s);
            out.segment = route[k];
            out.distance = float(before + s);
            return out;
        }
        before += seg.length;
    }
    return {};
}

TrackGeometry::Offset TrackGeometry::offset(const std::vector<int>& route, const Vec3& p) const {
    // Horizontally no nearer to p than its middle less its reach.
    auto nearest = [&p](const Segment& seg) {
        const float dx = p.x - seg.middle.x, dz = p.z - seg.middle.z;
        return std::max(0.f, std::sqrt(dx * dx + dz * dz) - seg.reach);
    };
    auto squared = [&p](const Segment& seg) {
        Vec3 d = p - seg.pointAt(seg.closestDistance(p));
        return d.x * d.x + d.z * d.z;
    };
    // The segment whose bounds come nearest gives a distance no other segment beyond it can beat, so only
    // those that might are looked at closely: the same answer as looking at every one, for far less.
    const Segment* likely = nullptr;
    float likelyNearest = std::numeric_limits<float>::infinity();
    for (int i : route) {
        const Segment& seg = segments_.at(std::size_t(i));
        const float n = nearest(seg);
        if (n < likelyNearest) {
            likelyNearest = n;
            likely = &seg;
        }
    }
    // An actual distance, so a segment whose lower bound exceeds it cannot win. At 3 m this is 9:
    // a bound of 5 m (25) is skipped, one of 2 m (4) is examined.
    const float beatable = likely ? squared(*likely) : std::numeric_limits<float>::infinity();
    Offset best;
    float bestSq = std::numeric_limits<float>::infinity();
    double before = 0.0;
    for (int i : route) {
        const Segment& seg = segments_.at(std::size_t(i));
        const float n = nearest(seg);
        if (n * n > beatable) {
            // Skipped segments still count towards the distance along the route.
            before += seg.length;
            continue;
        }
        float s = seg.closestDistance(p);
        Vec3 c = seg.pointAt(s);
        Vec3 d = p - c;
        float h = d.x * d.x + d.z * d.z;
        // On a tie the segment met first on the route is kept. An empty route leaves segment at
        // -1.
        if (h < bestSq) {
            bestSq = h;
            best.lateral = Vec3::dot(d, seg.poseAt(s).right());
            best.vertical = d.y;
            best.distance = float(before + s);
            best.segment = i;
        }
        before += seg.length;
    }
    return best;
}

std::vector<Vec3> TrackGeometry::centreLine(int segment, float maxSpacing) const {
    const Segment& seg = segments_.at(std::size_t(segment));
    if (!(maxSpacing > 0.f)) throw std::invalid_argument("TrackGeometry::centreLine: spacing must be positive");
    // Spacing is along the slope: a gradient lengthens each step.
    const float steepest = std::max(std::fabs(seg.gradient), std::fabs(seg.entryGradient));
    const float slope = std::sqrt(1.f + steepest * steepest);
    // Rounding up keeps the steps within the limit: 100 m at gradient 0.1 with 0.5 m spacing needs
    // 200.998, so 201 steps and 202 points.
    int n = std::max(1, int(std::ceil(seg.length * slope / maxSpacing)));
    std::vector<Vec3> pts;
    pts.reserve(std::size_t(n) + 1);
    for (int k = 0; k <= n; ++k)
        pts.push_back(seg.pointAt(seg.length * float(k) / float(n)));
    return pts;
}

} // namespace ns
