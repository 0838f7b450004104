#include "scenes/frontend/MenuScenery.h"

#include "environment/characterEnableScript.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderSettings.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/CoachArt.h"
#include "scenes/art/LocomotiveArt.h"
#include "scenes/trains/Locomotives.h"

#include <cmath>

namespace ns {

namespace {

using P = ArtPalette;

void ground(MeshBuilder& b) {
    b.quad(MeshPose({0.f, 0.f, 0.f}), 600.f, 600.f, P::grass);
    // The line: ballast bed, sleepers and two rails along z.
    b.box(MeshPose({0.f, 0.15f, 0.f}), {3.4f, 0.3f, 400.f}, P::ballast);
    for (float z = -200.f; z < 200.f; z += 0.9f)
        b.box(MeshPose({0.f, 0.36f, z}), {2.5f, 0.12f, 0.25f}, P::sleeper);
    for (float x : {-0.72f, 0.72f})
        b.box(MeshPose({x, 0.5f, 0.f}), {0.08f, 0.16f, 400.f}, P::rail);
    // A low platform beside the line.
    b.box(MeshPose({4.2f, 0.5f, 2.f}), {4.f, 1.f, 36.f}, P::concrete);
    b.box(MeshPose({2.3f, 1.02f, 2.f}), {0.25f, 0.04f, 36.f}, P::platformEdge);
    // A shelter on the platform.
    b.box(MeshPose({5.3f, 2.2f, 8.f}), {1.6f, 2.4f, 6.f}, P::brick);
    b.box(MeshPose({4.8f, 3.5f, 8.f}), {3.f, 0.2f, 7.f}, P::roofSlate);
}

void hills(MeshBuilder& b) {
    const float spots[][4] = {{-60.f, 0.f, 140.f, 40.f}, {40.f, 0.f, 170.f, 55.f},  {-130.f, 0.f, 90.f, 35.f},
                              {120.f, 0.f, 120.f, 45.f}, {-20.f, 0.f, 220.f, 70.f}, {-90.f, 0.f, -40.f, 30.f}};
    for (const auto& s : spots)
        b.cone(MeshPose({s[0], s[3] * 0.25f, s[2]}), s[3], s[3] * 0.5f, P::hill, 9);
    for (int i = 0; i < 28; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 18.f + static_cast<float>(i % 7) * 9.f;
        const float x = std::cos(a) * r + (std::cos(a) > 0.f ? 8.f : -8.f);
        const float z = std::sin(a) * r + 20.f;
        // Clear of the line, and of the title camera's near view.
        if (std::fabs(x) < 9.f || (x < 0.f && x > -30.f && z < 5.f)) continue;
        b.cylinder(MeshPose({x, 1.f, z}), 0.3f, 2.f, P::trunk, 6);
        b.cone(MeshPose({x, 4.f, z}), 1.8f, 5.f, i % 3 ? P::pine : P::pineLight, 7);
    }
}

} // namespace

MenuScenery::Result MenuScenery::build(Engine& engine) {
    Result r;
    ArtKit& kit = ArtKit::of(engine);
    GameObject& root = engine.createObject("TitleScenery");
    r.root = &root;
    MaterialRef land = kit.material("Art/MenuLand");
    ArtKit::attach(engine, root, "Ground", kit.mesh("MenuGround", ground), land);
    ArtKit::attach(engine, root, "Hills", kit.mesh("MenuHills", hills), land);

    // The express waiting at the platform, with its coach behind it.
    const LocomotiveModel& loco = Locomotives::model(4);
    const float floor = 0.9f;
    MeshRef body = kit.mesh("MenuLoco4", [&](MeshBuilder& b) { LocomotiveArt::build(b, loco, floor); });
    ArtKit::attach(engine, root, "Locomotive", body, kit.material("Art/MenuTrain"), {0.f, 0.55f, 6.f});
    // The coach the levels couple to this locomotive, its left doors closed.
    MeshRef coachMesh = kit.mesh("MenuCoach", [&](MeshBuilder& b) { CoachArt::build(b, loco, floor); });
    GameObject& coach = ArtKit::attach(engine, root, "Coach", coachMesh, kit.material("Art/MenuTrain"),
                                       {0.f, 0.55f, 6.f - loco.bodySize.z * 0.5f - loco.coachSize.z * 0.5f - 0.6f});
    MeshRef leaf = kit.mesh("MenuCoachDoor", [&](MeshBuilder& b) { CoachArt::doorLeaf(b, loco, floor, 0.f); });
    for (int d = 0; d < 2; ++d)
        ArtKit::attach(engine, coach, "Door", leaf, kit.material("Art/MenuTrain"),
                       {-loco.coachSize.x * 0.5f, 0.f, CoachArt::doorZ(loco, d)});

    // The station board on two posts; it turns to face the camera.
    GameObject& board = engine.createObject("StationBoard", &root);
    board.transform().setPosition({4.5f, 1.f, -6.f});
    MeshRef boardMesh = kit.mesh("MenuBoard", [](MeshBuilder& b) {
        b.box(MeshPose({-1.2f, 1.2f, 0.f}), {0.12f, 2.4f, 0.12f}, P::mast);
        b.box(MeshPose({1.2f, 1.2f, 0.f}), {0.12f, 2.4f, 0.12f}, P::mast);
        b.box(MeshPose({0.f, 2.4f, 0.f}), {3.f, 0.8f, 0.1f}, P::boardBlue);
        b.box(MeshPose({0.f, 2.4f, -0.06f}), {2.6f, 0.2f, 0.02f}, P::boardWhite);
    });
    ArtKit::attach(engine, board, "Art", boardMesh, kit.material("Art/MenuLand"));
    r.board = &board;

    // People on the platform: of each pair one stands there, picked when the scene loads.
    GameObject& people = engine.createObject("PlatformPeople", &root);
    auto& pick = people.addComponent<characterEnableScript>();
    Ref<GameObject>* slots[] = {&pick.char1One, &pick.char1two, &pick.char2One,
                                &pick.char2two, &pick.char3One, &pick.char3Two};
    for (int i = 0; i < 6; ++i) {
        GameObject& spot = engine.createObject("Passenger" + std::to_string(i + 1), &people);
        const float z = -2.f + static_cast<float>(i / 2) * 4.5f + static_cast<float>(i % 2) * 1.2f;
        spot.transform().setPosition({3.6f + static_cast<float>(i % 2) * 0.8f, 1.f, z});
        spot.transform().setEulerAngles({0.f, -90.f + static_cast<float>(i) * 20.f, 0.f});
        kit.person(spot, i * 3 + 1);
        *slots[i] = &spot;
    }

    // The flare: a small bright light high over the hills that drifts across the sky.
    GameObject& flare = engine.createObject("FlareObj", &root);
    flare.transform().setPosition({-40.f, 30.f, 120.f});
    MeshRef flareMesh = kit.mesh("MenuFlare", [](MeshBuilder& b) {
        b.sphere(MeshPose({0.f, 0.f, 0.f}), 2.2f, Color{1.f, 0.95f, 0.75f}, 6, 10);
    });
    // It gives off its own light: lit by the sun alone it read as a grey ball in the sky.
    MaterialRef flareLight = kit.material("Art/MenuFlare");
    flareLight->emission = Color{1.f, 0.93f, 0.7f, 1.f};
    ArtKit::attach(engine, flare, "Art", flareMesh, flareLight);
    r.flare = &flare;
    GameObject& flareEnd = engine.createObject("FlarePos", &root);
    flareEnd.transform().setPosition({60.f, 38.f, 140.f});
    r.flareEnd = &flareEnd;

    GameObject& sun = engine.createObject("Directional Light");
    sun.transform().setEulerAngles({45.f, -40.f, 0.f});
    RenderSettings& rs = RenderSettings::of(engine);
    rs.sun = sun.id();
    rs.sunIntensity = 1.05f;
    rs.ambientLight = Color{0.42f, 0.45f, 0.5f, 1.f};
    r.sun = &sun;
    return r;
}

} // namespace ns
