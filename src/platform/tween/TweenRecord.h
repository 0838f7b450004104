// What one tween does and where it stands: kept by the TweenSystem, filled in by the tween:: builders and
// the chained setters of Tween. Plain data; the system does the work.
#pragma once

#include "platform/core/Name.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenPath.h"

#include <cstdint>
#include <functional>

namespace ns {

// What happens when a run ends. The values match the loop modes stored in level data (0, 1, 2).
enum class Loop { None = 0, Loop = 1, PingPong = 2 };

// World or local (parent) coordinates. For a turn by an amount, Local means about the object's own axes.
enum class Space { World, Local };

// Which components of a vector a tween drives; the others keep whatever value they have each frame.
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };

constexpr bool hasAxis(Axes set, int axis) {
    return (static_cast<std::uint8_t>(set) >> axis) & 1u;
}

enum class TweenKind { Move, Path, RotateBy, RotateTo, Scale, Value, Alpha };

struct TweenRecord {
    static constexpr int kForever = -1;

    TweenKind kind = TweenKind::Move;
    ObjectId owner;
    std::uint64_t boundComponent = 0; // Component::ownerKey(); the tween goes with that component

    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Ease::OutExpo;
    Loop loop = Loop::None;
    int runs = 1; // end to end; each leg of a ping-pong is one run; kForever: never ends
    bool realTime = false;
    Space space = Space::World;
    Axes axes = Axes::All;

    Vec3 target; // move, scale, rotate-to (Euler degrees), value (x)
    Vec3 from;   // explicit start, when hasFrom
    bool hasFrom = false;
    Vec3 amount; // rotate-by: Euler degrees, or angle in x when turning about `axis`
    Vec3 axis;
    bool aboutAxis = false;

    TweenPath path;
    bool orientToPath = false;
    bool pathFromCurrent = false; // the path starts where the object stands when the tween begins

    std::function<float()> getValue; // alpha
    std::function<void(float)> setValue;

    Name completeName;
    ObjectId completeTarget;
    std::function<void()> completeFn;
    Name updateName;
    ObjectId updateTarget;
    std::function<void(float)> updateFn;

    // Run time state.
    double startedGame = 0.0; // game / real clock when the tween was made
    double startedReal = 0.0;
    bool begun = false; // the delay is over and the start values are taken
    Vec3 start;         // position, scale, Euler angles or value (x) at the beginning
    Quat startRotation;
};

} // namespace ns
