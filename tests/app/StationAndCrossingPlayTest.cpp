// Stations and level crossings of the shipped levels as a player sees them while the autopilot drives: the
// pick-up shot films the platform side with the train's passengers and doors in its picture, the waiting
// people stand on the platform, and a crossing's gates stand open again before a road car released behind the
// train reaches them.
#include "app/LevelPlay.h"
#include "cameras/FrameTrain.h"
#include "platform/render/Camera.h"
#include "scenes/art/LevelArt.h"
#include "scenes/art/StopMarkerArt.h"
#include "trackside/Door.h"
#include "trackside/GateLift.h"
#include "trackside/Passenger.h"

#include <gtest/gtest.h>

#include <cmath>

using levelplay::Play;

namespace {

const ns::Camera* topCamera(const ns::Engine& engine) {
    const auto all = ns::Camera::allCameras(engine);
    return all.empty() ? nullptr : all.back();
}

ns::GameObject* descendant(ns::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (ns::Transform* t : root.transform().children())
        if (ns::GameObject* g = descendant(t->gameObject(), name)) return g;
    return nullptr;
}

bool inPicture(const ns::Camera& cam, const ns::Vec3& p) {
    const ns::Vec3 v = cam.worldToViewportPoint(p, ns::Screen::of(cam.engine()));
    return v.z > cam.nearClipPlane && v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f;
}

} // namespace

TEST(StationPlay, ThePickUpShotFilmsThePlatformSideWithThePassengersAndDoors) {
    Play p(1, 5);
    const auto stops = p.level.stopsOnRoute();
    const auto route = p.route();
    // The opening pick-up and the first station's: each time the door button comes up, the picture.
    for (int stop = 0; stop < 2; ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop));
        ASSERT_TRUE(p.until([&] { return p.c().StationsReached == stop && p.shown(p.c().DoorButton); }, 900.0));
        const ns::Camera* cam = topCamera(p.engine);
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->gameObject().name(), "ActionCamera");
        // Platforms and doors are on the train's left: the camera stands on that side of the line.
        const auto off = p.level.geometry->offset(route, cam->transform().position());
        EXPECT_LT(off.lateral, -3.f) << "the camera films the far side of the train";
        ns::GameObject& train = *p.c().TrainOnTrack.get();
        int passengers = 0, seen = 0;
        for (ns::Passenger* pass : train.getComponentsInChildren<ns::Passenger>()) {
            ns::GameObject* model = pass->Child.get();
            if (!model || !model->activeInHierarchy()) continue;
            ++passengers;
            if (inPicture(*cam, model->transform().position() + ns::Vec3{0.f, 0.9f, 0.f})) ++seen;
        }
        EXPECT_GT(passengers, 0);
        EXPECT_GE(seen * 2, passengers) << seen << " of " << passengers << " passengers in the picture";
        int doors = 0;
        for (ns::Door* d : train.getComponentsInChildren<ns::Door>())
            if (inPicture(*cam, d->transform().position())) ++doors;
        EXPECT_GE(doors, 2) << "no doors in the picture";
    }
}

TEST(StationPlay, WaitingPeopleStandOnTheirPlatform) {
    for (int n = 0; n <= 5; ++n) {
        Play p(n, 1, {}, n != 0);
        for (const auto& s : p.level.stations) {
            SCOPED_TRACE("Level" + std::to_string(n) + " " + s.name);
            ns::GameObject* station = nullptr;
            for (ns::Transform* t : p.engine.find("Stations")->transform().children())
                if (t->gameObject().name() == "Station " + s.name) station = &t->gameObject();
            ASSERT_NE(station, nullptr);
            ns::GameObject* chars = nullptr;
            for (ns::Transform* t : station->transform().children())
                if (t->gameObject().name() == "PickupChars") chars = &t->gameObject();
            ASSERT_NE(chars, nullptr);
            const auto route = p.level.geometry->route(s.at.choices);
            const float side = s.platform == ns::LevelData::Side::Left ? -1.f : 1.f;
            ASSERT_EQ(int(chars->transform().childCount()), s.characters);
            for (ns::Transform* c : chars->transform().children()) {
                const auto off = p.level.geometry->offset(route, c->position());
                EXPECT_GE(off.distance, s.at.distance - s.platformLength) << c->gameObject().name();
                EXPECT_LE(off.distance, s.at.distance) << c->gameObject().name() << " stands past the platform's end";
                EXPECT_GT(off.lateral * side, ns::LevelArt::kPlatformInner);
                EXPECT_LT(off.lateral * side, ns::LevelArt::kPlatformOuter);
            }
        }
    }
}

