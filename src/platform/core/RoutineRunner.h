// Owns and steps the running routines of one Engine.
//
// start() runs a routine's first step at once, up to its first co_await, as a component expects from
// startCoroutine(). tick() is called once per frame, after the updates: it resumes, in the order they
// were started, every routine whose wait is over (NextFrame: any later frame; WaitForSeconds: the
// frame's scaled game time has reached the end of the wait). Waits count the Time the runner reads, so
// they stand still at time scale 0.
//
// Owners are opaque keys chosen by the engine (one per component). A routine's frame is destroyed when
// it ends, when it is stopped, or when its owner is dropped; a routine may stop itself or its owner's
// other routines from inside, in which case its frame goes as soon as it next suspends.
#pragma once

#include "platform/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ns {

class Time;

class RoutineRunner {
public:
    using OwnerKey = std::uint64_t;
    using RoutineId = std::uint64_t; // 0 is never a routine

    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes the routine over and runs its first step now. Returns its id (also when it already ended).
    // Throws std::invalid_argument for an empty Routine; rethrows what the first step throws.
    RoutineId start(OwnerKey owner, Routine routine);

    // Resumes the routines whose wait is over. If some throw, the others still run and the first
    // exception is rethrown at the end; the ones that threw are ended.
    void tick();

    bool stop(RoutineId id);
    void stopAll(OwnerKey owner);
    // The owner is going (destroyed, or its scene is left): same as stopAll.
    void dropOwner(OwnerKey owner) { stopAll(owner); }
    // Drops every owner the predicate selects, in one pass (a scene change).
    void dropOwnersIf(const std::function<bool(OwnerKey)>& drop);
    void clear();

    bool isRunning(RoutineId id) const;
    std::size_t count() const;
    std::size_t count(OwnerKey owner) const;

private:
    struct Entry {
        OwnerKey owner = 0;
        RoutineId id = 0;
        Routine::Handle root;
        double due = 0.0;
        std::int64_t frame = 0;
        bool waitsSeconds = false;
        bool running = false;
        bool stopRequested = false;
    };

    void resume(std::size_t index);
    void end(std::size_t index);
    void compactIfIdle();
    const Entry* find(RoutineId id) const;

    const Time& time_;
    std::vector<Entry> entries_; // in start order, so ids ascend
    RoutineId nextId_ = 1;
    int depth_ = 0; // resumes and ticks in progress; entries only move when it is 0
    bool ticking_ = false;
    std::size_t ended_ = 0;
};

} // namespace ns
