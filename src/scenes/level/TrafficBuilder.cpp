/*
 * Turns a level's traffic entries into scene objects under one root, in five passes: road cars
 * with their queues and release triggers, lane cars, parking cars, walkers and standing people.
 * Ground turns the file's distances into points at the right height, Parts makes the car or person
 * there, and a behaviour component is then handed its targets and timings. Targets are objects
 * apart from the thing that moves towards them; the follow points of a queue hang on the car
 * ahead. The movement itself is left to those components.
 */
#include "scenes/level/TrafficBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/LandArt.h"
#include "scenes/art/LevelArt.h"
#include "scenes/art/TrackArt.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/TrafficLoader.h"
#include "trackside/AICarTrigger.h"
#include "trackside/AIUsingMoveTo.h"
#include "trackside/Carpatrol.h"
#include "trackside/CheckCollisions.h"
#include "trackside/Civilian.h"
#include "trackside/DummyAICar.h"
#include "trackside/Patrol.h"
#include "train/TrainLayers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ns {

namespace {

// People walk with the art kit's walk cycle and stand straight otherwise: "CurAnim" 1 walks, 0 stands, on
// "Transit" from any state.
std::shared_ptr<const AnimatorController> peopleController() {
    // Each transition asks for both the trigger and the value, so a change of CurAnim alone shows
    // nothing until Transit fires.
    auto c = std::make_shared<AnimatorController>("TrafficPerson");
    c->addInteger("CurAnim", 0).addTrigger("Transit");
    ArtKit::addStandingPose(c->addState("Idle", 1.f, true).clip);
    ArtKit::addWalkCycle(c->addState("Walk", 1.f, true).clip, 1.f);
    c->addAnyStateTransition("Walk").ifTrigger("Transit").ifEquals("CurAnim", 1);
    c->addAnyStateTransition("Idle").ifTrigger("Transit").ifEquals("CurAnim", 0);
    return c;
}

// Drops the height so that cars and people stay upright on sloping ground: from (0, 0, 0) to (3,
// 5, 4) leaves (3, 0, 4), of length 5, and the direction (0.6, 0, 0.8). Two points in the same
// place, or one straight above the other, give the identity instead of a division by zero.
Quat facing(const Vec3& from, const Vec3& to) {
    Vec3 d = to - from;
    d.y = 0.f;
    return d.magnitude() > 1e-4f ? Quat::lookRotation(d / d.magnitude(), Vec3::up()) : Quat::identity();
}

// The ground under a point beside the line, as the level's art lays it: a platform's top where one stands
// there, else the grass strip beside the line, falling away beyond it to the plain. The crossing roads run
// level with the rails.
class Ground {
public:
    explicit Ground(const LevelData& level) : level_(level), plain_(LandArt::plainHeight(*level.geometry)) {}

    // Keeps the loader's plan position and replaces the height. The platform test comes first,
    // because the side distance alone would put a person on a platform down at ground level. The
    // sign of the side is dropped, so left and right fall away alike: halfway across the slope is
    // halfway between grass and plain, and from kSkirtOut outwards the height stays at the
    // plain's.
    Vec3 beside(const LevelData::Beside& b) const {
        Vec3 p = TrafficLoader::where(level_, b);
        const float rail = b.at.sample.point.y;
        const float grass = rail - TrackArt::kGrassDepth;
        const float out = std::fabs(b.side) - TrackArt::kGrassHalfWidth;
        if (onPlatform(p))
            p.y = rail + LevelArt::kPlatformTop;
        else if (out <= 0.f)
            p.y = grass;
        else
            p.y = grass + (plain_ - grass) * std::min(1.f, out / (LandArt::kSkirtOut - TrackArt::kGrassHalfWidth));
        return p;
    }

    // A point on a crossing's road, `x` metres right of the line, `lane` metres along the line.
    Vec3 road(const LevelData::Crossing& c, float x, float lane) const {
        // The road runs across the line, so a shift along the line is a shift sideways on the
        // road.
        return TrafficLoader::onRoad(level_, c, x) + c.at.sample.pose.forward() * lane;
    }

private:
    // Measures the point along each station's own route. A left platform flips the lateral sign,
    // so -3 becomes 3 and one range serves both sides. The platform reaches back from the stop,
    // with 2 m added behind and 4 m ahead: a stop at 500 with a platform of 80 covers 418 to 504.
    bool onPlatform(const Vec3& p) const {
        for (const auto& st : level_.stations) {
            const auto off = level_.geometry->offset(level_.geometry->route(st.at.choices), p);
            const float side = st.platform == LevelData::Side::Left ? -off.lateral : off.lateral;
            if (side >= LevelArt::kPlatformInner && side <= LevelArt::kPlatformOuter &&
                off.distance >= st.at.distance - st.platformLength - 2.f && off.distance <= st.at.distance + 4.f)
                return true;
        }
        return false;
    }

