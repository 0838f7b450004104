#include "scenes/art/TrainArt.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/CoachArt.h"
#include "scenes/art/LocomotiveArt.h"
#include "scenes/art/WheelSpin.h"
#include "scenes/track/TrackBuilder.h"

#include <cmath>
#include <string>

namespace ns {

namespace {

using P = ArtPalette;

const Quat kAlongX = Quat::euler(0.f, 0.f, 90.f);

// Two wheels on an axle across local X, with a bright mark on each face so their turning shows.
void wheelPair(MeshBuilder& b, float radius) {
    const float x = TrackBuilder::kGauge * 0.5f;
    for (float s : {-1.f, 1.f}) {
        b.cylinder(MeshPose({s * x, 0.f, 0.f}, kAlongX), radius, 0.13f, P::wheelSteel, 12);
        b.cylinder(MeshPose({s * (x + 0.07f), 0.f, 0.f}, kAlongX), radius * 0.55f, 0.02f, P::wheelRim, 8);
        b.box(MeshPose({s * (x + 0.085f), radius * 0.45f, 0.f}), {0.02f, radius * 0.5f, radius * 0.22f}, P::wheelRim);
        // The flange on the inner side.
        b.cylinder(MeshPose({s * (x - 0.09f), 0.f, 0.f}, kAlongX), radius * 1.08f, 0.03f, P::wheelSteel, 12);
    }
    b.cylinder(MeshPose({}, kAlongX), 0.07f, 2.f * x, P::underframe, 6);
}

MeshRef wheels(ArtKit& kit, float radius) {
    return kit.mesh("wheels." + std::to_string(int(radius * 1000.f)),
                    [radius](MeshBuilder& b) { wheelPair(b, radius); });
}

// The drawn wheels of a bogie: larger than the wheel sets the physics rolls (their wheels stay hidden inside),
// standing on the rail tops, so every vehicle shows real bogies between the rails and its body.
constexpr float kDrawnWheel = 0.42f;
constexpr float kAxleSpacing = 0.95f;

// Side frames, axle boxes, springs and a brake beam round two axles, centred on the bogie's middle at its
// axle height.
void bogieFrame(MeshBuilder& b) {
    const float x = TrackBuilder::kGauge * 0.5f + 0.17f, r = kDrawnWheel;
    for (float s : {-1.f, 1.f}) {
        b.box(MeshPose({s * x, 0.05f, 0.f}), {0.12f, 0.32f, 2.f * kAxleSpacing + 1.1f}, P::underframe);
        b.box(MeshPose({s * x, r * 0.55f, 0.f}), {0.14f, 0.16f, 1.2f}, P::shade(P::underframe, 1.3f));
        for (float z : {-kAxleSpacing, kAxleSpacing}) {
            b.box(MeshPose({s * (x + 0.08f), 0.f, z}), {0.1f, 0.22f, 0.32f}, P::warning); // axle box
            b.cylinder(MeshPose({s * x, 0.3f, z * 0.5f}), 0.08f, 0.22f, P::steel, 6);     // spring
        }
    }
    b.box(MeshPose({0.f, r * 0.55f, 0.f}), {2.f * x, 0.18f, 0.4f}, P::underframe); // bolster
    for (float z : {-kAxleSpacing - 0.5f, kAxleSpacing + 0.5f})
        b.box(MeshPose({0.f, -0.05f, z}), {2.f * x - 0.3f, 0.08f, 0.08f}, P::steel); // brake beams
}

// Drawbar and, between two coaches, a bellows gangway: from the vehicle's front end `reach` metres forward.
void coupling(MeshBuilder& b, float reach, float drawbarY, float bellowsY0, float bellowsY1, bool bellows) {
    b.box(MeshPose({0.f, drawbarY, reach * 0.5f}), {0.16f, 0.16f, reach + 0.1f}, P::black);
    b.box(MeshPose({0.f, drawbarY, reach * 0.5f}), {0.3f, 0.26f, 0.22f}, P::shade(P::steel, 0.7f));
    if (!bellows) return;
    b.box(MeshPose({0.f, (bellowsY0 + bellowsY1) * 0.5f, reach * 0.5f}), {1.05f, bellowsY1 - bellowsY0, reach},
          P::shade(P::black, 1.7f));
    for (int i = 0; i < 4; ++i)
        b.box(MeshPose({0.f, (bellowsY0 + bellowsY1) * 0.5f, reach * (float(i) + 0.5f) / 4.f}),
              {1.12f, bellowsY1 - bellowsY0 + 0.04f, 0.05f}, P::black);
}

// Short posts, so the knobs stay below the driver's line of sight through the windscreen.
void leverHandle(MeshBuilder& b, const Color& knob) {
    b.box(MeshPose({0.f, 0.01f, 0.f}), {0.12f, 0.02f, 0.12f}, P::black);
    b.cylinder(MeshPose({0.f, 0.07f, 0.f}), 0.014f, 0.12f, P::steel, 6);
    b.box(MeshPose({0.f, 0.14f, 0.f}), {0.07f, 0.04f, 0.05f}, knob);
}

} // namespace

void TrainArt::dress(Engine& engine, const LocomotiveModel& model, const TrainPrefab::Result& train) {
    ArtKit& kit = ArtKit::of(engine);
    const std::string n = std::to_string(model.number);
    MaterialRef mat = kit.material("Art/Train" + n);
    const float floor = TrainPrefab::kBodyClearance;
    MeshRef loco = kit.mesh("locomotive." + n, [&](MeshBuilder& b) { LocomotiveArt::build(b, model, floor); });
    MeshRef coachGlass;
    MeshRef coach = kit.mesh("coach.shell." + n, [&](MeshBuilder& b) {
        MeshBuilder glass("coach.glass");
        CoachArt::build(b, model, floor, &glass);
        coachGlass = glass.build();
    });
    if (!coachGlass) {
        // Built by an earlier train of this model: the panes again, from the same layout.
        coachGlass = kit.mesh("coach.glass." + n, [&](MeshBuilder& b) {
            MeshBuilder shell("coach.unused");
            CoachArt::build(shell, model, floor, &b);
        });
    }
    MaterialRef windows = kit.material("Art/Train" + n + "Windows");
    windows->glow = Color(0.8f, 0.66f, 0.36f, 1.f);
    MeshRef axle = wheels(kit, model.wheelRadius);
    MeshRef bogieWheels = wheels(kit, kDrawnWheel);
    MeshRef frame = kit.mesh("bogie.frame", [](MeshBuilder& b) { bogieFrame(b); });
    // Drawn wheel centres above the body's origin (the wheel sets' centres, wheelRadius above the rails).
    const float wheelY = kDrawnWheel - model.wheelRadius;
    for (std::size_t v = 0; v < train.vehicles.size(); ++v) {
        const TrainPrefab::Vehicle& vehicle = train.vehicles[v];
        GameObject& body = *vehicle.body;
        ArtKit::attach(engine, body, kArtName, v == 0 ? loco : coach, mat);
        if (v > 0) ArtKit::attach(engine, body, "Windows", coachGlass, windows);
        for (GameObject* ws : vehicle.wheelSets)
            ArtKit::attach(engine, *ws, kArtName, axle, mat);
        const Vec3 size = v == 0 ? model.bodySize : model.coachSize;
        const float bogieZ[2] = {v == 0 ? model.wheelBase * 0.5f : size.z * 0.5f - model.coachWheelInset,
                                 v == 0 ? -model.wheelBase * 0.5f : -size.z * 0.5f + model.coachWheelInset};
        for (float zc : bogieZ) {
            ArtKit::attach(engine, body, "Bogie", frame, mat, {0.f, wheelY, zc});
            for (float dz : {-kAxleSpacing, kAxleSpacing}) {
                GameObject& w = ArtKit::attach(engine, body, "BogieWheels", bogieWheels, mat, {0.f, wheelY, zc + dz});
                w.addComponent<WheelSpin>().radius = kDrawnWheel;
            }
        }
        // On the rail tops, below the body's origin at the wheel centres.
        kit.blobShadow(body, size.z * 1.08f, size.x * 1.3f, {0.f, -model.wheelRadius + 0.03f, 0.f});
        if (v > 0) {
            // The coupling and gangway reach the vehicle ahead across the gap between the two bodies.
            const GameObject& ahead = *train.vehicles[v - 1].body;
            const float aheadLength = v == 1 ? model.bodySize.z : model.coachSize.z;
            const float gap = (ahead.transform().position() - body.transform().position()).magnitude() -
                              (aheadLength + size.z) * 0.5f;
            const float start = size.z * 0.5f - 0.2f, reach = gap + 0.2f + (v == 1 ? 0.25f : 0.2f);
            const float deck = floor + 0.3f;
            MeshRef link =
                kit.mesh("coupling." + n + "." + std::to_string(v == 1) + "." + std::to_string(int(gap * 100)),
                         [&](MeshBuilder& b) {
                             coupling(b, reach, floor + 0.22f, deck, floor + model.coachSize.y - 0.5f, v > 1);
                         });
            ArtKit::attach(engine, body, "Coupling", link, mat, {0.f, 0.f, start});
        }
    }
    const CamRigPrefab::Result& rig = train.camRig;
    if (rig.driver) {
        // The driver stands at the desk, eyes where the driver's view is.
        GameObject& seat = engine.createObject("DriverArt", rig.driver);
        seat.transform().setLocalPosition({0.f, -0.72f, -0.3f});
        kit.person(seat, model.number * 3 + 1);
    }
    if (rig.throttleLever)
        ArtKit::attach(engine, *rig.throttleLever, "Handle",
                       kit.mesh("lever.throttle", [](MeshBuilder& b) { leverHandle(b, P::black); }),
                       kit.material("Art/Cab"));
    if (rig.brakeLever)
        ArtKit::attach(engine, *rig.brakeLever, "Handle",
                       kit.mesh("lever.brake", [](MeshBuilder& b) { leverHandle(b, P::gateRed); }),
                       kit.material("Art/Cab"));
    if (rig.turnLever)
        ArtKit::attach(engine, *rig.turnLever, "Handle",
                       kit.mesh("lever.turn", [](MeshBuilder& b) { leverHandle(b, P::steel); }),
                       kit.material("Art/Cab"));
    if (rig.speedDial && rig.speedNeedle) {
        // A dark face behind a bright needle that points up its own local y.
        ArtKit::attach(
            engine, *rig.speedDial, "Face",
            kit.mesh(
                "dial.face.ticks",
                [](MeshBuilder& b) {
                    // An instrument panel behind a dark face with a bright bezel and ticks along the needle's
                    // sweep, so the speed reads at a glance from the seat.
                    b.box(MeshPose({0.04f, -0.01f, -0.014f}), {0.42f, 0.26f, 0.012f}, P::shade(P::steel, 0.5f));
                    b.cylinder(MeshPose({0.f, 0.f, -0.006f}, Quat::euler(90.f, 0.f, 0.f)), 0.1f, 0.004f, P::wheelRim,
                               20);
                    b.cylinder(MeshPose({0.f, 0.f, -0.004f}, Quat::euler(90.f, 0.f, 0.f)), 0.09f, 0.006f, P::black, 20);
                    for (int i = 0; i <= 8; ++i) {
                        const float a = (-120.f + 30.f * float(i)) * kDeg2Rad;
                        const float len = i % 2 ? 0.012f : 0.022f;
                        b.box(MeshPose({-std::sin(a) * (0.082f - len * 0.5f), std::cos(a) * (0.082f - len * 0.5f), 0.f},
                                       Quat::euler(0.f, 0.f, a / kDeg2Rad)),
                              {0.005f, len, 0.002f}, P::boardWhite);
                    }
                }),
            kit.material("Art/Cab"));
        ArtKit::attach(engine, *rig.speedNeedle, "Needle",
                       kit.mesh("dial.needle",
                                [](MeshBuilder& b) {
                                    b.box(MeshPose({0.f, 0.035f, 0.f}), {0.006f, 0.07f, 0.003f}, P::gateRed);
                                }),
                       kit.material("Art/Cab"));
    }
}

void TrainArt::dressDoor(Engine& engine, const LocomotiveModel& model, GameObject& door) {
    ArtKit& kit = ArtKit::of(engine);
    const float doorY = door.transform().localPosition().y;
    GameObject& leaf = engine.createObject(kLeafName, &door);
    MeshRef m = kit.mesh("door." + std::to_string(model.number) + "." + std::to_string(int(doorY * 100.f)),
                         [&](MeshBuilder& b) { CoachArt::doorLeaf(b, model, TrainPrefab::kBodyClearance, doorY); });
    ArtKit::attach(engine, leaf, kArtName, m, kit.material("Art/Train" + std::to_string(model.number)));
}

void TrainArt::slideDoor(AnimationClip& clip, bool open) {
    const Vec3 shut{0.f, 0.f, 0.f}, back{0.f, 0.f, kLeafTravel};
    if (open)
        clip.position({{0.f, shut}, {0.8f, back}}, kLeafName);
    else
        clip.position({{0.f, back}, {0.8f, shut}}, kLeafName);
}

} // namespace ns
