/*
 * Assembles a train from front to back. The locomotive and coaches are first reduced to shapes;
 * one loop then places each shape by its distance along the route, adds body, wheel sets and
 * joints, and steps back to the next front. Poses are set before joints, because the anchors are
 * computed from them. The controller, optional camera rig and artwork come last, since they use
 * the finished vehicles.
 */
#include "scenes/trains/TrainPrefab.h"

#include "platform/core/Engine.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PivotJoint.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/art/TrainArt.h"
#include "train/MoveTrain.h"
#include "train/RailBorneBody.h"
#include "train/TrainLayers.h"
#include "train/TrainSelfControll.h"

#include <stdexcept>

namespace ns {

namespace {

// One vehicle before it is placed. wheelsFromFront runs front to rear and must not be empty; two
// entries support the body alone, a single entry leaves its front to the coupling.
struct VehicleShape {
    std::string name;
    Vec3 size;
    float mass;
    // Wheel sets, by distance back from the vehicle's front end.
    std::vector<float> wheelsFromFront;
    bool drives;
};

// Turns local Z along the line with world up as reference, so forward must not be vertical.
Quat facing(const Vec3& forward) {
    return Quat::lookRotation(forward, Vec3::up());
}

} // namespace

// Each coach brings one gap: a 10 m locomotive with three 14 m coaches and 1 m gaps measures 10 +
// 3 x 15 = 55 m.
float TrainPrefab::length(const LocomotiveModel& model, const Options& options) {
    return model.bodySize.z + float(options.coaches) * (model.coachSize.z + options.couplingGap);
}

TrainPrefab::Result TrainPrefab::build(Engine& engine, const LocomotiveModel& model, const TrackGeometry& track,
                                       const std::vector<int>& route, float frontDistance, const Options& options,
                                       GameObject* parent) {
    if (options.coaches < 0) throw std::invalid_argument("TrainPrefab: negative coach count");
    const float total = length(model, options);
    // Both ends must lie on the route, so a 55 m train needs its front at 55 m or beyond. This is
    // checked before any object is created, so a refusal leaves nothing half built.
    if (frontDistance - total < 0.f || frontDistance > track.length(route))
        throw std::invalid_argument("TrainPrefab: train " + std::to_string(model.number) + " (" + std::to_string(total) +
                                    " m) does not fit on the route at " + std::to_string(frontDistance) + " m");

    std::vector<VehicleShape> shapes;
    // Centres the wheel base under the body: length 10 and base 6 put the sets 2 m and 8 m behind
    // the front.
    const float locoInset = (model.bodySize.z - model.wheelBase) * 0.5f;
    shapes.push_back({"Locomotive", model.bodySize, model.bodyMass, {locoInset, locoInset + model.wheelBase}, true});
    for (int c = 1; c <= options.coaches; ++c)
        shapes.push_back({"Coach" + std::to_string(c),
                          model.coachSize,
                          model.coachMass,
                          {model.coachSize.z - model.coachWheelInset},
                          false});

    Result r;
    GameObject& root =
        engine.createObject(options.name.empty() ? "Train" + std::to_string(model.number) : options.name, parent);
    root.setLayer(TrainLayers::kTrain);
    // The root stands at the front of the locomotive, facing along the line: a copy of the train moved to a
    // save point's pose then stands on the line there.
    const auto frontPose = track.at(route, frontDistance);
    // Track height, without the wheel radius that lifts the bodies and wheel sets.
    root.transform().setPosition(frontPose.point);
    root.transform().setRotation(facing(frontPose.pose.forward()));
    r.root = &root;
    const float radius = model.wheelRadius;
    // Lifts the track point by one radius so the wheel's lowest point meets it; coaches use the
    // locomotive's radius too.
    auto wheelCentre = [&](float distance) { return track.at(route, distance).point + Vec3::up() * radius; };

    float front = frontDistance;
    for (std::size_t v = 0; v < shapes.size(); ++v) {
        const VehicleShape& shape = shapes[v];
        // The body lies along the chord between its two supports: two wheel sets, or the coupling ahead and
        // its one wheel set.
        const float couplingAt = front + options.couplingGap * 0.5f;
        // For a 14 m coach with its front at 89 m and its wheel set 11.5 m back, the rear support
        // is at 77.5 m and the coupling at 89.5 m, midway in the 1 m gap.
        const float rearAt = front - shape.wheelsFromFront.back();
        const float frontAt = shape.wheelsFromFront.size() > 1 ? front - shape.wheelsFromFront.front() : couplingAt;
        const Vec3 frontPos = wheelCentre(frontAt), rearPos = wheelCentre(rearAt);
        const Vec3 bodyDir = (frontPos - rearPos).normalized();
        // Taken on the track, not on the chord, so on a curve the supports can lie beside the
        // body's axis; the anchors below account for that.
        const Vec3 bodyPos = wheelCentre(front - shape.size.z * 0.5f);

        Vehicle vehicle;
        GameObject& body = engine.createObject(shape.name, &root);
        body.setLayer(TrainLayers::kTrain);
        body.transform().setPosition(bodyPos);
        body.transform().setRotation(facing(bodyDir));
        auto& bodyRb = body.addComponent<Rigidbody>();
        bodyRb.setMass(shape.mass);
        // The centre of mass sits on the pivot line, the box above the wheels.
        auto& box = body.addComponent<BoxCollider>();
        box.setSize(shape.size);
        // Keeps the bottom face at the clearance: a 3.4 m high body is centred at 0.35 + 1.7 =
        // 2.05 m.
        box.setCenter({0.f, kBodyClearance + shape.size.y * 0.5f, 0.f});
        auto& borne = body.addComponent<RailBorneBody>();
        vehicle.body = &body;
        vehicle.bodyRb = &bodyRb;

        // Track-side code such as AICarTrigger recognises the locomotive by this object's name, so
        // the two must stay equal.
        if (v == 0) {
            GameObject& ec = engine.createObject("EngineCollider", &body);
            ec.setLayer(TrainLayers::kDefault);
            auto& trigger = ec.addComponent<BoxCollider>();
            trigger.setIsTrigger(true);
            trigger.setSize(shape.size);
            trigger.setCenter({0.f, kBodyClearance + shape.size.y * 0.5f, 0.f});
            r.engineCollider = &ec;
        }

        for (std::size_t k = 0; k < shape.wheelsFromFront.size(); ++k) {
            const float at = front - shape.wheelsFromFront[k];
            const Vec3 pos = wheelCentre(at);
            GameObject& ws = engine.createObject(shape.name + " Wheels" + std::to_string(k + 1), &root);
            ws.setLayer(TrainLayers::kTrain);
            ws.transform().setPosition(pos);
            ws.transform().setRotation(facing(track.at(route, at).pose.forward()));
            auto& wrb = ws.addComponent<Rigidbody>();
            wrb.setMass(MoveTrain::kDriveMass);
            auto& cyl = ws.addComponent<CylinderCollider>();
            cyl.setDirection(0);
            cyl.setRadius(radius);
            cyl.setHeight(kWheelSetWidth);
            auto& guide = ws.addComponent<RailGuide>();
            guide.wheelRadius = radius;
            auto& drive = ws.addComponent<MoveTrain>();
            drive.CanDrive = shape.drives;
            drive.isCustomAI = options.ai;
            // Both lists grow together, so one index means the same wheel set in each.
            r.drives.push_back(&drive);
            r.guides.push_back(&guide);
            borne.guides.push_back(&guide);

            auto& pivot = body.addComponent<PivotJoint>();
            pivot.connectedBody = &wrb;
            // Converts a world position into the body's frame, so the body's pose must already be
            // set.
            pivot.anchor = body.transform().inverseTransformPoint(pos);
            vehicle.wheelSets.push_back(&ws);
        }

        if (v > 0) {
            auto& coupling = body.addComponent<BallJoint>();
            // The current vehicle is not in the list yet, so the last entry is the one ahead.
            coupling.connectedBody = r.vehicles.back().bodyRb;
            coupling.anchor = body.transform().inverseTransformPoint(wheelCentre(couplingAt));
        }
        r.vehicles.push_back(vehicle);
        // From 100 m, a 10 m locomotive and a 1 m gap put the first coach's front at 89 m.
        front -= shape.size.z + options.couplingGap;
    }

    auto& control = root.addComponent<TrainSelfControll>();
    control.MaxSpeed = model.maxSpeed;
    control.engineRb = r.vehicles.front().bodyRb;
    r.control = &control;

    if (options.camRig) {
        CamRigPrefab::Options rig;
        rig.locomotive = r.vehicles.front().body;
        rig.bodySize = model.bodySize;
        rig.bodyClearance = kBodyClearance;
        rig.trainLength = total;
        r.camRig = CamRigPrefab::buildCamRig(engine, root, rig);
    }
    TrainArt::dress(engine, model, r);
    return r;
}

} // namespace ns