    const LevelData& level_;
    float plain_;
};

class Parts {
public:
    Parts(Engine& engine, GameObject& root)
        : engine_(engine), root_(root), art_(ArtKit::of(engine)), people_(peopleController()) {}

    GameObject& point(const std::string& name, GameObject* parent, const Vec3& at) {
        GameObject& o = engine_.createObject(name, parent ? parent : &root_);
        o.transform().setPosition(at);
        return o;
    }

    GameObject& car(const std::string& name, const Vec3& at, const Quat& rotation) {
        GameObject& o = point(name, nullptr, at);
        o.transform().setRotation(rotation);
        o.setTag(CheckCollisions::kDummyTag);
        // On the layer of what a train can hit.
        o.setLayer(TrainLayers::kTrain);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({ArtKit::kCarWidth, TrafficBuilder::kCarHeight, ArtKit::kCarLength});
        // The car's origin is at ground level, so the box is raised by half its height, 0.75 m, to
        // stand on the road instead of sinking halfway into it.
        box.setCenter({0.f, TrafficBuilder::kCarHeight * 0.5f, 0.f});
        art_.car(o, cars_++);
        return o;
    }

    GameObject& person(const std::string& name, const Vec3& at) {
        GameObject& o = point(name, nullptr, at);
        art_.person(o, persons_++);
        o.addComponent<Animator>(people_);
        return o;
    }

private:
    Engine& engine_;
    GameObject& root_;
    ArtKit& art_;
    std::shared_ptr<const AnimatorController> people_;
    int cars_ = 0, persons_ = 0;
};

// A trigger across the line at a distance: the engine entering it releases the cars.
GameObject& releaseTrigger(Engine& engine, GameObject& parent, const LevelData& level, const LevelData::Place& p,
                           float ahead) {
    const auto route = level.geometry->route(p.choices);
    // The clamp keeps the trigger on the route: 150 m ahead of a place at 800, on a route of 900
    // m, it stands at 900.
    const auto s = level.geometry->at(route, std::clamp(p.distance + ahead, 0.f, level.geometry->length(route)));
    GameObject& o = engine.createObject("AICarTrigger", &parent);
    o.transform().setPosition(s.point);
    o.transform().setRotation(Quat::lookRotation(s.pose.forward(), Vec3::up()));
    auto& box = o.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({2.f * LevelBuilder::kTriggerHalfWidth, LevelBuilder::kTriggerHeight, LevelBuilder::kMarkerLength});
    box.setCenter({0.f, LevelBuilder::kTriggerHeight * 0.5f - 1.f, 0.f});
    return o;
}

} // namespace

