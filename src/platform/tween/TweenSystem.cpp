/*
 * Keeps tweens in reusable slots and moves each live one forward once per update. A step works out
 * the progress from the clock, takes the start values on the first step after the delay, applies
 * the eased result to the object, then runs the update callback and, at the end, the completion
 * callback. Handles carry a slot index and a generation, and removal raises the generation, so old
 * handles stop matching. Callbacks may add or stop tweens in the middle of a pass, so slots
 * removed then are recycled only after it.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace ns {

namespace {

// The signed difference b - a in degrees, the short way round: in (-180, 180].
float shortestTurn(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10: -340
    // becomes 20; from 10 to 350: 340 becomes -20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// Takes the components in `axes` from `chosen` and the rest from `others`.
Vec3 pick(Axes axes, const Vec3& chosen, const Vec3& others) {
    return {hasAxis(axes, 0) ? chosen.x : others.x, hasAxis(axes, 1) ? chosen.y : others.y,
            hasAxis(axes, 2) ? chosen.z : others.z};
}

// Unclamped, so elastic and punch curves overshoot and swing.
Vec3 blend(const Vec3& a, const Vec3& b, float e) {
    return a + (b - a) * e;
}

} // namespace

TweenSystem& TweenSystem::of(Engine& engine) {
    return engine.installed<TweenSystem>("TweenSystem");
}

Tween TweenSystem::add(TweenRecord record) {
    if (!engine().resolve(record.owner)) {
        engine().log().error("TweenSystem: a tween was made for an object that no longer exists");
        return {};
    }
    // Both clocks are stored because realTime() can still be chained after the tween is added.
    record.startedGame = engine().time().frameTime();
    record.startedReal = engine().time().unscaledTime();
    std::uint32_t index;
    // A reused slot keeps its raised generation, so handles to its former tween do not find the
    // new one.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Counted before the record is moved from, while its owner can still be read.
    ++perOwner_[record.owner];
    slot.record = std::move(record);
    slot.live = true;
    ++active_;
    return Tween(*this, TweenId{index, slot.generation});
}

TweenRecord* TweenSystem::find(TweenId id) {
    // Generation 0 belongs to empty handles; slots never have it.
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.live && s.generation == id.generation ? &s.record : nullptr;
}

const TweenRecord* TweenSystem::find(TweenId id) const {
    return const_cast<TweenSystem*>(this)->find(id);
}

void TweenSystem::stop(ObjectId owner) {
    // Spares the scan over all slots when the object has no tweens.
    if (!isTweening(owner)) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].record.owner == owner) remove(i);
}

bool TweenSystem::stop(TweenId id) {
    if (!find(id)) return false;
    remove(id.index);
    return true;
}

bool TweenSystem::isTweening(ObjectId owner) const {
    return perOwner_.count(owner) > 0;
}

int TweenSystem::count(ObjectId owner) const {
    auto it = perOwner_.find(owner);
    return it == perOwner_.end() ? 0 : it->second;
}

void TweenSystem::remove(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.live) return;
    slot.live = false;
    // Raised at once, even if recycling waits, so handles die immediately. On wrap-around 0 is
    // skipped, since it means no tween.
    if (++slot.generation == 0) slot.generation = 1;
    --active_;
    auto it = perOwner_.find(slot.record.owner);
    // Entries are erased at zero because isTweening only tests whether one exists.
    if (it != perOwner_.end() && --it->second <= 0) perOwner_.erase(it);
    // A callback of this very tween may be running: keep its record intact until the update is over.
    if (updating_)
        pendingFree_.push_back(index);
    else
        release(index);
}

void TweenSystem::release(std::uint32_t index) {
    // Clearing the record also destroys its callbacks and whatever they captured.
    slots_[index].record = TweenRecord{};
    free_.push_back(index);
}

void TweenSystem::onObjectDestroyed(ObjectId id) {
    stop(id);
}

void TweenSystem::onSceneUnloaded() {
    // Tweens whose owner still resolves after the unload carry on.
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && !engine().resolve(slots_[i].record.owner)) remove(i);
}

void TweenSystem::update(float) {
    if (active_ == 0) return;
    const double gameNow = engine().time().frameTime();
    const double realNow = engine().time().unscaledTime();
    // While this is set, remove queues slots instead of clearing them, so the record that step
    // refers to stays intact during callbacks.
    updating_ = true;
    // Tweens made by callbacks during this pass may land beyond `n`; they begin on the next frame, at the
    // time they were made, so nothing is lost.
    const auto n = static_cast<std::uint32_t>(slots_.size());
    for (std::uint32_t i = 0; i < n; ++i)
        if (slots_[i].live) step(i, gameNow, realNow);
    updating_ = false;
    for (std::uint32_t i : pendingFree_)
        release(i);
    pendingFree_.clear();
}

void TweenSystem::step(std::uint32_t index, double gameNow, double realNow) {
    Slot& slot = slots_[index];
    TweenRecord& t = slot.record;
    GameObject* obj = engine().resolve(t.owner);
    // A bound component of 0 means the tween depends on its owner alone.
    if (!obj || (t.boundComponent != 0 && !engine().componentByKey(t.boundComponent))) {
        remove(index);
        return;
    }
    // Computed from the start time rather than summed per frame, so long or uneven frames cause no
    // drift. Negative while the delay lasts.
    const double elapsed = (t.realTime ? realNow - t.startedReal : gameNow - t.startedGame) - t.delay;
    if (elapsed < 0.0) return;
    if (!t.begun) {
        begin(t, *obj);
        t.begun = true;
    }

    const bool pingPong = t.loop == Loop::PingPong;
    const double d = t.duration;
    bool finished = false;
    float progress = 1.f;
    bool backwards = false;
    if (d <= 0.0) {
        finished = true;
    } else if (t.runs != TweenRecord::kForever && elapsed >= d * t.runs) {
        finished = true;
        // An even number of ping-pong legs ends back at the start: with 2 runs the last leg goes
        // backwards and finishes at progress 0.
        backwards = pingPong && t.runs % 2 == 0;
        progress = backwards ? 0.f : 1.f;
    } else {
        const double run = std::floor(elapsed / d);
        const auto local = static_cast<float>((elapsed - run * d) / d);
        // With d = 2 and 2.5 s elapsed, run is 1 and local is 0.25. A ping-pong is then on its way
        // back at progress 0.75; a plain loop is at 0.25.
        backwards = pingPong && (static_cast<std::int64_t>(run) & 1) != 0;
        progress = backwards ? 1.f - local : local;
    }

    const float value = apply(t, *obj, progress, backwards);
    // Remembered before the callback, so a slot that changed hands during it is not mistaken for
    // this tween.
    const std::uint32_t generation = slot.generation;

    if (t.updateFn) {
        t.updateFn(value);
    } else if (!t.updateName.empty()) {
        if (GameObject* target = engine().resolve(t.updateTarget)) target->sendMessage(t.updateName, value);
    }
    // The update callback may have stopped this tween (or destroyed its owner).
    if (!finished || !slot.live || slot.generation != generation) return;

    // Removed before completion is reported, so the callback no longer finds this tween on the
    // object and may start another. The record stays readable because removal during an update is
    // deferred.
    remove(index);
    if (t.completeFn) {
        t.completeFn();
    } else if (!t.completeName.empty()) {
        if (GameObject* target = engine().resolve(t.completeTarget)) target->sendMessage(t.completeName);
    }
}

void TweenSystem::begin(TweenRecord& t, GameObject& obj) {
    Transform& tr = obj.transform();
    const bool world = t.space == Space::World;
    switch (t.kind) {
    case TweenKind::Move: {
        const Vec3 now = world ? tr.position() : tr.localPosition();
        t.start = t.hasFrom ? pick(t.axes, t.from, now) : now;
        break;
    }
    case TweenKind::Path:
        if (t.pathFromCurrent) {
            // The current position is only known now, so the path and its distance table are
            // rebuilt with it in front. If the object already stands on the first point, the two
            // are merged.
            std::vector<Vec3> points;
            points.reserve(t.path.points().size() + 1);
            points.push_back(world ? tr.position() : tr.localPosition());
            points.insert(points.end(), t.path.points().begin(), t.path.points().end());
            t.path = TweenPath(std::move(points), t.path.shape());
        }
        break;
    case TweenKind::RotateBy:
        t.startRotation = world ? tr.rotation() : tr.localRotation();
        break;
    case TweenKind::RotateTo: {
        const Vec3 now = world ? tr.eulerAngles() : tr.localEulerAngles();
        t.start = t.hasFrom ? pick(t.axes, t.from, now) : now;
        // Each chosen angle turns the short way; `target` becomes the end of that turn.
        const Vec3 end{t.start.x + shortestTurn(t.start.x, t.target.x), t.start.y + shortestTurn(t.start.y, t.target.y),
                       t.start.z + shortestTurn(t.start.z, t.target.z)};
        // From 350 to 10 the target becomes 370, so the blend climbs 20 degrees instead of falling
        // 340. Axes not chosen get target equal to start and so hold still.
        t.target = pick(t.axes, end, t.start);
        break;
    }
    case TweenKind::Scale: {
        const Vec3 now = tr.localScale();
        t.start = t.hasFrom ? pick(t.axes, t.from, now) : now;
        break;
    }
    case TweenKind::Value:
        t.start = t.from;
        break;
    case TweenKind::Alpha:
        // The getter is called only when no explicit start was given.
        t.start = t.hasFrom ? t.from : Vec3{t.getValue(), 0.f, 0.f};
        break;
    }
}

float TweenSystem::apply(TweenRecord& t, GameObject& obj, float progress, bool backwards) {
    Transform& tr = obj.transform();
    const bool world = t.space == Space::World;
    // Progress already runs down on a backward leg, so the return retraces the same curve in
    // reverse.
    const float e = Easing::evaluate(t.ease, progress);
    switch (t.kind) {
    case TweenKind::Move: {
        // Coordinates not chosen are read afresh on each step, so other code can go on moving
        // them.
        const Vec3 p = pick(t.axes, blend(t.start, t.target, e), world ? tr.position() : tr.localPosition());
        if (world)
            tr.setPosition(p);
        else
            tr.setLocalPosition(p);
        return e;
    }
    case TweenKind::Path: {
        // Overshooting curves would leave the path; hold them at its ends.
        const float f = e < 0.f ? 0.f : (e > 1.f ? 1.f : e);
        Vec3 p, dir;
        if (t.orientToPath)
            t.path.sample(f, p, dir);
        else
            p = t.path.pointAt(f);
        if (world)
            tr.setPosition(p);
        else
            tr.setLocalPosition(p);
        if (t.orientToPath) {
            // The path's direction points forwards; on the way back the object must face the other
            // way.
            if (backwards) dir = -dir;
            // The direction is either unit length or zero, as on a path of one point; with zero
            // the rotation is left alone.
            if (dir.sqrMagnitude() > 0.5f) {
                const Quat facing = Quat::lookRotation(dir);
                if (world)
                    tr.setRotation(facing);
                else
                    tr.setLocalRotation(facing);
            }
        }
        return e;
    }
    case TweenKind::RotateBy: {
        // The turn is built from the start rotation on each step, so errors do not add up: 36
        // degrees at e = 0.5 is a turn of 18. Multiplying on the left turns about the world axes,
        // on the right about the object's own.
        const Quat delta = t.aboutAxis ? Quat::angleAxis(t.amount.x * e, t.axis) : Quat::euler(t.amount * e);
        if (world)
            tr.setRotation(delta * t.startRotation);
        else
            tr.setLocalRotation(t.startRotation * delta);
        return e;
    }
    case TweenKind::RotateTo: {
        const Vec3 angles = blend(t.start, t.target, e);
        if (world)
            tr.setEulerAngles(angles);
        else
            tr.setLocalEulerAngles(angles);
        return e;
    }
    case TweenKind::Scale:
        tr.setLocalScale(pick(t.axes, blend(t.start, t.target, e), tr.localScale()));
        return e;
    case TweenKind::Value:
        return t.start.x + (t.target.x - t.start.x) * e;
    case TweenKind::Alpha: {
        const float v = t.start.x + (t.target.x - t.start.x) * e;
        // Set before returning, so the update callback already sees the new value.
        t.setValue(v);
        return v;
    }
    }
    return e;
}

} // namespace ns
