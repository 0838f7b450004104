#include "scenes/art/HeadlightArt.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ns {

namespace {

// The pool of light on the line ahead: a grid widening with the beam, most opaque a few metres ahead and
// fading out to the sides and towards its reach (per corner, so smoothly), with no edge. Its colour is near
// the ballast's, so by day it hardly shows; at dusk its glow lights the line.
Mesh poolMesh() {
    constexpr int kAlong = 10, kAcross = 8;
    constexpr float kPeak = 0.6f;
    Mesh m("headlight.pool");
    Mesh* mesh = &m;
    for (int i = 0; i <= kAlong; ++i) {
        const float t = float(i) / float(kAlong);
        const float halfWidth = 1.6f + 2.f * t;
        const float along = std::min(1.f, 0.45f + 3.f * t) * std::pow(1.f - t, 1.3f);
        for (int j = 0; j <= kAcross; ++j) {
            const float u = 2.f * float(j) / float(kAcross) - 1.f;
            mesh->positions.push_back({u * halfWidth, 0.f, HeadlightArt::kReach * t});
            mesh->normals.push_back(Vec3::up());
            mesh->colors.push_back({0.55f, 0.5f, 0.42f, kPeak * along * (1.f - u * u)});
        }
    }
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kAcross; ++j) {
            const auto a = std::uint32_t(i * (kAcross + 1) + j), b = a + kAcross + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return m;
}

MaterialRef poolMaterial(ArtKit& art) {
    MaterialRef m = art.material("Art/HeadlightPool");
    m->glow = Color(1.f, 0.86f, 0.58f, 1.f);
    return m;
}

} // namespace

GameObject& HeadlightArt::fit(Engine& engine, GameObject& body) {
    Vec3 size{3.f, 3.5f, 14.f}, centre{0.f, 2.f, 0.f};
    for (BoxCollider* box : body.getComponents<BoxCollider>())
        if (!box->isTrigger()) {
            size = box->size();
            centre = box->center();
            break;
        }
    const float bottom = centre.y - size.y * 0.5f;
    const float front = centre.z + size.z * 0.5f;
    GameObject& light = engine.createObject(kName, &body);
    light.setTag(kTag);
    light.transform().setLocalPosition({0.f, 0.f, front});
    ArtKit& art = ArtKit::of(engine);
    const float lensX = size.x * 0.5f - 0.45f;
    const MeshRef lenses = art.mesh("headlight.lenses." + std::to_string(int(lensX * 100.f)), [lensX](MeshBuilder& b) {
        for (float x : {-lensX, lensX})
            b.box(MeshPose({x, 0.f, 0.f}), {0.42f, 0.3f, 0.08f}, Color{1.f, 1.f, 0.9f, 1.f});
        b.box(MeshPose({0.f, 0.f, 0.f}), {0.3f, 0.22f, 0.08f}, Color{1.f, 1.f, 0.9f, 1.f});
    });
    // The lenses give off their own light: a lit lamp reads as lit in any weather.
    MaterialRef lens = art.material("Art/HeadlightLens");
    lens->emission = Color(0.95f, 0.92f, 0.8f, 1.f);
    ArtKit::attach(engine, light, "Lenses", lenses, lens, {0.f, bottom + 0.8f, 0.06f});
    GameObject& beam =
        ArtKit::attach(engine, light, "Pool", art.mesh("headlight.pool", [](MeshBuilder& b) { b.append(poolMesh()); }),
                       poolMaterial(art), {0.f, bottom - 0.48f, 0.2f});
    if (auto* r = beam.getComponent<MeshRenderer>()) {
        r->transparent = true;
        r->castShadows = false;
    }
    return light;
}

} // namespace ns
