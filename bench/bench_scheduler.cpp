// Cost of one frame of delayed calls with 10,000 pending: Time::advance plus Scheduler::run at 60
// frames a second. Also counts heap allocations per frame, which must be 0 in steady state.
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPending = 10000;

// Single calls spread over 0..100 s; each one that fires schedules itself again, so 10,000 stay
// pending (about 1.7 fire per frame).
void BM_SingleCalls(benchmark::State& state) {
    ns::Time time(ns::Time::Realtime::Frames);
    ns::Scheduler sched(time);
    long long fired = 0;
    sched.setDispatcher([&](ns::Scheduler::OwnerKey o, ns::Name n) {
        ++fired;
        sched.schedule(o, n, 100.0f);
    });
    for (int i = 0; i < kPending; ++i)
        sched.schedule(static_cast<std::uint64_t>(i), "Tick", 0.01f * i);
    for (int i = 0; i < 600; ++i) { // warm up past the first round of rescheduling
        time.advance(ns::Time::kHeadlessFrame);
        sched.run();
    }
    const long long allocBefore = gAllocations.load();
    for (auto _ : state) {
        time.advance(ns::Time::kHeadlessFrame);
        sched.run();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - allocBefore) / state.iterations());
    state.counters["fired/frame"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
    state.counters["pending"] = static_cast<double>(sched.pendingCount());
}
BENCHMARK(BM_SingleCalls);

// Repeating calls, 10,000 of them every 1 s with staggered phases: about 167 fire per frame.
void BM_RepeatingCalls(benchmark::State& state) {
    ns::Time time(ns::Time::Realtime::Frames);
    ns::Scheduler sched(time);
    long long fired = 0;
    sched.setDispatcher([&](ns::Scheduler::OwnerKey, ns::Name) { ++fired; });
    for (int i = 0; i < kPending; ++i)
        sched.scheduleRepeating(static_cast<std::uint64_t>(i), "TrackTheSpeed", 0.0001f * i, 1.0f);
    for (int i = 0; i < 120; ++i) {
        time.advance(ns::Time::kHeadlessFrame);
        sched.run();
    }
    fired = 0;
    const long long allocBefore = gAllocations.load();
    for (auto _ : state) {
        time.advance(ns::Time::kHeadlessFrame);
        sched.run();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - allocBefore) / state.iterations());
    state.counters["fired/frame"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepeatingCalls);

// 10,000 calls far in the future: the frame where nothing is due.
void BM_NothingDue(benchmark::State& state) {
    ns::Time time(ns::Time::Realtime::Frames);
    ns::Scheduler sched(time);
    sched.setDispatcher([](ns::Scheduler::OwnerKey, ns::Name) {});
    for (int i = 0; i < kPending; ++i)
        sched.schedule(static_cast<std::uint64_t>(i), "Later", 1e6f + i);
    for (auto _ : state) {
        time.advance(ns::Time::kHeadlessFrame);
        sched.run();
    }
}
BENCHMARK(BM_NothingDue);

// Scene change: 10,000 calls of 1,000 owners dropped at once, then scheduled again.
void BM_DropScene(benchmark::State& state) {
    ns::Time time(ns::Time::Realtime::Frames);
    ns::Scheduler sched(time);
    for (auto _ : state) {
        for (int i = 0; i < kPending; ++i)
            sched.schedule(static_cast<std::uint64_t>(i % 1000), "hideMsg", 1.0f);
        sched.dropOwnersIf([](ns::Scheduler::OwnerKey) { return true; });
    }
}
BENCHMARK(BM_DropScene);

} // namespace

BENCHMARK_MAIN();
