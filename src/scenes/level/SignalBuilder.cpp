/*
 * Builds, for each entry of level.signals, an AI line with its train, an optional post with lamps,
 * fine zone and gate, and the triggers that tie them together; barricades follow. Positions on the
 * player's line come from sampleAt, which follows the entry's own junction choices, while each AI
 * line has its own straight geometry. Trains and post are made before the activator and cross
 * triggers, which store pointers to them. The player's track must be built first, because its
 * TurnManagers supply the two tracks at a set of points.
 */
#include "scenes/level/SignalBuilder.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PivotJoint.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/AiTrainArt.h"
#include "scenes/art/ArtKit.h"
#include "scenes/level/SignalSection.h"
#include "trackside/ActivateAiTrain.h"
#include "trackside/AiTrainTrigger.h"
#include "trackside/Barricade.h"
#include "trackside/FineTrigger.h"
#include "trackside/Signal.h"
#include "train/AiTrainMove.h"
#include "train/RailBorneBody.h"
#include "train/TrainLayers.h"
#include "train/TurnManager.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

constexpr float kHalfWidth = 6.f; // trigger boxes: half width beside the centre line
constexpr float kHeight = 8.f;    // and height above the rails
// Length along the track of the activator, cross and destroyer boxes.
constexpr float kMarkerLength = 4.f;
// Triggers across an AI line hold its trains only: another line may run close beside it.
constexpr float kAiHalfWidth = 2.5f;
constexpr float kPostSide = 3.5f; // mast and arm beside the centre line
constexpr float kArmLength = 4.f;
// The AI train's rear has cleared a crossing line this far beyond the crossing point.
constexpr float kCleared = 8.f;
constexpr float kDestroyBeforeEnd = 10.f;
// Both masses enter the torque formula in buildTrain, so changing one here adjusts the pull to
// keep the same terminal speed.
constexpr float kBodyMass = 4000.f;
constexpr float kWheelMass = 40.f;
constexpr float kWheelRadius = 0.5f;
constexpr float kWheelInset = 2.5f;
constexpr float kBodyClearance = 0.35f;
// The length is the same constant that spaces the vehicles and places their wheels and end
// markers, so these stay in step when it changes.
const Vec3 kBodySize{3.f, 3.5f, SignalSection::kVehicleLength};
// Speedometer units per m/s, as the faster locomotives read.
constexpr float kUnitsPerMs = 5.f;
// Torque is added every frame and the frames between two physics steps add up: 60 frames to 50 steps.
constexpr float kFramesPerStep = 1.2f;

Quat facing(const Vec3& forward) {
    return Quat::lookRotation(forward, Vec3::up());
}

// A trigger box across a line at `point` facing `forward`, `length` long.
GameObject& across(Engine& e, const std::string& name, GameObject* parent, const Vec3& point, const Vec3& forward,
                   float length, float halfWidth = kHalfWidth) {
    // The parent sets ownership in the scene tree; position and rotation are given in world space,
    // after parenting.
    GameObject& o = e.createObject(name, parent);
    o.transform().setPosition(point);
    o.transform().setRotation(facing(forward));
    auto& box = o.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    // A length under 1 m is raised to 1 m, so a very short zone still has some depth to hit.
    box.setSize({2.f * halfWidth, kHeight, std::max(length, 1.f)});
    // With a height of 8 the centre lies 3 m up, so the box reaches from 1 m below the point to 7
    // m above it.
    box.setCenter({0.f, kHeight * 0.5f - 1.f, 0.f});
    return o;
}

// Samples the route that the place's own choices select, `offset` metres further on, or back when
// negative. The result is held to the route: distance 30 with offset -50 gives 0, the start,
// instead of a point before the line.
TrackGeometry::Sample sampleAt(const LevelData& level, const LevelData::Place& p, float offset) {
    const auto route = level.geometry->route(p.choices);
    return level.geometry->at(route, std::clamp(p.distance + offset, 0.f, level.geometry->length(route)));
}

