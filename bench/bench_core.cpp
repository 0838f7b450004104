// Per-frame cost of the object runtime, measured through Engine::frame:
//   - a scene of 5,000 objects with 3 components each (trivial updates), and the same count in a level's mix
//     where only one component of the three has a per-frame hook (target: a frame under 0.1 ms);
//   - getComponent by class id;
//   - a named message broadcast to a 1,000-object subtree;
//   - a frame with 10,000 delayed calls pending.
// Heap allocations per frame are counted too: the steady-state frame must not allocate.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public ns::Component {
    NS_MESSAGES(Spinner, NS_MSG(Ping))
public:
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { ++lateUpdates; }
    void Ping() { ++pings; }
    long updates = 0, fixedUpdates = 0, lateUpdates = 0, pings = 0;
};

class Counter : public ns::Component {
    NS_COMPONENT(Counter)
public:
    void update() override { value += 1.0f; }
    float value = 0.0f;
};

class Mover : public ns::Component {
    NS_COMPONENT(Mover)
public:
    void update() override { step = step * 0.5f + 1.0f; }
    float step = 0.0f;
};

void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_Frame5000ObjectsX3Components(benchmark::State& state) {
    ns::Engine engine({.seed = 1, .realtime = ns::Time::Realtime::Frames});
    for (int i = 0; i < 5000; ++i) {
        ns::GameObject& o = engine.createObject("Object");
        o.addComponent<Spinner>();
        o.addComponent<Counter>();
        o.addComponent<Mover>();
    }
    for (int i = 0; i < 3; ++i)
        engine.frame(kFrame); // starts done, buffers grown
    const long long before = gAllocations.load();
    for (auto _ : state)
        engine.frame(kFrame);
    reportAllocations(state, before);
    state.counters["components"] = 15000;
}
BENCHMARK(BM_Frame5000ObjectsX3Components)->Unit(benchmark::kMicrosecond);

void BM_Broadcast1000ObjectSubtree(benchmark::State& state) {
    ns::Engine engine({.seed = 1, .realtime = ns::Time::Realtime::Frames});
    // A train-like tree: a root, 10 coaches, each with 3 levels of parts (1 + 10 x 99 + 9 = 1,000 objects).
    ns::GameObject& root = engine.createObject("Train");
    root.addComponent<Spinner>();
    int made = 1;
    for (int c = 0; c < 10; ++c) {
        ns::GameObject& coach = engine.createObject("Coach", &root);
        coach.addComponent<Spinner>();
        ++made;
        ns::GameObject* parent = &coach;
        for (int k = 0; k < 98; ++k) {
            ns::GameObject& part = engine.createObject("Part", (k % 3 == 0) ? &coach : parent);
            part.addComponent<Spinner>();
            parent = &part;
            ++made;
        }
    }
    while (made < 1000) {
        engine.createObject("Extra", &root).addComponent<Spinner>();
        ++made;
    }
    int ran = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ran = root.broadcastMessage("Ping"));
    if (ran != 1000) state.SkipWithError("broadcast did not reach 1,000 receivers");
    state.counters["objects"] = made;
}
BENCHMARK(BM_Broadcast1000ObjectSubtree)->Unit(benchmark::kMicrosecond);

// Each fired call schedules itself again, so 10,000 stay pending; about 1.7 fire per frame.
class Delayer : public ns::Component {
    NS_MESSAGES(Delayer, NS_MSG(Again))
public:
    void Again() { invoke("Again", 100.0f); }
};

void BM_FrameWith10000PendingCalls(benchmark::State& state) {
    ns::Engine engine({.seed = 1, .realtime = ns::Time::Realtime::Frames});
    for (int i = 0; i < 100; ++i) {
        ns::GameObject& o = engine.createObject("Caller");
        for (int k = 0; k < 100; ++k) {
            auto& d = o.addComponent<Delayer>();
            d.invoke("Again", 100.0f * static_cast<float>(i * 100 + k) / 10000.0f);
        }
    }
    for (int i = 0; i < 120; ++i)
        engine.frame(kFrame);
    const long long before = gAllocations.load();
    for (auto _ : state)
        engine.frame(kFrame);
    reportAllocations(state, before);
    if (engine.scheduler().pendingCount() != 10000) state.SkipWithError("pending calls were lost");
    state.counters["pending"] = static_cast<double>(engine.scheduler().pendingCount());
}
BENCHMARK(BM_FrameWith10000PendingCalls)->Unit(benchmark::kMicrosecond);

// A level's mix: per object one component that moves every frame, one that only answers the physics world
// (a trigger) and one with no per-frame hook at all (a marker the game reads). Only the movers are walked.
class Marker : public ns::Component {
    NS_COMPONENT(Marker)
public:
    int value = 0;
};

class TriggerProbe : public ns::Component {
    NS_COMPONENT(TriggerProbe)
public:
    void onTriggerEnter(ns::Collider&) override { ++hits; }
    int hits = 0;
};

void BM_Frame5000ObjectsX3ComponentsLevelMix(benchmark::State& state) {
    ns::Engine engine({.seed = 1, .realtime = ns::Time::Realtime::Frames});
    std::vector<Mover*> movers;
    for (int i = 0; i < 5000; ++i) {
        ns::GameObject& o = engine.createObject("Object");
        o.addComponent<Marker>();
        o.addComponent<TriggerProbe>();
        movers.push_back(&o.addComponent<Mover>());
    }
    for (int i = 0; i < 3; ++i)
        engine.frame(kFrame);
    const long long before = gAllocations.load();
    for (auto _ : state)
        engine.frame(kFrame);
    reportAllocations(state, before);
    if (movers.front()->step == 0.0f || movers.back()->step == 0.0f) state.SkipWithError("movers were not updated");
    state.counters["components"] = 15000;
}
BENCHMARK(BM_Frame5000ObjectsX3ComponentsLevelMix)->Unit(benchmark::kMicrosecond);

// getComponent on objects of three components, asking for the last one and for a base class: a class id
// compare per component.
void BM_GetComponentByClass(benchmark::State& state) {
    ns::Engine engine({.seed = 1, .realtime = ns::Time::Realtime::Frames});
    std::vector<ns::GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        ns::GameObject& o = engine.createObject("Object");
        o.addComponent<Marker>();
        o.addComponent<TriggerProbe>();
        o.addComponent<Mover>();
        objects.push_back(&o);
    }
    long found = 0;
    for (auto _ : state)
        for (ns::GameObject* o : objects) {
            found += o->getComponent<Mover>() != nullptr;
            found += o->getComponent<ns::Component>() != nullptr;
        }
    if (found == 0) state.SkipWithError("nothing found");
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_GetComponentByClass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
