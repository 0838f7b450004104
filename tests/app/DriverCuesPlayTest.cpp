// The driver's cues in the shipped levels, played in-process as the binary sets the game up: the autopilot
// drives and the test reads the screen's texts as a player would (the next station and the metres to it, the
// next lower limit, the approach caption, "Missed NAME"), taps the save panel's buttons with the pointer, and
// checks that every spot shot keeps the whole train in its picture.
#include "app/Autopilot.h"
#include "app/LevelPlay.h"
#include "app/SceneList.h"
#include "cameras/FrameTrain.h"
#include "level/DriverCues.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/level/LevelLoader.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using levelplay::Play;

// "420 m" -> 420.
float metresOf(const std::string& s) {
    return std::stof(s.substr(0, s.find(' ')));
}

} // namespace

// One run of Level1: every cue the screen shows matches the line, and each one is there when it is needed.
TEST(DriverCuesPlay, StationAndLimitCuesTellTheTruthAlongLevelOne) {
    Play p(1, 3);
    const auto stops = p.level.stopsOnRoute();
    ASSERT_EQ(stops.size(), 3u);
    std::set<std::string> stationsShown;
    std::map<float, float> lowerLimitSeenAt; // lower zone -> metres before it that its cue first showed
    std::set<std::string> captionsShown;
    int spotFrames = 0, spotFramesHeld = 0;

    while (p.requested.empty() && p.engine.time().time() < 1500.0) {
        p.autopilot->act();
        p.engine.frame(1.f / 60.f);
        if (!p.requested.empty()) break;
        ns::TrainController& c = p.c();
        const float front = p.front();

        // The next station: the first of the journey's stops not yet made, at its true distance.
        if (c.StationsReached < int(stops.size()) && !c.inAction) {
            const auto* next = stops[std::size_t(c.StationsReached)];
            const std::string name = p.shownText(ns::DriverCues::kStationName);
            if (!name.empty()) {
                EXPECT_EQ(name, next->name) << "at " << front << " m";
                const float shown = metresOf(p.shownText(ns::DriverCues::kStationDistance));
                EXPECT_NEAR(shown, std::max(0.f, next->at.distance - front), 6.f) << name << " at " << front;
                stationsShown.insert(name);
            }
        }

        // The next lower limit: a real zone ahead, at its true distance.
        const std::string limit = p.shownText(ns::DriverCues::kLimitValue);
        if (!limit.empty()) {
            const float left = metresOf(p.shownText(ns::DriverCues::kLimitDistance));
            bool matched = false;
            for (const auto& z : p.level.speedZones) {
                if (std::to_string(z.limit) != limit || z.at.distance < front) continue;
                if (std::fabs(z.at.distance - front - left) > 6.f) continue;
                EXPECT_LT(z.limit, c.curSpeedLimit) << "a cue for a limit that is not lower";
                matched = true;
                if (!lowerLimitSeenAt.count(z.at.distance)) lowerLimitSeenAt[z.at.distance] = z.at.distance - front;
            }
            EXPECT_TRUE(matched) << "limit cue " << limit << " in " << left << " m matches no zone, at " << front;
        }

        // An approach caption, once its trigger has shown it, is a text on the HUD canvas inside the screen.
        for (const auto* s : stops)
            if (const ns::Text* t = p.screenText("Caption " + s->name)) {
                EXPECT_EQ(t->text, "Next stop: " + s->name);
                const ns::Rect r = t->getComponent<ns::RectTransform>()->screenRect();
                EXPECT_TRUE(r.x >= 0.f && r.y >= 0.f && r.x + r.width <= 1280.f && r.y + r.height <= 800.f);
                captionsShown.insert(s->name);
            }

        // A spot shot keeps the whole train in its picture.
        ns::GameObject* spot = p.find("SpotCam");
        if (spot && spot->activeInHierarchy()) {
            ++spotFrames;
            const auto corners = ns::FrameTrain::trainCorners(p.engine);
            ASSERT_FALSE(corners.empty());
            if (ns::FrameTrain::holds(*spot->getComponent<ns::Camera>(), corners, 0.f)) ++spotFramesHeld;
        }
    }
    EXPECT_EQ(p.requested, "LevelComplete");
    EXPECT_EQ(ns::TrainController::levelResult().LevelStars, 3);
    for (const auto* s : stops) {
        EXPECT_TRUE(stationsShown.count(s->name)) << s->name << " never shown as the next station";
        EXPECT_TRUE(captionsShown.count(s->name)) << s->name << "'s approach caption never on the screen";
    }
    // Every zone that lowers the limit on the way showed its cue in good time.
    int limit = 50;
    std::vector<const ns::LevelData::SpeedZone*> zones;
    for (const auto& z : p.level.speedZones)
        if (p.level.onRoute(z.at)) zones.push_back(&z);
    std::sort(zones.begin(), zones.end(), [](auto* a, auto* b) { return a->at.distance < b->at.distance; });
    for (const auto* z : zones) {
        if (z->limit < limit) {
            ASSERT_TRUE(lowerLimitSeenAt.count(z->at.distance))
                << "no cue before the " << z->limit << " zone at " << z->at.distance;
            EXPECT_GE(lowerLimitSeenAt[z->at.distance], ns::DriverCues::kLeadMetres);
        }
        limit = z->limit;
    }
    EXPECT_GT(spotFrames, 60);
    EXPECT_EQ(spotFramesHeld, spotFrames) << "frames of a spot shot without the whole train in the picture";
}