// Vehicles alike, each on two wheel sets driven by AiTrainMove; they start together and keep their gaps, so
// they need no couplings.
SignalBuilder::AiTrainParts buildTrain(Engine& e, const LevelData::AiTrain& t, const TrackGeometry& line,
                                       const std::string& name, GameObject* parent) {
    SignalBuilder::AiTrainParts parts;
    const auto route = line.defaultRoute();
    GameObject& root = e.createObject(name, parent);
    root.setLayer(TrainLayers::kTrain);
    parts.root = &root;
    // The file gives speed in speedometer units: 50 becomes 10 m/s.
    const float speed = t.speed / kUnitsPerMs;
    // Terminal speed: both wheel sets' pull (torque / radius) against the drag of the vehicle's mass.
    const float torque =
        SignalBuilder::kAiDrag * speed * (kBodyMass + 2.f * kWheelMass) * kWheelRadius / (2.f * kFramesPerStep);
    const int vehicles = t.coaches + 1;
    for (int v = 0; v < vehicles; ++v) {
        // Distance of this vehicle's front along the line. The locomotive's front is at frontAt
        // and each coach lies one vehicle length plus one gap further back, so frontAt has to
        // leave room behind it for the whole train.
        const float front = t.frontAt - float(v) * (SignalSection::kVehicleLength + SignalSection::kVehicleGap);
        // Object origins lie at axle height, one wheel radius above the line, for bodies and wheel
        // sets alike. Heights set on the body below count from there.
        auto centre = [&](float at) { return line.at(route, at).point + Vec3::up() * kWheelRadius; };
        // One direction serves the body and both its wheel sets, which holds because an AI line is
        // a single straight piece.
        const Vec3 fwd = line.at(route, front).pose.forward();
        GameObject& body = e.createObject(v == 0 ? "AILocomotive" : "AICoach" + std::to_string(v), &root);
        body.setLayer(TrainLayers::kTrain);
        body.setTag("AIBody");
        body.transform().setPosition(centre(front - SignalSection::kVehicleLength * 0.5f));
        body.transform().setRotation(facing(fwd));
        auto& rb = body.addComponent<Rigidbody>();
        rb.setMass(kBodyMass);
        rb.setDrag(SignalBuilder::kAiDrag);
        auto& box = body.addComponent<BoxCollider>();
        box.setSize(kBodySize);
        box.setCenter({0.f, kBodyClearance + kBodySize.y * 0.5f, 0.f});
        auto& borne = body.addComponent<RailBorneBody>();
        AiTrainArt::dress(e, body, {kBodySize, kBodyClearance, kWheelRadius, kWheelInset, SignalSection::kVehicleGap},
                          v == 0, v == vehicles - 1);
        // One wheel set 2.5 m in from each end of the vehicle.
        for (const float at : {front - kWheelInset, front - SignalSection::kVehicleLength + kWheelInset}) {
            GameObject& ws = e.createObject(body.name() + " Wheels", &root);
            ws.setLayer(TrainLayers::kTrain);
            ws.setTag("AIBody");
            ws.transform().setPosition(centre(at));
            ws.transform().setRotation(facing(fwd));
            auto& wrb = ws.addComponent<Rigidbody>();
            wrb.setMass(kWheelMass);
            wrb.setDrag(SignalBuilder::kAiDrag);
            auto& cyl = ws.addComponent<CylinderCollider>();
            cyl.setDirection(0);
            cyl.setRadius(kWheelRadius);
            cyl.setHeight(1.5f);
            auto& guide = ws.addComponent<RailGuide>();
            guide.wheelRadius = kWheelRadius;
            // Torque is a whole number here, and at least 1 so that a very slow train still gets
            // some pull. At 10 m/s the formula gives kAiDrag * 10 * 4080 * 0.5 / 2.4, which is
            // 8500 times the drag.
            ws.addComponent<AiTrainMove>().SpeedOfTrain = std::max(1, int(std::lround(torque)));
            // The body keeps pointers to the guides of its own two wheel sets, so those must not
            // be destroyed before it.
            borne.guides.push_back(&guide);
            auto& pivot = body.addComponent<PivotJoint>();
            pivot.connectedBody = &wrb;
            // The anchor is the wheel set's position in the body's own space. Both transforms must
            // therefore be final before this line.
            pivot.anchor = body.transform().inverseTransformPoint(ws.transform().position());
            parts.wheelSets.push_back(&ws);
        }
        // The markers the triggers look for: the front of the first vehicle, the rear of the last.
        auto marker = [&](const char* markerName, float z) {
            GameObject& m = e.createObject(markerName, &body);
            m.setLayer(TrainLayers::kDefault);
            m.transform().setLocalPosition({0.f, kBodyClearance + kBodySize.y * 0.5f, z});
            auto& c = m.addComponent<BoxCollider>();
            c.setIsTrigger(true);
            c.setSize({kBodySize.x, kBodySize.y, 1.f});
            return &m;
        };
        // Half a metre in from the end, so the 1 m deep marker finishes flush with the vehicle's
        // front. A train without coaches gets both markers on its locomotive.
        if (v == 0) parts.front = marker(AiTrainTrigger::kFrontName, SignalSection::kVehicleLength * 0.5f - 0.5f);
        if (v == vehicles - 1)
            parts.back = marker(AiTrainTrigger::kBackName, -SignalSection::kVehicleLength * 0.5f + 0.5f);
    }
    return parts;
}

