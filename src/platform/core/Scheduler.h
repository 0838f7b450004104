// Delayed calls by name ("invoke this operation of mine in 5 s", "every 1 s after 2 s") for one Engine.
//
// The engine calls run() once per frame, after the updates; it fires every call whose time has come,
// earliest first, and calls scheduled at the same time in the order they were scheduled. The call
// itself goes through the dispatcher the engine sets once (owner key + operation name), so this class
// knows nothing of components. Owner keys are opaque (the engine uses one per component).
//
// Timing rules:
// - Delays count scaled game time (Time::frameTime() of the frame the call was scheduled in), so
//   nothing advances while the time scale is 0. A negative delay counts as 0.
// - A call scheduled while run() is firing (for instance by the operation it fires) waits at least
//   until the next frame, even with delay 0; a call scheduled with delay 0 during the updates fires in
//   the same frame's run().
// - Several pending calls of the same name are independent and all fire.
// - A repeating call fires first after its delay, then every interval on a fixed timetable (due times
//   first + k * interval, never re-anchored to late frames). It fires at most once per frame: after a
//   frame longer than its interval it is behind, and fires once on each following frame until it is
//   back on its timetable, so over time it fires as often as the elapsed time says.
//
// Firing pops a binary heap; cancelled calls are skipped when they surface and swept out when they
// pile up. Firing and rescheduling repeating calls do not allocate once the structures have grown.
#pragma once

#include "platform/core/Name.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ns {

class Time;

class Scheduler {
public:
    using OwnerKey = std::uint64_t;
    using Dispatcher = std::function<void(OwnerKey owner, Name operation)>;

    explicit Scheduler(const Time& time);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void setDispatcher(Dispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }

    // Throws std::invalid_argument for a non-finite delay, or an interval that is not finite and > 0.
    void schedule(OwnerKey owner, Name operation, float delaySeconds);
    void scheduleRepeating(OwnerKey owner, Name operation, float firstDelaySeconds, float intervalSeconds);

    // Fires the calls that are due. If the dispatcher throws, the calls not yet fired stay pending (for
    // the next run) and the exception comes out. Throws std::logic_error if called from a firing call.
    void run();

    // Cancels every pending call of this name (or every call) of the owner.
    void cancel(OwnerKey owner, Name operation);
    void cancelAll(OwnerKey owner);
    // The owner is going (destroyed, or its scene is left): its calls are dropped, unfired.
    void dropOwner(OwnerKey owner) { cancelAll(owner); }
    // Drops the calls of every owner the predicate selects, in one pass (a scene change).
    void dropOwnersIf(const std::function<bool(OwnerKey)>& drop);
    void clear();

    bool isPending(OwnerKey owner, Name operation) const;
    bool isPending(OwnerKey owner) const;
    std::size_t pendingCount() const { return live_; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    struct Call {
        OwnerKey owner = 0;
        Name operation;
        double interval = 0.0; // 0: fires once
        std::uint64_t order = 0;
        std::uint32_t generation = 0;
        bool alive = false;
        bool queued = false;        // its Due entry is in heap_ (not popped)
        std::uint32_t prev = kNone; // the owner's calls form a doubly linked list through the slots
        std::uint32_t next = kNone;
    };
    struct Due {
        double at;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Later {
        bool operator()(const Due& a, const Due& b) const { return a.at != b.at ? a.at > b.at : a.order > b.order; }
    };

    void add(OwnerKey owner, Name operation, double delay, double interval);
    void release(std::uint32_t slot);
    void releaseOwner(std::unordered_map<OwnerKey, std::uint32_t>::iterator it);
    bool current(const Due& d) const;
    void sweepIfStale();

    const Time& time_;
    Dispatcher dispatcher_;
    std::vector<Call> calls_;
    std::vector<std::uint32_t> free_;
    std::vector<Due> heap_;
    std::vector<Due> held_;                              // popped during run() and pushed back after it
    std::unordered_map<OwnerKey, std::uint32_t> owners_; // owner -> first call slot (kNone when empty)
    std::uint64_t nextOrder_ = 0;
    std::size_t live_ = 0;
    std::size_t stale_ = 0; // heap entries of cancelled or fired calls
    bool running_ = false;
};

} // namespace ns
