/*
 * Fires delayed and repeating calls from a min-heap ordered by due time, handing each owner and
 * operation to dispatcher_. Call records sit in reusable slots of calls_, and each owner's records
 * form a doubly linked list whose head is in owners_, so cancelling by owner needs no heap search.
 * Cancelling frees the slot but leaves its heap entry behind; a generation mismatch exposes that
 * entry later, when run() pops it or sweepIfStale() removes it in bulk. Due times come from the
 * frame clock of the Time it was given.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace ns {

namespace {
// A call is due when the frame clock is within this of its time: sums of float frame times land a few
// nanoseconds short of round values, and that must not cost a whole extra frame.
constexpr double kDueTolerance = 1e-6;
// Cancelled entries are swept out of the heap once there are this many and they outnumber live ones.
constexpr std::size_t kSweepMin = 1024;

std::string describe(Name operation, float value) {
    // Sixteen hex digits and the terminator need 17 bytes, so 32 is ample.
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(operation.hash()));
    return "operation #" + std::string(hash) + ", got " + std::to_string(value);
}
} // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

void Scheduler::schedule(OwnerKey owner, Name operation, float delaySeconds) {
    if (!std::isfinite(delaySeconds))
        throw std::invalid_argument("Scheduler::schedule: delay must be finite (" + describe(operation, delaySeconds) +
                                    ")");
    // An interval of 0 marks a one-shot call; scheduleRepeating() rejects such an interval, so the
    // two kinds can't be confused. A negative delay counts as 0.
    add(owner, operation, std::max(0.0f, delaySeconds), 0.0);
}

void Scheduler::scheduleRepeating(OwnerKey owner, Name operation, float firstDelaySeconds, float intervalSeconds) {
    if (!std::isfinite(firstDelaySeconds))
        throw std::invalid_argument("Scheduler::scheduleRepeating: first delay must be finite (" +
                                    describe(operation, firstDelaySeconds) + ")");
    if (!std::isfinite(intervalSeconds) || intervalSeconds <= 0.0f)
        throw std::invalid_argument("Scheduler::scheduleRepeating: interval must be finite and > 0 (" +
                                    describe(operation, intervalSeconds) + ")");
    add(owner, operation, std::max(0.0f, firstDelaySeconds), intervalSeconds);
}

void Scheduler::add(OwnerKey owner, Name operation, double delay, double interval) {
    std::uint32_t slot;
    // Freed slots are reused before calls_ grows. A reused slot keeps the generation that
    // release() raised, which is what separates the new call from old heap entries for the same
    // slot.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    Call& c = calls_[slot];
    c.owner = owner;
    c.operation = operation;
    c.interval = interval;
    c.order = nextOrder_++;
    c.alive = true;
    c.queued = true;
    // A new owner starts with an empty list, while a known one keeps its head; either way the call
    // is linked in at the front.
    auto [it, inserted] = owners_.try_emplace(owner, kNone);
    (void)inserted;
    c.prev = kNone;
    c.next = it->second;
    if (c.next != kNone) calls_[c.next].prev = slot;
    it->second = slot;
    ++live_;
    heap_.push_back({time_.frameTime() + delay, c.order, slot, c.generation});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

// Checks that a heap entry still refers to the call it was pushed for: the slot may since have
// been freed, or freed and given to another call.
bool Scheduler::current(const Due& d) const {
    const Call& c = calls_[d.slot];
    return c.alive && c.generation == d.generation;
}

void Scheduler::release(std::uint32_t slot) {
    Call& c = calls_[slot];
    if (!c.alive) return;
    // With no predecessor the call is the head of its owner's list, so the map entry must move on
    // to the next one. It stays in the map with kNone when the list runs empty.
    if (c.prev != kNone) {
        calls_[c.prev].next = c.next;
    } else {
        const auto it = owners_.find(c.owner);
        if (it != owners_.end()) it->second = c.next;
    }
    if (c.next != kNone) calls_[c.next].prev = c.prev;
    // Only a call whose entry is in the heap leaves a stale one behind. One that run() has already
    // popped has queued false and must not be counted.
    if (c.queued) ++stale_;
    c.alive = false;
    c.queued = false;
    c.prev = c.next = kNone;
    ++c.generation;
    --live_;
    free_.push_back(slot);
}

void Scheduler::run() {
    if (running_) throw std::logic_error("Scheduler::run: called from inside a delayed call");
    running_ = true;
    const double now = time_.frameTime() + kDueTolerance;
    // Calls scheduled from here on were scheduled by a firing call: they wait for the next frame.
    const std::uint64_t firstNew = nextOrder_;
    // Entries popped in this run that must wait for a later one gather in held_; pushing them
    // straight back could make the loop pop them again at once.
    held_.clear();
    struct Finish {
        Scheduler& s;
        // Runs on every exit, including when the dispatcher throws, so held calls return to the
        // heap and running_ is reset. Held calls cancelled in the meantime are dropped here.
        ~Finish() {
            for (const Due& d : s.held_) {
                if (!s.current(d)) continue;
                s.calls_[d.slot].queued = true;
                s.heap_.push_back(d);
                std::push_heap(s.heap_.begin(), s.heap_.end(), Later{});
            }
            s.held_.clear();
            s.running_ = false;
            s.sweepIfStale();
        }
    } finish{*this};

    while (!heap_.empty() && heap_.front().at <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        const Due d = heap_.back();
        heap_.pop_back();
        if (!current(d)) {
            --stale_;
            continue;
        }
        Call& c = calls_[d.slot];
        c.queued = false;
        // A call scheduled with delay 0 by a firing call is already due, but its order number is
        // at least firstNew, so it is held over.
        if (c.order >= firstNew) {
            held_.push_back(d);
            continue;
        }
        // Copied out because release() and the dispatcher can change or reallocate calls_, after
        // which c may not be used.
        const OwnerKey owner = c.owner;
        const Name operation = c.operation;
        if (c.interval > 0.0) {
            // Next time on its own timetable; held back so it cannot fire twice in one frame.
            held_.push_back({d.at + c.interval, d.order, d.slot, d.generation});
        } else {
            release(d.slot); // no longer pending while it runs
        }
        if (dispatcher_) dispatcher_(owner, operation);
    }
}

void Scheduler::sweepIfStale() {
    // Waits for at least 1024 stale entries that also match or outnumber the live calls: 1500
    // stale beside 2000 live stay put. This spreads the cost of rebuilding the heap over many
    // cancellations.
    if (running_ || stale_ < kSweepMin || stale_ < live_) return;
    std::erase_if(heap_, [this](const Due& d) { return !current(d); });
    std::make_heap(heap_.begin(), heap_.end(), Later{});
    stale_ = 0;
}

void Scheduler::cancel(OwnerKey owner, Name operation) {
    const auto it = owners_.find(owner);
    if (it == owners_.end()) return;
    for (std::uint32_t s = it->second; s != kNone;) {
        // Read before release(), which resets the links of the freed record.
        const std::uint32_t next = calls_[s].next;
        if (calls_[s].operation == operation) release(s);
        s = next;
    }
    sweepIfStale();
}

void Scheduler::releaseOwner(std::unordered_map<OwnerKey, std::uint32_t>::iterator it) {
    // Each release() of the head writes its successor into this same map entry, so the loop ends
    // once the list is empty. The entry itself is left for the caller to erase.
    while (it->second != kNone)
        release(it->second);
}

void Scheduler::cancelAll(OwnerKey owner) {
    const auto it = owners_.find(owner);
    if (it == owners_.end()) return;
    releaseOwner(it);
    owners_.erase(it);
    sweepIfStale();
}

void Scheduler::dropOwnersIf(const std::function<bool(OwnerKey)>& drop) {
    for (auto it = owners_.begin(); it != owners_.end();) {
        // The predicate runs in the middle of the walk over owners_, so it must not schedule or
        // cancel calls itself.
        if (drop(it->first)) {
            releaseOwner(it);
            it = owners_.erase(it);
        } else {
            ++it;
        }
    }
    sweepIfStale();
}

void Scheduler::clear() {
    dropOwnersIf([](OwnerKey) { return true; });
}

bool Scheduler::isPending(OwnerKey owner, Name operation) const {
    const auto it = owners_.find(owner);
    if (it == owners_.end()) return false;
    for (std::uint32_t s = it->second; s != kNone; s = calls_[s].next) {
        if (calls_[s].operation == operation) return true;
    }
    return false;
}

bool Scheduler::isPending(OwnerKey owner) const {
    const auto it = owners_.find(owner);
    // An owner can remain in the map after its last call has gone, so the list head has to be
    // checked too.
    return it != owners_.end() && it->second != kNone;
}

} // namespace ns