// An AI train's line, the train on it and the Destroyer near its end; the crossing point's trigger is the
// caller's.
SignalBuilder::AiTrainParts buildLine(Engine& e, const LevelData::AiTrain& t, const std::string& name,
                                      GameObject& parent, std::vector<std::unique_ptr<TrackGeometry>>& lines) {
    // Held by pointer, so the reference taken below stays good when the vector grows for the next
    // line.
    lines.push_back(
        std::make_unique<TrackGeometry>(t.lineStart, std::vector<TrackPiece>{TrackPiece::straight(t.lineLength)}));
    const TrackGeometry& line = *lines.back();
    TrackBuilder::Options o;
    o.speedFactor = kUnitsPerMs;
    // A narrow ground: the AI line passes close to the player's line.
    o.groundHalfWidth = 2.f;
    TrackBuilder::build(e, line, o, name + " Line", &parent);
    SignalBuilder::AiTrainParts parts = buildTrain(e, t, line, name, &parent);
    // On a 200 m line the Destroyer stands at 190 m, while there is still track under the train.
    const auto end = line.at(line.defaultRoute(), t.lineLength - kDestroyBeforeEnd);
    auto& destroyer = across(e, "Destroyer", &parent, end.point, end.pose.forward(), kMarkerLength, kAiHalfWidth)
                          .addComponent<AiTrainTrigger>();
    destroyer.type = TriggerType::Destroyer;
    destroyer.Train = parts.root;
    return parts;
}

} // namespace

// Names count from 1: index 0 is "Signal 1". build names its posts through this too, so a lookup
// by name keeps matching.
std::string SignalBuilder::postName(std::size_t index) {
    return "Signal " + std::to_string(index + 1);
}

