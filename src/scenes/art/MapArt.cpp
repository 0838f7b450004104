/*
 * Turns the route and stations into one land mesh, and supplies the platform and marker meshes,
 * each fetched from the kit by name and attached to a game object. The land goes down in order:
 * ground, fields and river, then samples of the route's curve, which keep trees and houses off the
 * track drawn last. One generator feeds the scenery in sequence, so an added or removed draw
 * shifts what is placed after it.
 */
#include "scenes/art/MapArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/tween/TweenPath.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/LocomotiveArt.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace ns {

namespace {

using P = ArtPalette;

constexpr float kMinX = -16.f, kMaxX = 72.f, kMinZ = -14.f, kMaxZ = 26.f;
constexpr Color kWater{0.22f, 0.45f, 0.68f};

// A small generator of the map's own, so the layout is the same on every run.
class Lcg {
public:
    // The state wraps modulo 2^32; its top 24 bits over 2^24 fit a float exactly, so the result is
    // at least 0 and below 1.
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    std::uint32_t state_ = 20240611u;
};

float riverZ(float x) {
    return 12.f + 3.f * std::sin(x * 0.11f) + 1.5f * std::sin(x * 0.37f);
}

// Distance in plan to the nearest sample, with height ignored and one root taken at the end. With
// no samples it returns about 31623, so every spot counts as clear.
float clearance(const std::vector<Vec3>& samples, float x, float z) {
    float best = 1e9f;
    for (const Vec3& s : samples)
        best = std::min(best, (s.x - x) * (s.x - x) + (s.z - z) * (s.z - z));
    return std::sqrt(best);
}

void tree(MeshBuilder& b, float x, float z, float h, bool pine) {
    b.cylinder(MeshPose({x, h * 0.15f, z}), 0.06f, h * 0.3f, P::trunk, 5);
    if (pine)
        b.cone(MeshPose({x, h * 0.3f, z}), h * 0.28f, h * 0.75f, P::pine, 7);
    else
        b.sphere(MeshPose({x, h * 0.55f, z}), h * 0.3f, P::leaf, 3, 6);
}

// The walls stand on y = 0 and end at 0.44, where the roof starts. The extra quarter turn lays the
// ridge along the 0.7 side, and 0.76 overhangs it by 0.03 at each end.
void house(MeshBuilder& b, float x, float z, float turn, const Color& roof) {
    const Quat r = Quat::euler(0.f, turn, 0.f);
    b.box(MeshPose({x, 0.22f, z}, r), {0.7f, 0.44f, 0.5f}, P::plaster);
    b.prism(MeshPose({x, 0.44f, z}, r * Quat::euler(0.f, 90.f, 0.f)), {{-0.3f, 0.f}, {0.3f, 0.f}, {0.f, 0.28f}}, 0.76f,
            roof);
}

void build(MeshBuilder& b, const std::vector<Vec3>& route, const std::vector<Vec3>& stations) {
    // The ground, a darker band of fields under it, and the river winding along the far side.
    b.box(MeshPose({(kMinX + kMaxX) * 0.5f, -0.06f, (kMinZ + kMaxZ) * 0.5f}), {kMaxX - kMinX, 0.1f, kMaxZ - kMinZ},
          P::meadow);
    Lcg rng;
    for (float x = kMinX + 2.f; x < kMaxX - 2.f; x += 3.5f)
        for (float z = kMinZ + 2.f; z < 8.f; z += 3.f)
            if (rng.next() < 0.35f)
                b.box(MeshPose({x + rng.range(-0.5f, 0.5f), -0.005f, z + rng.range(-0.5f, 0.5f)}),
                      {rng.range(2.f, 3.2f), 0.01f, rng.range(1.6f, 2.6f)},
                      rng.next() < 0.5f ? P::grass : P::grassDark);
    for (float x = kMinX; x < kMaxX; x += 1.f) {
        const float z0 = riverZ(x), z1 = riverZ(x + 1.f), w = 0.8f;
        const Vec3 a{x, 0.f, z0 - w}, b0{x, 0.f, z0 + w}, c{x + 1.f, 0.f, z1 + w}, d{x + 1.f, 0.f, z1 - w};
        b.triangle(a, b0, c, kWater);
        b.triangle(a, c, d, kWater);
    }
    // Hills and mountains beyond the river, woods and villages on this side, kept off the line.
    TweenPath line(route, PathShape::CatmullRom);
    std::vector<Vec3> samples;
    for (int i = 0; i <= 600; ++i)
        samples.push_back(line.pointAt(float(i) / 600.f));
    for (float x = kMinX; x < kMaxX; x += 4.f) {
        const float h = rng.range(2.f, 5.f);
        b.cone(MeshPose({x + rng.range(-1.f, 1.f), 0.f, riverZ(x) + rng.range(5.f, 9.f)}), rng.range(3.f, 5.f), h,
               h > 4.f ? P::hillFar : P::hill, 10);
        if (h > 4.3f) b.cone(MeshPose({x, h * 0.72f, riverZ(x) + 7.f}), 1.f, h * 0.3f, P::snowCap, 10);
    }
    for (int i = 0; i < 300; ++i) {
        const float x = rng.range(kMinX, kMaxX), z = rng.range(kMinZ, 9.f);
        // A rejected spot is dropped, not retried, so 300 is an upper limit. Water reaches 0.8
        // from the river's middle, so 1.2 leaves 0.4 for a crown of at most 0.27 radius.
        if (clearance(samples, x, z) < 1.1f || std::fabs(z - riverZ(x)) < 1.2f) continue;
        tree(b, x, z, rng.range(0.5f, 0.9f), rng.next() < 0.5f);
    }
    for (const Vec3& s : stations)
        for (int k = 0; k < 3; ++k) {
            // Houses 0 and 2 go on the -Z side, house 1 opposite. Even at full jitter a centre
            // stays 1.3 from the station in z.
            const float x = s.x + rng.range(-1.4f, 1.4f),
                        z = s.z + (k % 2 == 0 ? -1.6f : 1.7f) + rng.range(-0.3f, 0.3f);
            if (clearance(samples, x, z) < 0.8f) continue;
            house(b, x, z, rng.range(0.f, 90.f), k == 1 ? P::roofSlate : P::roofTile);
        }
    // The line: ballast, sleepers and two rails along the route, flat strips seen from above.
    const float step = 0.3f;
    // Rounding down stretches the pieces slightly: a length of 10 gives 33 pieces of about 0.303.
    // Even the shortest route gets two.
    const int n = std::max(2, int(line.length() / step));
    for (int i = 0; i < n; ++i) {
        Vec3 p, d;
        line.sample((float(i) + 0.5f) / float(n), p, d);
        // Yaw is measured from +Z, so x comes first: a direction along +X gives 90 degrees.
        const Quat r = Quat::euler(0.f, std::atan2(d.x, d.z) * 57.2958f, 0.f);
        // The extra 0.02 makes neighbouring pieces overlap, which closes the wedge that opens
        // between them on the outside of a bend.
        const float len = line.length() / float(n) + 0.02f;
        // The route's own height is dropped. Ballast, sleepers and rails sit 0.01 apart so that
        // they don't flicker through one another.
        b.quad(MeshPose({p.x, 0.02f, p.z}, r), 0.42f, len, P::ballast);
        b.quad(MeshPose({p.x, 0.03f, p.z}, r), 0.34f, 0.07f, P::sleeper);
        for (float s : {-0.09f, 0.09f})
            b.quad(MeshPose(Vec3{p.x, 0.04f, p.z} + r * Vec3{s, 0.f, 0.f}, r), 0.03f, len, P::rail);
    }
}

void platformMesh(MeshBuilder& b) {
    b.cylinder(MeshPose({0.f, 0.08f, 0.f}), 0.62f, 0.16f, P::concrete, 20);
    // This disc tops out at 0.17 and the smaller one over it at 0.175, so only a ring from 0.42 to
    // 0.5 keeps the edge colour.
    b.cylinder(MeshPose({0.f, 0.165f, 0.f}), 0.5f, 0.01f, P::platformEdge, 20);
    b.cylinder(MeshPose({0.f, 0.17f, 0.f}), 0.42f, 0.01f, P::concrete, 20);
    b.box(MeshPose({0.f, 0.45f, 0.45f}), {0.5f, 0.5f, 0.1f}, P::boardBlue);
}

} // namespace