TrafficBuilder::Result TrafficBuilder::build(Engine& engine, const LevelData& level) {
    Result r;
    const LevelData::Traffic& t = level.traffic;
    GameObject& root = engine.createObject("Traffic");
    Parts parts(engine, root);
    const Ground ground(level);

    for (std::size_t i = 0; i < t.roadCars.size(); ++i) {
        const LevelData::RoadCar& rc = t.roadCars[i];
        const LevelData::Crossing& x = level.crossings[std::size_t(rc.crossing)];
        const std::string name = "RoadCar " + std::to_string(i + 1);
        // Cars keep to their side of the road: the two directions pass each other on the crossing.
        const float dir = rc.to > rc.from ? 1.f : -1.f;
        // A car going right, say from -30 to 30, has dir 1 and lane -1.6, which is 1.6 m back
        // along the line; one going left gets +1.6. Both are the right-hand side of the road as
        // the driver sees it.
        const float lane = -dir * kLaneOffset;
        const Vec3 from = ground.road(x, rc.from, lane), to = ground.road(x, rc.to, lane);
        GameObject& path = parts.point(name + " Path", nullptr, from);
        parts.point("Waypoint1", &path, from);
        parts.point("Waypoint2", &path, to);
        GameObject& car = parts.car(name, from, facing(from, to));
        auto& drive = car.addComponent<DummyAICar>();
        drive.PathGroup = &path;
        drive.time = rc.time;
        drive.delay = rc.delay;
        r.roadCars.push_back(&car);

        // The queue: each car follows a point a gap behind the one ahead, a little faster than the leader
        // drives, so it closes up and then keeps the gap.
        const float followSpeed = 1.5f * std::fabs(rc.to - rc.from) / rc.time;
        GameObject* ahead = &car;
        for (int k = 1; k <= rc.followers; ++k) {
            // As a child of the car ahead the follow point moves and turns with it, so its place
            // is given in that car's own axes.
            GameObject& anchor = engine.createObject("FollowPoint", ahead);
            anchor.transform().setLocalPosition({0.f, 0.f, -TrafficLoader::kFollowGap});
            // Each follower starts on its follow point and has nowhere to go until the car ahead
            // moves. From -30 with dir 1, the first stands at -30 - kFollowGap and the second one
            // gap further back.
            const Vec3 at = ground.road(x, rc.from - dir * TrafficLoader::kFollowGap * float(k), lane);
            GameObject& f = parts.car(name + " Follower " + std::to_string(k), at, facing(from, to));
            auto& follow = f.addComponent<AIUsingMoveTo>();
            follow.Target = &anchor;
            // A leader going from -30 to 30 in 6 s averages 10 m/s, which makes this 15.
            follow.speed = followSpeed;
            r.followers.push_back(&f);
            // The next car chases this one, not the leader, which makes the queue a chain.
            ahead = &f;
        }

        GameObject& trigger = releaseTrigger(engine, root, level, x.at, rc.release);
        // Only the leader is released; the queue moves because its follow points do.
        trigger.addComponent<AICarTrigger>().Cars = {&car};
        r.releases.push_back(&trigger);
    }

    for (std::size_t i = 0; i < t.laneCars.size(); ++i) {
        const LevelData::LaneCar& lc = t.laneCars[i];
        const std::string name = "LaneCar " + std::to_string(i + 1);
        const Vec3 first = ground.beside(lc.path.front());
        GameObject& path = parts.point(name + " Path", nullptr, first);
        for (std::size_t k = 0; k < lc.path.size(); ++k)
            parts.point("Waypoint" + std::to_string(k + 1), &path, ground.beside(lc.path[k]));
        // A path needs at least two points, as the second gives the car its first heading.
        GameObject& car = parts.car(name, first, facing(first, ground.beside(lc.path[1])));
        auto& drive = car.addComponent<DummyAICar>();
        drive.PathGroup = &path;
        drive.time = lc.time;
        drive.delay = lc.delay;
        // The number is taken over as it is, so the values in the level data must match those of
        // Loop.
        drive.looptype = static_cast<Loop>(lc.loop);
        drive.Auto = true;
        r.laneCars.push_back(&car);
    }

    for (std::size_t i = 0; i < t.parkingCars.size(); ++i) {
        const LevelData::Mover& m = t.parkingCars[i];
        const std::string name = "ParkingCar " + std::to_string(i + 1);
        const Vec3 from = ground.beside(m.from), to = ground.beside(m.to);
        // Placed under the traffic root and not under the car, so the target stays put while the
        // car drives to it.
        GameObject& stop = parts.point(name + " Stop", nullptr, to);
        GameObject& car = parts.car(name, from, facing(from, to));
        auto& drive = car.addComponent<Carpatrol>();
        drive.Pos2 = &stop;
        drive.Speed = m.speed;
        r.parkingCars.push_back(&car);
    }

    for (std::size_t i = 0; i < t.walkers.size(); ++i) {
        const LevelData::Mover& m = t.walkers[i];
        const std::string name = "Walker " + std::to_string(i + 1);
        const Vec3 from = ground.beside(m.from), to = ground.beside(m.to);
        GameObject& a = parts.point(name + " End1", nullptr, from);
        GameObject& b = parts.point(name + " End2", nullptr, to);
        GameObject& w = parts.person(name, from);
        w.transform().setRotation(facing(from, to));
        auto& walk = w.addComponent<Patrol>();
        walk.Pos1 = &a;
        walk.Pos2 = &b;
        walk.Speed = m.speed;
        walk.splDelay = m.anim;
        r.walkers.push_back(&w);
    }

    for (std::size_t i = 0; i < t.people.size(); ++i) {
        // The entry holds its point on the line as well as the distance beside it, so it gives
        // both where the person stands and what they face.
        const LevelData::Person& p = t.people[i];
        const Vec3 at = ground.beside(p.at);
        GameObject& o = parts.person("Person " + std::to_string(i + 1), at);
        // Facing the line.
        o.transform().setRotation(facing(at, p.at.at.sample.point));
        o.addComponent<Civilian>().initAnim = p.anim;
        r.people.push_back(&o);
    }
    return r;
}

} // namespace ns
