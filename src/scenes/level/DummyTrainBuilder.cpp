#include "scenes/level/DummyTrainBuilder.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/art/AiTrainArt.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/SignalSection.h"
#include "scenes/track/TrackBuilder.h"
#include "trackside/ActivateDummyAi.h"
#include "trackside/AiTrainTrigger.h"
#include "trackside/DummyTrainDestroyer.h"
#include "trackside/MoAiTrain2.h"
#include "train/DummyAITrainMove.h"
#include "train/MoveAiTrain.h"
#include "train/TrainLayers.h"

#include <cmath>
#include <memory>
#include <string>

namespace ns {

namespace {

// The vehicles look as the AI trains' do.
const Vec3 kBodySize{3.f, 3.5f, SignalSection::kVehicleLength};
constexpr float kBodyClearance = 0.35f;
constexpr float kWheelRadius = 0.5f;
constexpr float kWheelInset = 2.5f;
constexpr float kMarkerLength = 4.f;
// Triggers across the dummy's line hold its train only: the player's line runs close beside it.
constexpr float kHalfWidth = 2.5f;
constexpr float kHeight = 8.f;
// Speedometer units per m/s, as the AI trains read.
constexpr float kUnitsPerMs = 5.f;

Quat facing(const Vec3& forward) {
    return Quat::lookRotation(forward, Vec3::up());
}

// The train: its root stands at the front of the locomotive facing backwards, since DummyAITrainMove slides
// its object backwards along its own forward axis; the vehicles face the way it runs.
GameObject& buildTrain(Engine& e, const LevelData::DummyTrain& d, const TrackGeometry& line, const std::string& name,
                       GameObject& parent, GameObject*& marker) {
    const LevelData::AiTrain& t = d.train;
    const auto route = line.defaultRoute();
    const Vec3 fwd = t.lineStart.forward();
    const Vec3 lift = Vec3::up() * kWheelRadius;
    GameObject& root = e.createObject(name, &parent);
    root.setLayer(TrainLayers::kSelfOnly);
    root.transform().setPosition(line.at(route, t.frontAt).point + lift);
    root.transform().setRotation(facing(-fwd));
    const float speed = t.speed / kUnitsPerMs;
    if (d.axes) {
        auto& m = root.addComponent<MoveAiTrain>();
        // Each set flag moves it along its axis at Speed: halfway between two axes both are set.
        m.MovingXPlus = fwd.x > 0.3f;
        m.MovingXMinus = fwd.x < -0.3f;
        m.MovingZPlus = fwd.z > 0.3f;
        m.MovingZMinus = fwd.z < -0.3f;
        const int flags = int(m.MovingXPlus) + int(m.MovingXMinus) + int(m.MovingZPlus) + int(m.MovingZMinus);
        m.Speed = flags == 2 ? speed / std::sqrt(2.f) : speed;
    } else {
        root.addComponent<DummyAITrainMove>().Speed = speed;
    }
    // A kinematic body, so its marker's trigger meets the destroyer's.
    auto& rb = root.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);

    const int vehicles = t.coaches + 1;
    for (int v = 0; v < vehicles; ++v) {
        const float front = t.frontAt - float(v) * (SignalSection::kVehicleLength + SignalSection::kVehicleGap);
        GameObject& body = e.createObject(v == 0 ? "DummyLocomotive" : "DummyCoach" + std::to_string(v), &root);
        body.setLayer(TrainLayers::kSelfOnly);
        body.transform().setPosition(line.at(route, front - SignalSection::kVehicleLength * 0.5f).point + lift);
        body.transform().setRotation(facing(fwd));
        AiTrainArt::dress(e, body, {kBodySize, kBodyClearance, kWheelRadius, kWheelInset, SignalSection::kVehicleGap},
                          v == 0, v == vehicles - 1);
    }
    GameObject& m = e.createObject(DummyTrainDestroyer::kDestroyerName, &root);
    m.setLayer(TrainLayers::kSelfOnly);
    // Just behind the locomotive's front: the root faces backwards.
    m.transform().setLocalPosition({0.f, kBodyClearance + kBodySize.y * 0.5f, 0.5f});
    auto& box = m.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({kBodySize.x, kBodySize.y, 1.f});
    marker = &m;
    return root;
}

} // namespace

DummyTrainBuilder::Result DummyTrainBuilder::build(Engine& engine, const LevelData& level) {
    Result r;
    if (level.dummyTrains.empty()) return r;
    LevelLayout lay(engine, level);
    GameObject& group = engine.createObject("DummyTrains");
    for (std::size_t i = 0; i < level.dummyTrains.size(); ++i) {
        const LevelData::DummyTrain& d = level.dummyTrains[i];
        const LevelData::AiTrain& t = d.train;
        const std::string n = std::to_string(i + 1);
        Dummy x;
        GameObject& root = engine.createObject("Dummy " + n, &group);
        x.root = &root;

        // The line's geometry is needed only while its rails are laid and the train set on it.
        const auto line =
            std::make_unique<TrackGeometry>(t.lineStart, std::vector<TrackPiece>{TrackPiece::straight(t.lineLength)});
        TrackBuilder::Options o;
        o.speedFactor = kUnitsPerMs;
        o.groundHalfWidth = 2.f; // a narrow ground: the line runs close beside the player's
        TrackBuilder::build(engine, *line, o, "Dummy " + n + " Line", &root);
        x.train = &buildTrain(engine, d, *line, "DummyTrain " + n, root, x.marker);
        if (t.hidden) root.addComponent<MoAiTrain2>().ThisTrainObj = x.train;

        if (!d.axes || t.hidden) {
            GameObject& act = lay.across("DummyActivator", &root, d.at, -d.activator, kMarkerLength);
            auto& trigger = act.addComponent<AiTrainTrigger>();
            trigger.type = TriggerType::Activator;
            trigger.Train = x.train;
            act.addComponent<ActivateDummyAi>().ThisTrain = x.train;
            x.activator = &act;
        }

        const auto end = line->at(line->defaultRoute(), t.lineLength - kDestroyBeforeEnd);
        GameObject& destroyer = engine.createObject("DummyTrainDestroyer", &root);
        destroyer.setLayer(TrainLayers::kSelfOnly);
        destroyer.transform().setPosition(end.point);
        destroyer.transform().setRotation(facing(end.pose.forward()));
        auto& box = destroyer.addComponent<BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({2.f * kHalfWidth, kHeight, kMarkerLength});
        box.setCenter({0.f, kHeight * 0.5f - 1.f, 0.f});
        destroyer.addComponent<DummyTrainDestroyer>().Train = x.train;
        x.destroyer = &destroyer;
        r.trains.push_back(x);
    }
    return r;
}

} // namespace ns
