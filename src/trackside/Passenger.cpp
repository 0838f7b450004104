/*
 * Moves one character along waypoint paths and shows or hides its model. Waking saves the home
 * pose and both waypoint lists, which the later messages rely on. Boarding and alighting turn a
 * list into parent coordinates when the walk is asked for and hand it to walk(), whose tween ends
 * by sending HideChild. The door signal runs on its own timer, apart from the walk.
 */
#include "trackside/Passenger.h"

#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace ns {

void Passenger::awake() {
    initPosition = transform().localPosition();
    initRotaion = transform().localEulerAngles();
    Path = waypointsOf(PathGroup, "PathGroup");
    stepOutPath = waypointsOf(outPathGroup, "outPathGroup");
    GameObject* child = Child.get();
    Anim = child ? child->getComponent<Animator>() : nullptr;
    // A passenger of a train made after the opening second (a save-point restart) starts hidden.
    TrainController* c = TrainController::instance;
    if (c && c->GameStarted) showChild(false);
}

// Takes direct children only; a null group and an empty one both log the error and give an empty
// list.
std::vector<Ref<GameObject>> Passenger::waypointsOf(GameObject* g, const char* field) const {
    std::vector<Ref<GameObject>> out;
    if (g)
        for (std::size_t i = 0; i < g->transform().childCount(); ++i)
            out.push_back(&g->transform().child(i).gameObject());
    if (out.empty()) engine().log().error("Passenger \"" + gameObject().name() + "\": " + field + " has no waypoints");
    return out;
}

// The tween runs in local coordinates, so world positions go through the parent's inverse
// transform; without a parent, local and world are the same. Null waypoints are dropped.
std::vector<Vec3> Passenger::localPoints(const std::vector<Ref<GameObject>>& waypoints) const {
    const Transform* parent = transform().parent();
    std::vector<Vec3> points;
    for (GameObject* wp : waypoints)
        if (wp) {
            const Vec3 world = wp->transform().position();
            points.push_back(parent ? parent->inverseTransformPoint(world) : world);
        }
    return points;
}

// No points means no tween, and so no HideChild at the end.
void Passenger::walk(const std::vector<Vec3>& points, bool fromCurrent, float seconds, float delay) {
    if (points.empty()) return;
    Tween walk = fromCurrent ? tween::moveAlongPathFromCurrent(gameObject(), points, PathShape::CatmullRom)
                             : tween::moveAlongPath(gameObject(), points, PathShape::CatmullRom);
    walk.local()
        .time(seconds)
        .delay(delay)
        .orientToPath()
        .ease(Ease::OutExpo)
        .onComplete(Name("HideChild"), gameObject());
}

void Passenger::StepIn() {
    setAnim(1);
    walk(localPoints(Path), true, kBoardSeconds, kBoardDelay);
    // Fires 2 s after this call, 1.4 s after the walk's 0.6 s delay has passed and well before its
    // 14 s are over.
    invoke(Name("showClose"), kShowCloseDelay);
}

void Passenger::StepOut() {
    showChild(true);
    setAnim(1);
    const std::vector<Vec3> points = localPoints(stepOutPath);
    if (points.empty()) return;
    // Placed at once, since the walk does not start from the current position and first waits
    // StepoutDelay.
    transform().setLocalPosition(points.front());
    walk(points, false, kAlightSeconds, StepoutDelay);
}

void Passenger::Reposition() {
    // A walk still under way would carry the passenger off its starting place again.
    tween::stop(gameObject());
    setAnim(0);
    transform().setLocalPosition(initPosition);
    // Restored as well, because walks turn the passenger along the path.
    transform().setLocalEulerAngles(initRotaion);
    showChild(true);
}

void Passenger::showClose() {
    TrainController* c = TrainController::instance;
    if (!c) return;
    c->DoorCanbeClosed = true;
    c->ShowDoorButton();
}

void Passenger::HideChild() {
    showChild(false);
}

void Passenger::setAnim(int curAnim) {
    if (!Anim) return;
    Anim->setInteger("CurAnim", curAnim);
    // Fired after the integer is set, so the transition sees the new value.
    Anim->setTrigger("Transit");
}

void Passenger::showChild(bool shown) {
    if (GameObject* child = Child.get()) child->setActive(shown);
}

} // namespace ns