GameObject& MapArt::land(Engine& engine, const std::vector<Vec3>& route, const std::vector<Vec3>& stations) {
    ArtKit& kit = ArtKit::of(engine);
    GameObject& o = engine.createObject("MapLand");
    // Built once per engine: the route is the same every time the map loads.
    ArtKit::attach(engine, o, "Art", kit.mesh("map.land", [&](MeshBuilder& b) { build(b, route, stations); }),
                   kit.material("Art/Map"));
    return o;
}

void MapArt::platform(Engine& engine, GameObject& parent) {
    ArtKit& kit = ArtKit::of(engine);
    ArtKit::attach(engine, parent, "Art", kit.mesh("map.platform", platformMesh), kit.material("Art/Map"));
}

void MapArt::marker(Engine& engine, GameObject& parent, int number) {
    ArtKit& kit = ArtKit::of(engine);
    const LocomotiveModel& m = Locomotives::model(number);
    const std::string n = std::to_string(number);
    MeshRef body =
        kit.mesh("locomotive." + n, [&](MeshBuilder& b) { LocomotiveArt::build(b, m, TrainPrefab::kBodyClearance); });
    // About two map units long whichever locomotive it is.
    const float s = 2.f / m.bodySize.z;
    GameObject& art = ArtKit::attach(engine, parent, "Art", body, kit.material("Art/Train" + n), {0.f, 0.05f, 0.f});
    // Scaling the art child leaves the parent's own scale alone, and the 0.05 lift stays in map
    // units. A body 20 long gets 0.1.
    art.transform().setLocalScale({s, s, s});
}

} // namespace ns
