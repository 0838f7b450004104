// Cost of one physics step. BM_PhysicsStep: a level-sized scene made here: the player's train (4 vehicles on
// bogies, 16 guided wheel sets), two AI trains (8 wheel sets each), 20 km of track as static box colliders with
// a rail per 100 m piece, and 200 trigger volumes along the line, the trains driven by axle torque as in play.
// BM_LevelPhysicsStep: a real level's bodies, after the autopilot has driven it for a minute (the player's
// train under way, the AI trains and traffic started), each step with the level's own trigger callbacks.
// Target: a step of a level's bodies under 0.1 ms.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PivotJoint.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "train/TrainSelfControll.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ns;

constexpr int kTrainLayer = 8;
constexpr float kPieceLength = 100.f;
constexpr int kPieces = 200; // 20 km

struct Route {
    std::vector<Vec3> points; // every 0.5 m along the whole route
    std::vector<Vec3> tangents;
    Vec3 at(float d) const { return points[std::size_t(std::lround(d / 0.5f))]; }
    Vec3 tangentAt(float d) const { return tangents[std::size_t(std::lround(d / 0.5f))]; }
};

// Straights and 500 m curves alternating left and right, as a route wanders through a landscape.
Route makeRoute() {
    Route r;
    Vec3 p{0, 0, 0};
    float heading = 0.f;
    const float step = 0.5f;
    for (int piece = 0; piece < kPieces; ++piece) {
        const float curvature = (piece % 2 == 0) ? 0.f : ((piece / 2) % 2 == 0 ? 1.f : -1.f) / 500.f;
        for (int i = 0; i < int(kPieceLength / step); ++i) {
            r.points.push_back(p);
            r.tangents.push_back({std::sin(heading), 0, std::cos(heading)});
            heading += curvature * step;
            p += Vec3{std::sin(heading), 0, std::cos(heading)} * step;
        }
    }
    r.points.push_back(p);
    r.tangents.push_back({std::sin(heading), 0, std::cos(heading)});
    return r;
}

void buildTrack(Engine& engine, const Route& route) {
    GameObject& track = engine.createObject("Track");
    const int perPiece = int(kPieceLength / 0.5f);
    for (int piece = 0; piece < kPieces; ++piece) {
        GameObject& o = engine.createObject("Piece" + std::to_string(piece), &track);
        std::vector<Vec3> pts(route.points.begin() + piece * perPiece,
                              route.points.begin() + (piece + 1) * perPiece + 1);
        o.addComponent<Rail>().setPoints(std::move(pts));
        // The bed in 10 m boxes, and a trigger volume beside the line (signals, zones, stations).
        for (int k = 0; k < 10; ++k) {
            const float d = piece * kPieceLength + k * 10.f + 5.f;
            GameObject& bed = engine.createObject("Bed", &o);
            bed.transform().setPosition(route.at(d) - Vec3{0, 0.3f, 0});
            bed.transform().setRotation(Quat::lookRotation(route.tangentAt(d)));
            bed.addComponent<BoxCollider>().setSize({3.f, 0.4f, 10.f});
        }
        GameObject& zone = engine.createObject("Zone", &o);
        zone.transform().setPosition(route.at(piece * kPieceLength + 50.f) + Vec3{0, 2, 0});
        auto& z = zone.addComponent<BoxCollider>();
        z.setSize({6, 4, 4});
        z.setIsTrigger(true);
    }
}

GameObject& bodyAt(Engine& engine, const std::string& name, const Route& route, float d, float height, const Vec3& size,
                   float mass) {
    GameObject& o = engine.createObject(name);
    o.setLayer(kTrainLayer);
    o.transform().setPosition(route.at(d) + Vec3{0, height, 0});
    o.transform().setRotation(Quat::lookRotation(route.tangentAt(d)));
    o.addComponent<BoxCollider>().setSize(size);
    o.addComponent<Rigidbody>().setMass(mass);
    return o;
}