// Each station's stop marker board stands at its stopping point on the platform's edge, and a train stopped
// by the autopilot has its front abreast of it.
TEST(StationPlay, TheStopMarkerStandsWhereTheFrontOfTheTrainStops) {
    Play p(2, 3);
    for (const auto& s : p.level.stations) {
        SCOPED_TRACE(s.name);
        ns::GameObject* station = nullptr;
        for (ns::Transform* t : p.find("Stations")->transform().children())
            if (t->gameObject().name() == "Station " + s.name) station = &t->gameObject();
        ASSERT_NE(station, nullptr);
        const ns::GameObject* found = descendant(*station, ns::StopMarkerArt::kName);
        const ns::Transform* marker = found ? &found->transform() : nullptr;
        ASSERT_NE(marker, nullptr) << "no stop marker";
        const auto off = p.level.geometry->offset(p.level.geometry->route(s.at.choices), marker->position());
        EXPECT_NEAR(off.distance, s.at.distance, 0.5f);
        const float side = s.platform == ns::LevelData::Side::Left ? -1.f : 1.f;
        EXPECT_NEAR(off.lateral * side, ns::StopMarkerArt::kBeside, 0.2f);
    }
    const auto stops = p.level.stopsOnRoute();
    for (std::size_t k = 0; k < stops.size(); ++k) {
        ASSERT_TRUE(p.until([&] { return p.c().StationsReached == int(k) + 1; }, 900.0));
        // Within the front trigger's reach of the board (the stop registers on entering it).
        EXPECT_NEAR(p.front(), stops[k]->at.distance, 6.f) << stops[k]->name;
    }
}

// Every crossing with a road car: the gates go down before the train reaches the road and are up again by
// the time the car, released behind the train, comes to them.
class CrossingPlay : public ::testing::TestWithParam<int> {};

TEST_P(CrossingPlay, GatesRiseBehindTheLastCoachBeforeTheCarComes) {
    const int n = GetParam();
    Play p(n, 6);
    const auto route = p.route();
    const auto& cars = p.level.traffic.roadCars;
    ASSERT_FALSE(cars.empty());
    std::vector<ns::GameObject*> zones;
    for (ns::Transform* t : p.engine.find("Crossings")->transform().children())
        zones.push_back(&t->gameObject());
    ASSERT_EQ(zones.size(), p.level.crossings.size());
    struct Watch {
        ns::GameObject* car;
        ns::GameObject* zone;
        float at;
        bool downWhileTrainOnRoad = true;
        bool sawTrainOnRoad = false;
        bool reached = false;
        float gateWhenCarCame = -1.f;
        // Kept: the level scene is gone once the result screen has loaded.
        std::string name = car->name();
    };
    std::vector<Watch> watches;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const auto& x = p.level.crossings[std::size_t(cars[i].crossing)];
        if (!p.level.onRoute(x.at)) continue;
        watches.push_back(
            {p.find("RoadCar " + std::to_string(i + 1)), zones[std::size_t(cars[i].crossing)], x.at.distance});
    }
    ASSERT_FALSE(watches.empty());
    auto gateAngle = [&](ns::GameObject* zone) {
        float lowest = 1000.f;
        for (ns::Transform* t : zone->transform().children())
            if (t->gameObject().name().rfind("Gate", 0) == 0)
                lowest = std::min(lowest, t->gameObject().transform().eulerAngles().z);
        return lowest;
    };
    while (p.requested.empty() && p.engine.time().time() < 1500.0) {
        p.autopilot->act();
        p.engine.frame(1.f / 60.f);
        if (!p.requested.empty()) break; // the result screen has loaded: the level's objects are gone
        for (Watch& w : watches) {
            float rear = 0.f;
            const ns::GateLift* lift = w.zone->getComponent<ns::GateLift>();
            ASSERT_NE(lift, nullptr) << "nothing raises the gates";
            ASSERT_TRUE(lift->trainRearPast(rear));
            const float front = p.front() - w.at;
            if (front > 0.f && rear < 0.f) {
                w.sawTrainOnRoad = true;
                if (gateAngle(w.zone) > 10.f) w.downWhileTrainOnRoad = false;
            }
            const auto off = p.level.geometry->offset(route, w.car->transform().position());
            // The car's nose at the gates' line (they stand 6 m out), on this crossing's road.
            if (!w.reached && std::fabs(off.distance - w.at) < 8.f && std::fabs(off.lateral) < 8.5f) {
                w.reached = true;
                w.gateWhenCarCame = gateAngle(w.zone);
            }
        }
    }
    EXPECT_EQ(p.requested, "LevelComplete");
    for (const Watch& w : watches) {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(w.sawTrainOnRoad);
        EXPECT_TRUE(w.downWhileTrainOnRoad) << "a gate was up while the train was on the road";
        ASSERT_TRUE(w.reached) << "the car never came to the gates";
        EXPECT_GT(w.gateWhenCarCame, 80.f) << "the car reached a gate still down";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CrossingPlay, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