// A stop run past before any save point: "Missed NAME" as soon as the engine has left its front trigger, and
// no offer (there is nowhere to go back to); nor later, since every restart would leave that stop behind.
TEST(DriverCuesPlay, AMissedStopIsSaidAtOnceAndWithoutASavePointTheRunGoesOn) {
    ns::app::Autopilot::Mistakes m;
    m.neverStop = true;
    Play p(1, 1, m);
    const auto stops = p.level.stopsOnRoute();
    ASSERT_TRUE(p.until([&] { return !p.shownText(ns::DriverCues::kMissed).empty(); }, 600.0));
    EXPECT_EQ(p.shownText(ns::DriverCues::kMissed), "Missed " + stops[0]->name);
    // Said once the engine could no longer stop in the front trigger, not later.
    const ns::GameObject* engineCollider = p.find("EngineCollider");
    ASSERT_NE(engineCollider, nullptr);
    const float engineLength = engineCollider->getComponent<ns::BoxCollider>()->size().z;
    EXPECT_GE(p.front(), stops[0]->at.distance + ns::DriverCues::kStopReach);
    // (plus the way the train runs in the physics steps until the engine's leaving of the trigger is seen)
    EXPECT_LE(p.front(), stops[0]->at.distance + ns::DriverCues::kStopReach + engineLength + 4.f);
    ASSERT_TRUE(p.until([&] { return p.shownText(ns::DriverCues::kMissed) == "Missed " + stops[1]->name; }, 600.0));
    EXPECT_FALSE(p.panelUp()) << "a restart past the first missed stop cannot win";
    EXPECT_EQ(p.engine.time().timeScale(), 1.f);
}

// Level5's first stop lies past a save point: running it stands the game still behind the save panel, and
// "Restart here" puts a train back at the save point, before the stop, with the level live again.
TEST(DriverCuesPlay, AMissedStopPastASavePointOffersTheRestartThere) {
    ns::app::Autopilot::Mistakes m;
    m.neverStop = true;
    Play p(5, 1, m);
    const auto stops = p.level.stopsOnRoute();
    ASSERT_TRUE(p.until([&] { return p.panelUp(); }, 900.0));
    EXPECT_EQ(p.shownText(ns::DriverCues::kMissed), "Missed " + stops[0]->name);
    const float left = ns::TrainController::levelResult().timeLeft;
    for (int i = 0; i < 120; ++i)
        p.engine.frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(ns::TrainController::levelResult().timeLeft, left) << "the countdown ran behind the panel";

    p.tap("SavePointButton");
    p.engine.frame(1.f / 60.f);
    EXPECT_FALSE(p.panelUp());
    EXPECT_EQ(p.engine.time().timeScale(), 1.f);
    EXPECT_EQ(p.c().State, ns::Gamestate::Active);
    const float back = p.front();
    EXPECT_NEAR(back, p.level.savePoints[0].at.distance, 10.f);
    EXPECT_LT(back, stops[0]->at.distance);
    EXPECT_TRUE(p.shownText(ns::DriverCues::kMissed).empty()) << "the message outlived the restart";
    EXPECT_EQ(p.shownText(ns::DriverCues::kStationName), stops[0]->name);
}

