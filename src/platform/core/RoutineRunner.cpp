#include "platform/core/RoutineRunner.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ns {

namespace {
// A wait is over when the frame clock is within this of its end: sums of float frame times land a few
// nanoseconds short of round values, and that must not cost a whole extra frame.
constexpr double kDueTolerance = 1e-6;
} // namespace

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_) {
        if (e.root) std::exchange(e.root, {}).destroy();
    }
}

RoutineRunner::RoutineId RoutineRunner::start(OwnerKey owner, Routine routine) {
    if (!routine.valid()) throw std::invalid_argument("RoutineRunner::start: empty Routine (moved from?)");
    if (routine.done()) return 0;
    Entry e;
    e.owner = owner;
    e.id = nextId_++;
    e.root = routine.release();
    e.root.promise().leaf = e.root;
    entries_.push_back(e);
    const RoutineId id = e.id;
    resume(entries_.size() - 1);
    compactIfIdle();
    return id;
}

void RoutineRunner::resume(std::size_t index) {
    const Routine::Handle root = entries_[index].root;
    Routine::promise_type& p = root.promise();
    entries_[index].running = true;
    ++depth_;
    p.leaf.resume(); // never throws: a routine's exception is kept in its promise
    --depth_;
    // The step may have started routines, so the vector may have moved: look the entry up again.
    Entry& e = entries_[index];
    e.running = false;
    std::exception_ptr failure = root.done() ? p.exception : nullptr;
    if (root.done() || e.stopRequested) {
        end(index);
    } else {
        e.waitsSeconds = p.wait.seconds;
        e.due = time_.frameTime() + static_cast<double>(p.wait.duration);
        e.frame = time_.frameCount();
    }
    if (failure) std::rethrow_exception(failure);
}

void RoutineRunner::tick() {
    if (ticking_) throw std::logic_error("RoutineRunner::tick: called from inside a routine step");
    ticking_ = true;
    ++depth_;
    const double now = time_.frameTime();
    const std::int64_t frame = time_.frameCount();
    std::exception_ptr first;
    // Routines started during this tick have run their first step already; they wait for a later frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (!e.root || e.stopRequested || e.frame >= frame) continue;
        if (e.waitsSeconds && now + kDueTolerance < e.due) continue;
        try {
            resume(i);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    --depth_;
    ticking_ = false;
    compactIfIdle();
    if (first) std::rethrow_exception(first);
}

void RoutineRunner::end(std::size_t index) {
    Entry& e = entries_[index];
    if (!e.root) return;
    // Cleared before destroying, in case the frame's destructors call back into the runner.
    const Routine::Handle h = std::exchange(e.root, {});
    ++ended_;
    h.destroy();
}

void RoutineRunner::compactIfIdle() {
    if (depth_ != 0 || ended_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    ended_ = 0;
}

bool RoutineRunner::stop(RoutineId id) {
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, RoutineId v) { return e.id < v; });
    if (it == entries_.end() || it->id != id || !it->root || it->stopRequested) return false;
    if (it->running) {
        it->stopRequested = true; // it is on the stack: its frame goes when it suspends
    } else {
        end(static_cast<std::size_t>(it - entries_.begin()));
        compactIfIdle();
    }
    return true;
}

void RoutineRunner::dropOwnersIf(const std::function<bool(OwnerKey)>& drop) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.root || !drop(e.owner)) continue;
        if (e.running)
            e.stopRequested = true;
        else
            end(i);
    }
    compactIfIdle();
}

void RoutineRunner::stopAll(OwnerKey owner) {
    dropOwnersIf([owner](OwnerKey o) { return o == owner; });
}

void RoutineRunner::clear() {
    dropOwnersIf([](OwnerKey) { return true; });
}

const RoutineRunner::Entry* RoutineRunner::find(RoutineId id) const {
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, RoutineId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

bool RoutineRunner::isRunning(RoutineId id) const {
    const Entry* e = find(id);
    return e && e->root && !e->stopRequested;
}

std::size_t RoutineRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root && !e.stopRequested; }));
}

std::size_t RoutineRunner::count(OwnerKey owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return e.root && !e.stopRequested && e.owner == owner;
    }));
}

} // namespace ns
