#include "scenes/art/LandArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SoftLines.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/ArtShapes.h"
#include "scenes/art/TrackArt.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace ns {

namespace {

using P = ArtPalette;
using S = ArtShapes;
using Segment = TrackGeometry::Segment;

constexpr float kThinBeyond = 40.f; // metres from the line

// Centre-line points of every segment, 2 m apart (closer than anything kept off a line is wide), for keeping
// things off the lines.
class Lines {
public:
    explicit Lines(const TrackGeometry& g) {
        for (const Segment& s : g.segments()) {
            const int n = std::max(1, int(s.length / 2.f));
            for (int k = 0; k <= n; ++k)
                points_.push_back(s.pointAt(s.length * float(k) / float(n)));
        }
        for (const Vec3& p : points_) {
            lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
            hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
        }
    }
    // Horizontal distance to the nearest line point.
    float distance(const Vec3& p) const {
        float best = 1e30f;
        for (const Vec3& q : points_) {
            const float dx = p.x - q.x, dz = p.z - q.z;
            best = std::min(best, dx * dx + dz * dz);
        }
        return std::sqrt(best);
    }
    const Vec3& lo() const { return lo_; }
    const Vec3& hi() const { return hi_; }

private:
    std::vector<Vec3> points_;
    Vec3 lo_{1e30f, 1e30f, 1e30f}, hi_{-1e30f, -1e30f, -1e30f};
};

void quad(MeshBuilder& b, const Vec3& a, const Vec3& c, const Vec3& d, const Vec3& e, const Color& col) {
    const Vec3 q[4] = {a, c, d, e};
    b.polygon(q, 4, col);
}

// An upright post from `base` up `height`, its sides only: its foot stands in the ground and its top in a
// crown or too small to see, so caps would be vertices never drawn on screen.
void post(MeshBuilder& b, const Vec3& base, float radius, float height, const Color& c, int sides) {
    constexpr float kTau = 6.2831853f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
        const Vec3 p0 = base + Vec3{std::cos(a0) * radius, 0.f, std::sin(a0) * radius};
        const Vec3 p1 = base + Vec3{std::cos(a1) * radius, 0.f, std::sin(a1) * radius};
        const Vec3 q[4] = {p0, p0 + Vec3{0.f, height, 0.f}, p1 + Vec3{0.f, height, 0.f}, p1};
        b.polygon(q, 4, c);
    }
}

// A cone's slopes without its base, which faces the ground under a crown and is never seen from above it.
void crown(MeshBuilder& b, const Vec3& base, float radius, float height, const Color& c, int sides) {
    constexpr float kTau = 6.2831853f;
    const Vec3 apex = base + Vec3{0.f, height, 0.f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
        b.triangle(base + Vec3{std::cos(a0) * radius, 0.f, std::sin(a0) * radius}, apex,
                   base + Vec3{std::cos(a1) * radius, 0.f, std::sin(a1) * radius}, c);
    }
}

void pine(MeshBuilder& b, const Vec3& at, float h, const Color& leaf) {
    post(b, at, h * 0.05f, h * 0.25f, P::trunk, 5);
    crown(b, at + Vec3{0.f, h * 0.2f, 0.f}, h * 0.3f, h * 0.5f, leaf, 6);
    crown(b, at + Vec3{0.f, h * 0.525f, 0.f}, h * 0.21f, h * 0.45f, P::shade(leaf, 1.08f), 6);
}

void broadleaf(MeshBuilder& b, const Vec3& at, float h, const Color& leaf) {
    post(b, at, h * 0.06f, h * 0.45f, P::trunk, 5);
    b.sphere(MeshPose(at + Vec3{0.f, h * 0.62f, 0.f}, Quat::identity(), {1.f, 0.85f, 1.f}), h * 0.36f, leaf, 3, 6);
}