SignalBuilder::Result SignalBuilder::build(Engine& engine, const LevelData& level, const TrackBuilder::Result& track) {
    Result r;
    // The AI lines' geometry is needed only while their rails are laid.
    std::vector<std::unique_ptr<TrackGeometry>> lines;
    GameObject& group = engine.createObject("Interlocks");
    ArtKit& art = ArtKit::of(engine);
    // The order inside the loop matters: trains first, then the post with its fine zone and gate,
    // then the triggers, which copy pointers from x as it stands at that moment.
    for (std::size_t i = 0; i < level.signals.size(); ++i) {
        const LevelData::Signal& s = level.signals[i];
        Interlock x;
        GameObject& root = engine.createObject("Interlock " + std::to_string(i + 1), &group);
        x.root = &root;
        const auto here = sampleAt(level, s.at, 0.f);
        const Vec3 fwd = here.pose.forward(), right = here.pose.right();

        x.train = buildLine(engine, s.train, "AITrain " + std::to_string(i + 1), root, lines);
        if (s.train.hidden) root.addComponent<ActivateAiTrain>().Train = x.train.root;
        if (s.hasSecond) x.second = buildLine(engine, s.second, "AITrain " + std::to_string(i + 1) + "b", root, lines);

        Signal* signal = nullptr;
        if (s.post) {
            // Measured along the line's right-hand direction, so left is negative.
            const float side = s.side == LevelData::Side::Left ? -kPostSide : kPostSide;
            GameObject& post = engine.createObject(postName(i), &root);
            post.transform().setPosition(here.point + right * side);
            post.transform().setRotation(facing(fwd));
            signal = &post.addComponent<Signal>();
            const ArtKit::Signal mast = art.signalMast(post);
            ArtKit::setAspect(mast, true);
            signal->RedLight = mast.redLamp;
            signal->GreenLight = mast.greenLamp;
            // The zone covers the stretch from kFineFrom to kFineFrom + fine past the signal's
            // place. Both ends are sampled on the route, and the box sits at their midpoint,
            // facing from one to the other; on a curve it follows the chord, not the arc.
            if (s.fine > 0.f) {
                const auto a = sampleAt(level, s.at, SignalSection::kFineFrom),
                           b = sampleAt(level, s.at, SignalSection::kFineFrom + s.fine);
                GameObject& zone = across(engine, "FineZone", &post, (a.point + b.point) * 0.5f,
                                          (b.point - a.point).normalized(), s.fine);
                zone.addComponent<FineTrigger>();
                // Starts inactive. The Signal and the returned Interlock each keep a pointer to
                // it.
                zone.setActive(false);
                signal->FineTrigger = &zone;
                x.fine = &zone;
            }
            if (s.gate) {
                // On the left of the line, the arm along its +X: raised at 90 degrees about z, across the
                // line at 0.
                GameObject& gate = engine.createObject("Gate", &post);
                // The gate is a child of the post but is placed from the centre line, so it stays
                // on the left even when the mast is on the right. From 3.5 m left, the 4 m arm
                // when lowered ends 0.5 m past the centre.
                gate.transform().setPosition(here.point - right * kPostSide + Vec3::up() * 1.f);
                gate.transform().setEulerAngles({0.f, here.pose.headingDeg, Signal::kOpenAngle});
                const MeshRef arm = art.mesh("signal.arm", [](MeshBuilder& b) {
                    b.box(MeshPose({kArmLength * 0.5f, 0.f, 0.f}), {kArmLength, 0.12f, 0.12f},
                          Color{0.95f, 0.95f, 0.95f, 1.f});
                    // The red band covers the middle 0.8 m and is 1 cm thicker than the arm, so
                    // its faces lie outside the white ones and do not flicker against them.
                    b.box(MeshPose({kArmLength * 0.5f, 0.f, 0.f}), {kArmLength * 0.2f, 0.13f, 0.13f}, Color::red());
                });
                ArtKit::attach(engine, gate, "Arm", arm, art.material("Art/Signals"));
                signal->Gate = &gate;
                x.gate = &gate;
            }
            x.signal = &post;
        }

        // Negative offset: the activator lies before the signal, and at the start of the route
        // when there is less track than that.
        const auto act = sampleAt(level, s.at, -s.activator);
        auto& activator = across(engine, "Activator", &root, act.point, act.pose.forward(), kMarkerLength)
                              .addComponent<AiTrainTrigger>();
        activator.type = TriggerType::Activator;
        activator.Train = x.train.root;
        // An interlock without a post leaves the trigger's Signal as it was constructed.
        if (x.signal) activator.Signal = x.signal;
        x.activator = &activator.gameObject();

        // Where the AI train's rear has cleared the player's line (beside it, for a neighbouring line).
        const Vec3 aiFwd = s.train.lineStart.forward();
        const Vec3 crossing = s.train.lineStart.position + aiFwd * s.train.crossingAt;
        // For a line that crosses, the trigger stands 8 m beyond the crossing point; for a
        // neighbouring line it stands exactly at crossingAt.
        const float clear = s.train.crosses() ? kCleared : 0.f;
        auto& cross =
            across(engine, "CrossTrigger", &root, crossing + aiFwd * clear, aiFwd, kMarkerLength, kAiHalfWidth)
                .addComponent<AiTrainTrigger>();
        cross.type = TriggerType::CrossTrigger;
        cross.Train = x.train.root;
        if (x.signal) cross.Signal = x.signal;
        if (x.second.root) cross.SecAITrain = x.second.root;
        // A negative index means that no points are tied to this interlock. Otherwise at() throws
        // if the junction was not built, rather than reading past the end.
        if (s.pointsJunction >= 0) {
            const TurnManager* points = track.junctions.at(std::size_t(s.pointsJunction));
            GameObject* on = &(s.pointsLeft ? points->LeftTrack : points->RightTrack)->gameObject();
            GameObject* off = &(s.pointsLeft ? points->RightTrack : points->LeftTrack)->gameObject();
            // Order counts: first the track on the side named by pointsLeft, then the other. With
            // pointsLeft true this is {left, right}.
            cross.ExtraTracks = {on, off};
        }
        x.crossTrigger = &cross.gameObject();
        r.interlocks.push_back(x);
    }

    // Barricades: the file's, and one near the end of every branch the journey does not take.
    std::vector<TrackGeometry::Sample> places;
    for (const auto& b : level.barricades)
        places.push_back(sampleAt(level, b.at, 0.f));
    const TrackGeometry& g = *level.geometry;
    const auto journey = g.route(level.correctChoices());
    for (std::size_t q = 0; q < g.sequences().size(); ++q) {
        const auto& seq = g.sequences()[q];
        // A sequence that leads into a junction is not a dead end, and an empty one has no segment
        // to test below.
        if (seq.junction >= 0 || seq.segments.empty()) continue;
        // If the last segment is on the journey, this is the branch where the journey ends, and it
        // must stay open.
        if (std::find(journey.begin(), journey.end(), seq.segments.back()) != journey.end()) continue;
        // The choices that lead onto this branch.
        std::vector<bool> choices(g.junctions().size());
        for (std::size_t j = 0; j < choices.size(); ++j)
            choices[j] = g.junctions()[j].defaultLeft;
        // Walks from the branch back to the root, setting at each junction the side it came from.
        // For a right branch of junction 2 whose own sequence is the left branch of junction 0,
        // this sets choice 2 to false and choice 0 to true; junction 1 keeps its default.
        for (int at = int(q); g.sequences()[std::size_t(at)].parentJunction >= 0;) {
            const auto& sq = g.sequences()[std::size_t(at)];
            choices[std::size_t(sq.parentJunction)] = sq.leftBranch;
            at = g.junctions()[std::size_t(sq.parentJunction)].sequence;
        }
        const auto route = g.route(choices);
        // Distance is measured along the whole route from the start, not along the branch; a route
        // shorter than kDeadEndBarricade gets its barricade at 0.
        places.push_back(g.at(route, std::max(0.f, g.length(route) - kDeadEndBarricade)));
    }
    GameObject& barricades = engine.createObject("Barricades");
    const MeshRef barrier = art.mesh("barricade", [](MeshBuilder& b) {
        for (float x : {-1.4f, 1.4f})
            b.box(MeshPose({x, 0.6f, 0.f}), {0.2f, 1.2f, 0.2f}, Color{0.4f, 0.4f, 0.42f, 1.f});
        // Five boards 0.8 m wide, set 0.8 m apart so that they meet edge to edge, red on even k
        // and white on odd.
        for (int k = 0; k < 5; ++k)
            b.box(MeshPose({-1.6f + 0.8f * float(k) + 0.2f, 1.f, 0.f}), {0.8f, 0.35f, 0.15f},
                  k % 2 ? Color::white() : Color::red());
    });
    for (const auto& p : places) {
        GameObject& o = engine.createObject("Barricade", &barricades);
        o.transform().setPosition(p.point);
        o.transform().setRotation(facing(p.pose.forward()));
        // Above the rails, so the body the crash gives it does not start inside the track bed.
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({3.6f, 1.2f, 0.4f});
        // A height of 1.2 centred at 1 spans 0.4 m to 1.6 m above the line.
        box.setCenter({0.f, 1.f, 0.f});
        o.addComponent<Barricade>();
        ArtKit::attach(engine, o, "Model", barrier, art.material("Art/Barricade"));
        r.barricades.push_back(&o);
    }
    return r;
}

} // namespace ns