// A train of `vehicles` cars, each a body on two bogies of two wheel sets, coupled by ball joints.
std::vector<Rigidbody*> buildTrain(Engine& engine, const Route& route, float front, int vehicles, bool player) {
    std::vector<Rigidbody*> wheels;
    Rigidbody* ahead = nullptr;
    for (int v = 0; v < vehicles; ++v) {
        const float centre = front - 6.f - v * 12.5f;
        GameObject& body = bodyAt(engine, "Car", route, centre, 2.f, {2.6f, 1.2f, 12.f}, 40.f);
        if (player && v == 0) {
            GameObject& ec = engine.createObject("EngineCollider", &body);
            auto& t = ec.addComponent<BoxCollider>();
            t.setSize({2.6f, 1.2f, 12.f});
            t.setIsTrigger(true);
        }
        for (float bz : {-4.f, 4.f}) {
            GameObject& bogie = bodyAt(engine, "Bogie", route, centre + bz, 0.9f, {1.8f, 0.3f, 2.6f}, 5.f);
            auto& pivot = body.addComponent<PivotJoint>();
            pivot.connectedBody = bogie.getComponent<Rigidbody>();
            pivot.anchor = body.transform().inverseTransformPoint(bogie.transform().position());
            for (float wz : {-1.f, 1.f}) {
                GameObject& w = engine.createObject("Wheels");
                w.setLayer(kTrainLayer);
                w.transform().setPosition(route.at(centre + bz + wz) + Vec3{0, 0.5f, 0});
                w.transform().setRotation(Quat::lookRotation(route.tangentAt(centre + bz + wz)));
                auto& c = w.addComponent<CylinderCollider>();
                c.setDirection(0);
                c.setHeight(1.5f);
                auto& rb = w.addComponent<Rigidbody>();
                rb.setMaxAngularVelocity(50.f);
                rb.setAngularDrag(0.8f);
                w.addComponent<RailGuide>().wheelRadius = 0.5f;
                auto& j = bogie.addComponent<PivotJoint>();
                j.connectedBody = &rb;
                j.anchor = bogie.transform().inverseTransformPoint(w.transform().position());
                wheels.push_back(&rb);
            }
        }
        if (ahead) {
            auto& coupling = body.addComponent<BallJoint>();
            coupling.connectedBody = ahead;
            coupling.anchor = {0, 0, 6.25f};
        }
        ahead = body.getComponent<Rigidbody>();
    }
    return wheels;
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& world = engine.installed<PhysicsWorld>("PhysicsWorld");
    world.setLayerCollision(0, kTrainLayer, false);
    world.setLayerCollision(kTrainLayer, kTrainLayer, false);
    const Route route = makeRoute();
    buildTrack(engine, route);
    std::vector<Rigidbody*> player = buildTrain(engine, route, 60.f, 4, true);
    std::vector<Rigidbody*> ai1 = buildTrain(engine, route, 5060.f, 2, false);
    std::vector<Rigidbody*> ai2 = buildTrain(engine, route, 10060.f, 2, false);
    auto drive = [&] {
        for (Rigidbody* w : player)
            w->addRelativeTorque({20.f, 0, 0});
        for (Rigidbody* w : ai1)
            w->addRelativeTorque({10.f, 0, 0});
        for (Rigidbody* w : ai2)
            w->addRelativeTorque({10.f, 0, 0});
    };
    // Settle and get rolling.
    for (int i = 0; i < 200; ++i) {
        drive();
        world.fixedStep(0.02f);
    }
    for (auto _ : state) {
        drive();
        world.fixedStep(0.02f);
    }
    const Vec3 v = player.front()->velocity();
    state.counters["player_mps"] = v.magnitude();
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["colliders"] = double(world.colliderCount());
    int guided = 0;
    for (GameObject* o : engine.objects())
        if (auto* g = o->getComponent<RailGuide>()) guided += g->isGuided();
    state.counters["guided"] = guided;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The level plays (autopilot, 60 frames a second) for a minute of game time; then each iteration is one
// physics step of whatever the level holds at that moment.
void BM_LevelPhysicsStep(benchmark::State& state) {
    Engine::Options eo;
    eo.realtime = Time::Realtime::Frames;
    Engine engine(eo);
    app::GameSetup::Options setup = app::GameSetup::defaults();
    setup.pilot = app::GameSetup::Pilot{};
    setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", 1}};
    auto& pilot = *app::GameSetup::install(engine, setup).autopilot; // the store in memory
    app::registerGameScenes(engine);
    engine.scenes().loadScene("Level" + std::to_string(state.range(0)));
    for (int frame = 0; frame < 60 * 60; ++frame) {
        pilot.act();
        engine.frame(1.f / 60.f);
    }
    auto* world = engine.system<PhysicsWorld>();
    if (!world) {
        state.SkipWithError("the level made no physics world");
        return;
    }
    // The locomotive body's speed in m/s (game code, which turns it into the speedometer's units, does not run).
    auto speed = [] {
        const TrainSelfControll* t = TrainSelfControll::instance;
        return t && t->engineRb ? t->engineRb->velocity().magnitude() : 0.f;
    };
    const float speedBefore = speed();
    for (auto _ : state)
        world->fixedStep(0.02f);
    state.counters["mps_before"] = speedBefore;
    state.counters["mps_after"] = speed();
    state.counters["bodies"] = double(world->bodyCount());
    state.counters["colliders"] = double(world->colliderCount());
    int guided = 0;
    for (GameObject* o : engine.objects())
        if (auto* g = o->getComponent<RailGuide>()) guided += g->isGuided();
    state.counters["guided"] = guided;
}
// 30 s of game time each, so the train is still under way at the end.
BENCHMARK(BM_LevelPhysicsStep)->Arg(2)->Arg(5)->Iterations(1500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