void house(MeshBuilder& b, const Vec3& at, float headingDeg, int variant) {
    const Quat r = Quat::euler(0.f, headingDeg, 0.f);
    const float w = 6.f + float(variant % 3), d = 5.f + float(variant % 2) * 2.f, h = 3.f + float(variant % 2) * 2.5f;
    const Color wall = variant % 2 ? P::plaster : P::brick;
    const Color roof = variant % 3 == 1 ? P::roofSlate : P::roofTile;
    auto at3 = [&](float x, float y, float z) { return at + r * Vec3{x, y, z}; };
    b.box(MeshPose(at3(0.f, h * 0.5f - 0.5f, 0.f), r), {w, h + 1.f, d}, wall);
    b.prism(MeshPose(at3(0.f, h - 0.5f, 0.f), r), {{-w * 0.5f - 0.3f, 0.f}, {w * 0.5f + 0.3f, 0.f}, {0.f, 2.2f}},
            d + 0.6f, roof);
    b.box(MeshPose(at3(w * 0.2f, 0.5f, -d * 0.5f - 0.02f), r), {0.9f, 2.f, 0.06f}, P::trunk);
    for (float x : {-w * 0.25f, w * 0.3f})
        for (float y : {1.2f, h - 1.f})
            if (!(x > 0.f && y < 2.f)) b.box(MeshPose(at3(x, y, -d * 0.5f - 0.02f), r), {1.f, 0.9f, 0.06f}, P::window);
    b.box(MeshPose(at3(-w * 0.3f, h + 1.4f, 0.f), r), {0.5f, 1.4f, 0.5f}, P::brick); // chimney
}

// A long thin piece from a to c, its four long faces only: its ends meet the next span or a post, or are too
// small to see.
void rod(MeshBuilder& b, const Vec3& a, const Vec3& c, float width, float thickness, const Color& col) {
    const Vec3 d = c - a;
    if (d.magnitude() < 1e-5f) return;
    const Quat r = Quat::lookRotation(d, std::fabs(d.normalized().y) > 0.99f ? Vec3::forward() : Vec3::up());
    const Vec3 x = r * Vec3{width * 0.5f, 0.f, 0.f}, y = r * Vec3{0.f, thickness * 0.5f, 0.f};
    const Vec3 ring[4] = {x + y, -x + y, -x - y, x - y};
    for (int i = 0; i < 4; ++i) {
        const Vec3& u = ring[i];
        const Vec3& v = ring[(i + 1) % 4];
        const Vec3 q[4] = {a + u, a + v, c + v, c + u};
        b.polygon(q, 4, col);
    }
}

// A telegraph pole with its cross arm and insulators; the wires' anchor is its top.
void pole(MeshBuilder& b, const Vec3& at, float headingDeg, float h) {
    const Quat r = Quat::euler(0.f, headingDeg, 0.f);
    post(b, at, 0.11f, h, P::shade(P::trunk, 0.9f), 6);
    b.box(MeshPose(at + Vec3{0.f, h - 0.35f, 0.f}, r), {1.4f, 0.1f, 0.1f}, P::shade(P::trunk, 0.8f));
    for (float x : {-0.55f, 0.55f})
        b.box(MeshPose(at + r * Vec3{x, h - 0.24f, 0.f}), {0.07f, 0.12f, 0.07f}, P::boardWhite);
}

// The two wires of a span, each two straight stretches with a sag at the middle: as rods into `rods` and as
// soft lines into `lines`, which stand in for the rods where the picture's edges are not smoothed.
void wires(MeshBuilder& rods, Mesh& lines, const Vec3& a, const Vec3& c, float headingA, float headingC, float h) {
    constexpr float kRadius = 0.025f;
    const Quat ra = Quat::euler(0.f, headingA, 0.f), rc = Quat::euler(0.f, headingC, 0.f);
    for (float x : {-0.55f, 0.55f}) {
        const Vec3 p0 = a + ra * Vec3{x, h - 0.2f, 0.f}, p2 = c + rc * Vec3{x, h - 0.2f, 0.f};
        const Vec3 p1 = (p0 + p2) * 0.5f - Vec3{0.f, 0.35f, 0.f};
        rod(rods, p0, p1, kRadius, kRadius, P::black);
        rod(rods, p1, p2, kRadius, kRadius, P::black);
        SoftLines::add(lines, {p0, p1, p2}, kRadius, P::black, SoftLines::kSideways);
    }
}

