// Runs every tween of one Engine, once per frame after the components' update. A tween holds its owner's
// handle, never a pointer: when the owner is destroyed (or its scene is left) the tween is dropped quietly,
// without its completion callback. Tweens count game time unless made real-time, so a time scale of 0
// freezes them where they are. They run on inactive objects too (hiding an object does not stop its tweens;
// stop() does).
//
// Timing: a tween made at game time T (before or during a frame) begins at T + delay and ends at
// T + delay + runs x time. The start values (position, rotation, ...) are taken when it begins, unless
// the tween was given its own with from().
#pragma once

#include "platform/core/System.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace ns {

class Engine;
class GameObject;

class TweenSystem : public System {
public:
    // This engine's TweenSystem; a std::logic_error naming it when the game set-up did not install one.
    static TweenSystem& of(Engine& engine);

    // Starts a tween for record.owner (which must resolve; otherwise an empty handle is returned and an
    // error logged). The clocks of the record are set here.
    Tween add(TweenRecord record);

    // Stops every tween on the object where it stands: no further steps, no completion callback.
    void stop(ObjectId owner);
    // Stops one tween; false when it had already ended.
    bool stop(TweenId id);

    bool isTweening(ObjectId owner) const;
    int count(ObjectId owner) const;
    // Tweens waiting on their delay or running.
    std::size_t activeCount() const { return active_; }

    // The record behind a handle while its tween lives, else nullptr. Valid until the next add or update.
    TweenRecord* find(TweenId id);
    const TweenRecord* find(TweenId id) const;

    void update(float dt) override;
    void onObjectDestroyed(ObjectId id) override;
    void onSceneUnloaded() override;

private:
    struct Slot {
        TweenRecord record;
        std::uint32_t generation = 1;
        bool live = false;
    };

    void step(std::uint32_t index, double gameNow, double realNow);
    void begin(TweenRecord& t, GameObject& obj);
    // Puts the object where the tween is at `progress` (0..1 of one run); returns the value handed to
    // onUpdate: the current value for value and alpha tweens, the eased fraction for the others.
    float apply(TweenRecord& t, GameObject& obj, float progress, bool backwards);
    void remove(std::uint32_t index);
    void release(std::uint32_t index);

    // A deque, so a slot keeps its address while callbacks add tweens during an update.
    std::deque<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingFree_; // removed during an update, recycled after it
    std::unordered_map<ObjectId, int> perOwner_;
    std::size_t active_ = 0;
    bool updating_ = false;
};

} // namespace ns
