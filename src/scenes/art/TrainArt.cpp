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

void leverHandle(MeshBuilder& b, const Color& knob) {
    b.box(MeshPose({0.f, 0.01f, 0.f}), {0.14f, 0.02f, 0.14f}, P::black);
    b.cylinder(MeshPose({0.f, 0.14f, 0.f}), 0.018f, 0.26f, P::steel, 6);
    b.box(MeshPose({0.f, 0.28f, 0.f}), {0.09f, 0.05f, 0.06f}, knob);
}

} // namespace

void TrainArt::dress(Engine& engine, const LocomotiveModel& model, const TrainPrefab::Result& train) {
    ArtKit& kit = ArtKit::of(engine);
    const std::string n = std::to_string(model.number);
    MaterialRef mat = kit.material("Art/Train" + n);
    const float floor = TrainPrefab::kBodyClearance;
    MeshRef loco = kit.mesh("locomotive." + n, [&](MeshBuilder& b) { LocomotiveArt::build(b, model, floor); });
    MeshRef coach = kit.mesh("coach." + n, [&](MeshBuilder& b) { CoachArt::build(b, model, floor); });
    MeshRef axle = wheels(kit, model.wheelRadius);
    for (std::size_t v = 0; v < train.vehicles.size(); ++v) {
        const TrainPrefab::Vehicle& vehicle = train.vehicles[v];
        ArtKit::attach(engine, *vehicle.body, kArtName, v == 0 ? loco : coach, mat);
        // On the rail tops, below the body's origin at the wheel centres.
        const Vec3 size = v == 0 ? model.bodySize : model.coachSize;
        kit.blobShadow(*vehicle.body, size.z * 1.08f, size.x * 1.3f, {0.f, -model.wheelRadius + 0.03f, 0.f});
        for (GameObject* ws : vehicle.wheelSets)
            ArtKit::attach(engine, *ws, kArtName, axle, mat);
        if (v > 0) {
            // The coach's front rests on its coupling: its front bogie's wheels are drawn and rolled here.
            GameObject& w = ArtKit::attach(engine, *vehicle.body, "FrontWheels", axle, mat,
                                           {0.f, 0.f, model.coachSize.z * 0.5f - model.coachWheelInset});
            w.addComponent<WheelSpin>().radius = model.wheelRadius;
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
                "dial.face",
                [](MeshBuilder& b) {
                    b.cylinder(MeshPose({0.f, 0.f, -0.004f}, Quat::euler(90.f, 0.f, 0.f)), 0.09f, 0.006f, P::black, 16);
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
