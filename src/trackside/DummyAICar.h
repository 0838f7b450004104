// A road vehicle on a path of waypoints: the children of PathGroup, in child order. It stands at the first
// waypoint until its run starts, at once when Auto is set or on "StartMoving" (sent by an AICarTrigger),
// which always restarts the run from the first waypoint. The run is one linear tween through the waypoints
// in `time` seconds after `delay` seconds, facing along the path; `looptype` says what happens at the end.
// The vehicle has no physics of its own: a collider tagged "DummyAI" on it is what the player's train hits.
//
// Editor fields: PathGroup, time, delay, looptype, Auto, orient (read by no rule: vehicles always face along
// the path). State: waypoints (built from PathGroup when the car wakes and on every "StartMoving").
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/tween/TweenRecord.h"

#include <vector>

namespace ns {

class DummyAICar : public Component {
    NS_MESSAGES(DummyAICar, NS_MSG(StartMoving))
    NS_REFS(DummyAICar, NS_REF(waypoints), NS_REF(PathGroup))
public:
    Ref<GameObject> PathGroup;
    std::vector<Ref<GameObject>> waypoints;
    float time = 10.f;
    float delay = 0.f;
    Loop looptype = Loop::None;
    bool Auto = false;
    bool orient = false;

    DummyAICar() = default;
    DummyAICar(const DummyAICar&) = default;

    void awake() override;

    void StartMoving();

private:
    // Rebuilds `waypoints` and puts the vehicle on the first one, facing the second; false without any.
    bool placeAtStart();
    void run();
    std::vector<Vec3> points() const;
};

} // namespace ns