// A post-and-rail fence from a to c.
void fence(MeshBuilder& b, const Vec3& a, const Vec3& c) {
    const Color wood = P::shade(P::trunk, 1.25f);
    for (float y : {0.45f, 0.85f})
        rod(b, a + Vec3{0.f, y, 0.f}, c + Vec3{0.f, y, 0.f}, 0.05f, 0.1f, wood);
    b.box(MeshPose(a + Vec3{0.f, 0.55f, 0.f}), {0.12f, 1.1f, 0.12f}, P::shade(wood, 0.85f));
}

void bush(MeshBuilder& b, const Vec3& at, float size, const Color& leaf) {
    b.sphere(MeshPose(at + Vec3{0.f, size * 0.35f, 0.f}, Quat::euler(0.f, size * 97.f, 0.f), {1.2f, 0.75f, 1.f}),
             size * 0.6f, leaf, 2, 5);
}

void hill(MeshBuilder& b, const Vec3& base, float radius, float height, const Color& c, bool cap) {
    // A low dome: a squashed sphere whose lower half lies under the plain, turned by its size so no two
    // show the same facets.
    b.sphere(MeshPose(base, Quat::euler(0.f, radius * 7.f, 0.f), {radius, height, radius}), 1.f, c, 4, 8);
    if (cap) b.cone(MeshPose(base + Vec3{0.f, height * 0.86f, 0.f}), radius * 0.42f, height * 0.3f, P::snowCap, 8);
}

} // namespace

float LandArt::plainHeight(const TrackGeometry& geometry) {
    return Lines(geometry).lo().y - kPlainBelow;
}