// "Give up" on a missed stop's offer lets the run go on, as it would have without the offer.
TEST(DriverCuesPlay, GivingUpAMissedStopDrivesOn) {
    ns::app::Autopilot::Mistakes m;
    m.neverStop = true;
    Play p(5, 2, m);
    ASSERT_TRUE(p.until([&] { return p.panelUp(); }, 900.0));
    p.tap("GiveUpButton");
    EXPECT_FALSE(p.panelUp());
    EXPECT_EQ(p.engine.time().timeScale(), 1.f);
    EXPECT_EQ(p.c().State, ns::Gamestate::Active);
    EXPECT_TRUE(p.requested.empty());
    const float at = p.front();
    ASSERT_TRUE(p.until([&] { return p.front() > at + 200.f; }, 300.0)) << "the train did not drive on";
}

// The hint beside the door button shows with the first door button and goes for good once it is pressed.
TEST(DriverCuesPlay, DoorHintShowsUntilTheDoorButtonIsFirstPressed) {
    Play p(1, 2);
    ASSERT_TRUE(
        p.until([&] { return p.find("DoorButton") && p.find("DoorButton")->activeInHierarchy(); }, 60.0, false));
    p.engine.frame(1.f / 60.f);
    EXPECT_EQ(p.shownText(ns::DriverCues::kDoorHint), ns::DriverCues::kDoorHintText);
    // It stands to the left of the door button, clear of it.
    const ns::Rect door = p.find("DoorButton")->getComponent<ns::RectTransform>()->screenRect();
    const ns::Rect hint = p.find("DoorHintPanel")->getComponent<ns::RectTransform>()->screenRect();
    EXPECT_LE(hint.x + hint.width, door.x);
    EXPECT_GT(hint.y + hint.height, door.y);
    EXPECT_LT(hint.y, door.y + door.height);
    // The pause screen (the back key) covers the door button and takes the hint with it until the game resumes.
    p.pointer->backKey();
    p.engine.frame(1.f / 60.f);
    ASSERT_EQ(p.c().State, ns::Gamestate::Paused);
    EXPECT_TRUE(p.shownText(ns::DriverCues::kDoorHint).empty());
    p.pointer->backKey();
    p.engine.frame(1.f / 60.f);
    ASSERT_EQ(p.c().State, ns::Gamestate::Active);
    EXPECT_EQ(p.shownText(ns::DriverCues::kDoorHint), ns::DriverCues::kDoorHintText);
    p.tap("DoorButton");
    EXPECT_TRUE(p.shownText(ns::DriverCues::kDoorHint).empty());
    // The close button and every later stop come without it.
    ASSERT_TRUE(p.until([&] { return p.c().StationsReached == 1 && p.c().DoorCanbeClosed; }, 900.0));
    EXPECT_TRUE(p.shownText(ns::DriverCues::kDoorHint).empty());
}

// A crash past a save point (a car left on the line after Level1's save point at 2300 m): the save panel
// stands the game still; "Restart here" sets a new train down at the save point with the level live again,
// and "Give up" ends the level as the crash it was.
TEST(DriverCuesPlay, ACrashPastASavePointOffersTheRestartThere) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "give up");
        Play p(1, 2);
        const float save = p.level.savePoints[0].at.distance;
        ASSERT_TRUE(p.until([&] { return p.front() > save + 20.f; }, 900.0));
        ns::GameObject* car = p.find("RoadCar 3"); // waits at the second crossing, far ahead
        ASSERT_NE(car, nullptr);
        car->transform().setPosition(p.level.geometry->at(p.route(), p.front() + 150.f).point);
        ASSERT_TRUE(p.until([&] { return p.panelUp(); }, 120.0)) << "no offer after the crash";
        EXPECT_EQ(p.c().State, ns::Gamestate::LevelFailed);
        EXPECT_EQ(p.c().failTyepe, ns::FailType::Crashed);
        EXPECT_EQ(p.engine.time().timeScale(), 0.f);
        EXPECT_TRUE(p.requested.empty());
        if (restart) {
            p.tap("SavePointButton");
            EXPECT_FALSE(p.panelUp());
            EXPECT_EQ(p.c().State, ns::Gamestate::Active);
            EXPECT_EQ(p.engine.time().timeScale(), 1.f);
            EXPECT_NEAR(p.front(), save, 10.f);
            car->setActive(false); // towed away
            const float from = p.front();
            ASSERT_TRUE(p.until([&] { return p.front() > from + 100.f; }, 120.0)) << "the new train does not drive";
            EXPECT_TRUE(p.requested.empty());
        } else {
            p.tap("GiveUpButton");
            ASSERT_TRUE(p.until([&] { return !p.requested.empty(); }, 5.0, false));
            EXPECT_EQ(p.requested, "LevelFail");
            EXPECT_EQ(ns::TrainController::levelResult().failName(), "Crashed");
        }
    }
}
