#include "scenes/art/GarageArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/LocomotiveArt.h"
#include "scenes/track/TrackBuilder.h"
#include "scenes/trains/TrainPrefab.h"

#include <cmath>
#include <string>

namespace ns {

namespace {

using P = ArtPalette;

constexpr Color kFloor{0.36f, 0.36f, 0.38f};
constexpr Color kPit{0.22f, 0.22f, 0.24f};
constexpr Color kDeck{0.42f, 0.34f, 0.26f};
constexpr Color kBeam{0.26f, 0.24f, 0.22f};
constexpr Color kLamp{1.f, 0.93f, 0.7f};

void room(MeshBuilder& b) {
    const float W = 64.f, D = 60.f, H = 14.f;
    b.box(MeshPose({0.f, -0.1f, 6.f}), {W, 0.2f, D}, kFloor);
    b.cylinder(MeshPose({0.f, 0.01f, 0.f}), GarageArt::kDeckRadius + 0.6f, 0.02f, kPit, 40);
    // Back wall and side walls in brick, a plinth along their foot, tall lit windows in arches.
    b.box(MeshPose({0.f, H * 0.5f, 26.f}), {W, H, 0.6f}, P::brick);
    for (float s : {-1.f, 1.f})
        b.box(MeshPose({s * W * 0.5f, H * 0.5f, 6.f}), {0.6f, H, D}, P::brick);
    b.box(MeshPose({0.f, 0.5f, 25.6f}), {W, 1.f, 0.3f}, P::concrete);
    for (float x = -24.f; x <= 24.1f; x += 8.f) {
        b.box(MeshPose({x, 6.5f, 25.65f}), {4.2f, 7.f, 0.1f}, P::windowLit);
        b.box(MeshPose({x, 6.5f, 25.6f}), {0.25f, 7.f, 0.1f}, kBeam);
        b.box(MeshPose({x, 6.5f, 25.6f}), {4.2f, 0.25f, 0.1f}, kBeam);
        b.box(MeshPose({x, 10.3f, 25.6f}), {4.8f, 0.6f, 0.2f}, P::plaster);
    }
    for (float s : {-1.f, 1.f})
        for (float z = -12.f; z <= 20.1f; z += 8.f)
            b.box(MeshPose({s * (W * 0.5f - 0.35f), 6.5f, z}), {0.1f, 6.f, 3.6f}, P::windowLit);
    // Roof trusses and the lamps hanging from them.
    for (float z = -16.f; z <= 24.1f; z += 8.f) {
        b.box(MeshPose({0.f, H - 0.4f, z}), {W, 0.5f, 0.4f}, kBeam);
        for (float x : {-16.f, 0.f, 16.f}) {
            b.box(MeshPose({x, H - 2.f, z}), {0.05f, 3.f, 0.05f}, kBeam);
            b.cone(MeshPose({x, H - 3.8f, z}), 0.7f, 0.5f, P::steel, 10);
            b.sphere(MeshPose({x, H - 3.9f, z}), 0.25f, kLamp, 4, 8);
        }
    }
    // A work bench and a few drums by the back wall.
    b.box(MeshPose({-18.f, 0.5f, 23.5f}), {6.f, 1.f, 1.6f}, P::trunk);
    for (float x : {14.f, 15.3f, 16.6f})
        b.cylinder(MeshPose({x, 0.6f, 24.f}), 0.5f, 1.2f, P::gateRed, 12);
}

void turntable(MeshBuilder& b) {
    const float r = GarageArt::kDeckRadius, top = GarageArt::kDeckTop;
    b.cylinder(MeshPose({0.f, top * 0.5f, 0.f}), r, top, kDeck, 48);
    // Planks across the deck, the rails along it, the rim ring and the operator's hut at one end.
    for (float z = -r + 0.8f; z < r - 0.5f; z += 0.9f) {
        const float half = std::sqrt(std::max(0.f, r * r - z * z)) - 0.3f;
        b.box(MeshPose({0.f, top + 0.01f, z}), {2.f * std::min(half, 2.6f), 0.04f, 0.25f}, P::sleeper);
    }
    const float x = TrackBuilder::kGauge * 0.5f;
    for (float s : {-1.f, 1.f})
        b.box(MeshPose({s * x, top + 0.1f, 0.f}), {0.08f, 0.16f, 2.f * r}, P::rail);
    b.cylinder(MeshPose({0.f, top * 0.5f + 0.02f, 0.f}), r + 0.15f, top * 0.6f, P::steel, 48);
    b.box(MeshPose({3.6f, top + 1.2f, r - 1.6f}), {1.6f, 2.4f, 1.6f}, P::boardBlue);
    b.box(MeshPose({3.6f, top + 2.5f, r - 1.6f}), {1.9f, 0.2f, 1.9f}, P::roofSlate);
}

void wheelSet(MeshBuilder& b, float radius, float z) {
    const Quat alongX = Quat::euler(0.f, 0.f, 90.f);
    const float x = TrackBuilder::kGauge * 0.5f;
    for (float s : {-1.f, 1.f}) {
        b.cylinder(MeshPose({s * x, radius, z}, alongX), radius, 0.13f, P::steel, 14);
        b.cylinder(MeshPose({s * (x + 0.07f), radius, z}, alongX), radius * 0.55f, 0.02f, P::rail, 10);
    }
    b.cylinder(MeshPose({0.f, radius, z}, alongX), 0.07f, 2.f * x, P::black, 6);
}

} // namespace

GameObject& GarageArt::shed(Engine& engine) {
    ArtKit& kit = ArtKit::of(engine);
    GameObject& o = engine.createObject("Shed");
    ArtKit::attach(engine, o, "Art", kit.mesh("garage.shed", room), kit.material("Art/Garage"));
    return o;
}

void GarageArt::deck(Engine& engine, GameObject& parent) {
    ArtKit& kit = ArtKit::of(engine);
    ArtKit::attach(engine, parent, "Deck", kit.mesh("garage.turntable", turntable), kit.material("Art/Garage"));
}

void GarageArt::locomotive(Engine& engine, GameObject& parent, const LocomotiveModel& model) {
    ArtKit& kit = ArtKit::of(engine);
    const std::string n = std::to_string(model.number);
    const float floor = TrainPrefab::kBodyClearance;
    MeshRef body = kit.mesh("locomotive." + n, [&](MeshBuilder& b) { LocomotiveArt::build(b, model, floor); });
    MeshRef wheels = kit.mesh("garage.wheels." + n, [&](MeshBuilder& b) {
        for (float s : {-0.5f, 0.5f})
            wheelSet(b, model.wheelRadius, s * model.wheelBase);
    });
    MaterialRef mat = kit.material("Art/Train" + n);
    // The body rides at its wheel centres, as on the line.
    ArtKit::attach(engine, parent, "Body", body, mat, {0.f, kDeckTop + 0.16f + model.wheelRadius, 0.f});
    ArtKit::attach(engine, parent, "Wheels", wheels, mat, {0.f, kDeckTop + 0.16f, 0.f});
}

} // namespace ns