GameObject& LandArt::build(Engine& engine, const LevelData& level, const std::vector<Clearing>& clearings) {
    ArtKit& kit = ArtKit::of(engine);
    const TrackGeometry& g = *level.geometry;
    const Lines lines(g);
    const float plain = lines.lo().y - kPlainBelow;
    std::minstd_rand rng(std::uint32_t(1000 + level.level));
    auto uni = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    GameObject& root = engine.createObject("Scenery");
    const bool snow = level.weather == "snow";
    const Color grass = snow ? P::snowGround : P::grass, meadow = snow ? P::snowShade : P::meadow;
    MaterialRef mat = kit.material("Art/Land");

    // The plain, wide enough that its edge sits in the fog and behind the hills.
    {
        MeshBuilder b("Plain");
        const float m = 1500.f;
        const Vec3 lo = lines.lo() - Vec3{m, 0.f, m}, hi = lines.hi() + Vec3{m, 0.f, m};
        const int n = 6;
        // Nothing lies under the plain and it reaches further than the cameras see: the renderer need not
        // look for sky below it.
        RenderSettings::Ground& ground = RenderSettings::of(engine).ground;
        ground.present = true;
        ground.height = plain;
        ground.minX = lo.x, ground.maxX = hi.x, ground.minZ = lo.z, ground.maxZ = hi.z;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float x0 = lo.x + (hi.x - lo.x) * float(i) / n, x1 = lo.x + (hi.x - lo.x) * float(i + 1) / n;
                const float z0 = lo.z + (hi.z - lo.z) * float(j) / n, z1 = lo.z + (hi.z - lo.z) * float(j + 1) / n;
                quad(b, {x0, plain, z0}, {x0, plain, z1}, {x1, plain, z1}, {x1, plain, z0},
                     (i + j) % 2 ? meadow : grass);
            }
        // Hills beyond the line's surroundings, mountains further out.
        for (int k = 0; k < 90; ++k) {
            const bool far = k >= 70;
            const float out = far ? 900.f : 260.f;
            const Vec3 p{uni(lines.lo().x - out, lines.hi().x + out), plain,
                         uni(lines.lo().z - out, lines.hi().z + out)};
            const float r = far ? uni(180.f, 320.f) : uni(50.f, 130.f);
            const float dist = lines.distance(p);
            if (dist < r + (far ? 400.f : 120.f)) continue;
            hill(b, p - Vec3{0.f, 2.f, 0.f}, r, far ? uni(90.f, 170.f) : uni(14.f, 40.f),
                 snow  ? (k % 2 ? P::snowGround : P::snowShade)
                 : far ? P::hillFar
                       : (k % 3 ? P::hill : P::grassDark),
                 !snow && far && k % 2 == 0);
        }
        ArtKit::attach(engine, root, "Land", b.build(), mat);
    }

    auto clear = [&](const Vec3& p, float room) {
        if (lines.distance(p) < room) return false;
        for (const Clearing& c : clearings) {
            const float dx = p.x - c.at.x, dz = p.z - c.at.z;
            if (dx * dx + dz * dz < c.radius * c.radius) return false;
        }
        return true;
    };

    // Per piece: the skirts from the grass strip's edges down to the plain, and the trees along it.
    for (const Segment& s : g.segments()) {
        MeshBuilder b("Scenery " + s.name);
        const bool curve = s.kind == TrackPieceKind::Curve;
        const float innerEdge =
            curve ? std::min(TrackArt::kGrassHalfWidth, 0.8f * s.radius) : TrackArt::kGrassHalfWidth;
        const int n = std::max(1, int(std::ceil(s.length / (curve ? std::clamp(s.radius * 0.04f, 4.f, 20.f) : 25.f))));
        for (float side : {-1.f, 1.f}) {
            const bool inner = curve && ((side < 0.f) == s.left);
            const float edge = inner ? innerEdge : TrackArt::kGrassHalfWidth;
            const float reach = inner ? std::min(kSkirtOut, 0.95f * s.radius) : kSkirtOut;
            if (reach > edge + 1.f) {
                for (int k = 0; k < n; ++k) {
                    const TrackPose a = s.poseAt(s.length * float(k) / float(n)),
                                    c = s.poseAt(s.length * float(k + 1) / float(n));
                    const Vec3 ea = a.position + a.right() * (side * edge) + Vec3{0.f, -TrackArt::kGrassDepth, 0.f};
                    const Vec3 ec = c.position + c.right() * (side * edge) + Vec3{0.f, -TrackArt::kGrassDepth, 0.f};
                    Vec3 fa = a.position + a.right() * (side * reach), fc = c.position + c.right() * (side * reach);
                    fa.y = fc.y = plain;
                    if (side > 0.f)
                        quad(b, ea, ec, fc, fa, grass);
                    else
                        quad(b, fa, fc, ec, ea, grass);
                }
            }
            // Trees in loose clumps on the grass strip and the skirt.
            for (float d = uni(0.f, 20.f); d < s.length; d += uni(14.f, 34.f)) {
                const TrackPose p = s.poseAt(d);
                const float lateral = uni(11.f, std::min(reach, 70.f));
                // Beyond the first rows, where a tree is a few pixels in the haze, the wood is thinner.
                if (lateral > kThinBeyond && uni(0.f, 1.f) < 0.5f) continue;
                Vec3 at = p.position + p.right() * (side * lateral);
                at.y = lateral <= edge
                           ? p.position.y - TrackArt::kGrassDepth
                           : p.position.y - TrackArt::kGrassDepth +
                                 (plain - p.position.y + TrackArt::kGrassDepth) * (lateral - edge) / (reach - edge);
                if (!clear(at, 9.f)) continue;
                const float h = uni(5.f, 11.f);
                const float pick = uni(0.f, 1.f);
                if (pick < 0.5f)
                    pine(b, at - Vec3{0.f, 0.2f, 0.f}, h, pick < 0.25f ? P::pine : P::pineLight);
                else
                    broadleaf(b, at - Vec3{0.f, 0.2f, 0.f}, h * 0.8f, pick > 0.92f ? P::leafAutumn : P::leaf);
            }
        }
        // Life along the line: telegraph poles with their wires on the right, stretches of fence on the left,
        // bushes on both sides; each where it keeps clear of stations, roads and cameras. The wires are on
        // the side away from the chase camera's usual place, so they do not cut across its view up close.
        {
            constexpr float kPoleOut = 6.5f, kPoleHeight = 6.f, kPoleSpan = 55.f;
            MeshBuilder wireRods("wires " + s.name);
            Mesh wireLines("wire lines " + s.name);
            Vec3 last{};
            float lastHeading = 0.f;
            bool haveLast = false;
            for (float d = 10.f; d < s.length; d += kPoleSpan) {
                const TrackPose p = s.poseAt(d);
                const Vec3 at = p.position + p.right() * kPoleOut - Vec3{0.f, TrackArt::kGrassDepth, 0.f};
                if (!clear(at, kPoleOut - 0.5f)) {
                    haveLast = false;
                    continue;
                }
                pole(b, at, p.headingDeg + 90.f, kPoleHeight);
                // The span's wires too keep off the lines: near a fork another line passes under them.
                bool spanClear = haveLast;
                for (int k = 1; k < 4 && spanClear; ++k)
                    spanClear = clear(last + (at - last) * (float(k) / 4.f), 3.f);
                if (spanClear)
                    wires(wireRods, wireLines, last, at, lastHeading + 90.f, p.headingDeg + 90.f, kPoleHeight);
                last = at, lastHeading = p.headingDeg, haveLast = true;
            }
            if (!wireRods.empty()) {
                ArtKit::attach(engine, root, "Wires " + s.name, wireRods.build(), mat)
                    .getComponent<MeshRenderer>()
                    ->replacedBySoftLines = true;
                auto& lines = *ArtKit::attach(engine, root, "WireLines " + s.name,
                                              std::make_shared<Mesh>(std::move(wireLines)), mat)
                                   .getComponent<MeshRenderer>();
                lines.softLines = true;
                lines.castShadows = false;
            }
            if (uni(0.f, 1.f) < 0.3f) {
                constexpr float kFenceOut = 9.f, kPanel = 4.5f;
                const float from = uni(0.f, 0.3f) * s.length, to = from + uni(0.3f, 0.7f) * s.length;
                for (float d = from; d + kPanel < std::min(to, s.length); d += kPanel) {
                    const TrackPose p = s.poseAt(d), q = s.poseAt(d + kPanel);
                    const Vec3 a = p.position - p.right() * kFenceOut - Vec3{0.f, TrackArt::kGrassDepth, 0.f};
                    const Vec3 c = q.position - q.right() * kFenceOut - Vec3{0.f, TrackArt::kGrassDepth, 0.f};
                    if (clear(a, kFenceOut - 0.5f) && clear(c, kFenceOut - 0.5f)) fence(b, a, c);
                }
            }
            for (float d = uni(0.f, 20.f); d < s.length; d += uni(25.f, 50.f)) {
                const TrackPose p = s.poseAt(d);
                const float side = uni(0.f, 1.f) < 0.5f ? -1.f : 1.f;
                const Vec3 at =
                    p.position + p.right() * (side * uni(4.5f, 14.f)) - Vec3{0.f, TrackArt::kGrassDepth + 0.1f, 0.f};
                if (clear(at, 4.f)) bush(b, at, uni(0.7f, 1.5f), uni(0.f, 1.f) < 0.5f ? P::grassDark : P::leaf);
            }
        }
        // Now and then a farmhouse or two beside the line.
        if (uni(0.f, 1.f) < 0.35f && s.length > 60.f) {
            const float side = uni(0.f, 1.f) < 0.5f ? -1.f : 1.f;
            const TrackPose p = s.poseAt(uni(0.2f, 0.8f) * s.length);
            const Vec3 at = p.position + p.right() * (side * uni(22.f, 34.f)) - Vec3{0.f, TrackArt::kGrassDepth, 0.f};
            if (clear(at, 16.f)) house(b, at, p.headingDeg + (side > 0.f ? 90.f : -90.f), int(uni(0.f, 6.f)));
        }
        if (!b.empty()) ArtKit::attach(engine, root, "Scenery " + s.name, b.build(), mat);
    }
    return root;
}

} // namespace ns
