// The driving keys, played through KeyInput and engine frames: on the HUD test scene for the buttons they
// stand for, and on the real Level1 for driving, braking and the cab levers.
#include "HudFixture.h"
#include "KeyedLevel.h"

#include "level/CamView.h"
#include "level/Gamestate.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/level/LevelScenes.h"
#include "train/AccelLiver.h"
#include "train/DriverKeys.h"
#include "train/SpeedNeedle.h"
#include "train/SpeedometerUI.h"

#include <filesystem>
#include <functional>

namespace {

using hudtest::HudScene;
using ns::Key;

struct KeyedHud : HudScene {
    ns::KeyInput& keys = engine.installed<ns::KeyInput>("KeyInput");
    void tapKey(Key k) {
        keys.pressKey(k);
        frame();
        keys.releaseKey(k);
        frame();
    }
};

TEST(DriverKeys, KeysPressTheButtonsTheyStandForOnlyWhileThoseShow) {
    KeyedHud s;
    ns::TrainController& c = s.ctrl();

    s.tapKey(Key::E); // no door button yet
    EXPECT_TRUE(s.trainMessages->empty());
    c.ShowDoorButton();
    s.tapKey(Key::E);
    ASSERT_EQ(s.trainMessages->size(), 1u);
    EXPECT_EQ(s.trainMessages->front(), "OpenAllDoors");

    const ns::CamView before = c.CurCamView;
    s.tapKey(Key::C);
    EXPECT_EQ(int(c.CurCamView), (int(before) + 1) % 5);
    c.LockCam(); // the camera button goes: so does its key
    s.tapKey(Key::C);
    EXPECT_EQ(c.CurCamView, ns::CamView::DriveView);
    c.UnlockCam();

    s.tapKey(Key::A);
    EXPECT_TRUE(c.LeftTurn && !c.RightTurn);
    s.tapKey(Key::Right);
    EXPECT_TRUE(!c.LeftTurn && c.RightTurn);
    s.tapKey(Key::X);
    EXPECT_TRUE(!c.LeftTurn && !c.RightTurn);
    c.HideUI(); // a camera shot hides the turn buttons
    s.tapKey(Key::A);
    EXPECT_FALSE(c.LeftTurn);
    c.ShowUI();

    s.keys.pressKey(Key::H);
    s.frame();
    EXPECT_TRUE(c.soundingHorn);
    s.keys.releaseKey(Key::H);
    s.frame();
    EXPECT_FALSE(c.soundingHorn);
}

TEST(DriverKeys, PauseKeyTogglesThePauseScreenAndNothingElseWorksBehindIt) {
    KeyedHud s;
    ns::TrainController& c = s.ctrl();
    s.tapKey(Key::P);
    EXPECT_EQ(c.State, ns::Gamestate::Paused);
    EXPECT_TRUE(s.shown(c.PausePanel));
    s.tapKey(Key::A);
    s.keys.pressKey(Key::H);
    s.frame();
    EXPECT_FALSE(c.LeftTurn);
    EXPECT_FALSE(c.soundingHorn);
    s.keys.releaseKey(Key::H);
    s.tapKey(Key::P);
    EXPECT_EQ(c.State, ns::Gamestate::Active);
    EXPECT_FALSE(s.shown(c.PausePanel));
    // A finished level is not "resumed" by the pause key.
    c.State = ns::Gamestate::LevelCompleted;
    s.tapKey(Key::P);
    EXPECT_EQ(c.State, ns::Gamestate::LevelCompleted);
}

TEST(DriverKeys, KeyTableNamesEveryBindingOnceAndThePauseScreenShowsIt) {
    const std::string keys = ns::DriverKeys::keyTable();
    for (const char* line :
         {"W / Up: throttle up", "S / Down: throttle down", "Space: brake", "H: horn", "C: next camera",
          "E: open / close", "A / Left: take the left", "D / Right: take the right", "X: no turn", "P: pause"})
        EXPECT_NE(keys.find(line), std::string::npos) << line << " in\n" << keys;
    KeyedHud s;
    bool found = false;
    for (ns::GameObject* o : s.engine.objects())
        if (o->name() == "KeysText")
            if (auto* t = o->getComponent<ns::Text>()) found = t->text.find(keys) != std::string::npos;
    EXPECT_TRUE(found);
}

// ---- on the real level ----

using Level1 = hudtest::KeyedLevel;

TEST(DriverKeys, HoldingTheThrottleKeyDrivesTheTrainAndTheBrakeKeyStopsIt) {
    Level1 l(1);
    ASSERT_NE(l.c, nullptr);
    ASSERT_NE(l.c->Scon, nullptr);
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    auto* slider = l.c->AccelSlider.get()->getComponent<ns::Slider>();

    l.keys.pressKey(Key::W);
    for (int f = 0; f < 60; ++f)
        l.frame();
    // Half a second's travel per second: the slider shows it, and the throttle follows.
    EXPECT_NEAR(slider->value(), 0.5f, 0.03f);
    EXPECT_NEAR(l.c->Accel, slider->value(), 0.01f);
    ASSERT_TRUE(l.until([&] { return l.c->Scon->CurSpeed > 25.f; }, 60.f)) << l.c->Scon->CurSpeed;
    // The cab needle and the HUD dial follow the speed, each with its number.
    {
        ns::GameObject* train = l.c->TrainOnTrack.get();
        auto* needle = train->getComponentInChildren<ns::SpeedNeedle>();
        ns::SpeedometerUI* dial = nullptr;
        for (ns::GameObject* o : l.engine.objects())
            if (auto* d = o->getComponent<ns::SpeedometerUI>()) dial = d;
        ASSERT_NE(needle, nullptr);
        ASSERT_NE(dial, nullptr);
        // Read during the frame, so within a unit of the speed after it.
        const float speed = l.c->Scon->CurSpeed;
        EXPECT_NEAR(std::stof(needle->SpeedText.get()->getComponent<ns::Text>()->text), speed, 1.5f);
        EXPECT_NEAR(std::stof(dial->SpeedText.get()->getComponent<ns::Text>()->text), speed, 1.5f);
        EXPECT_NEAR(needle->rotValue, 240.f * l.c->Scon->CurSpeed / 300.f, 2.f);
        EXPECT_NEAR(dial->rotValue, 240.f * l.c->Scon->CurSpeed / l.c->Scon->MaxSpeed, 4.f);
    }
    l.keys.releaseKey(Key::W);
    l.keys.pressKey(Key::S);
    l.frame();
    EXPECT_LT(slider->value(), 1.f);
    l.keys.releaseKey(Key::S);
    l.frame();
    // Let go, the throttle stays where the key left it.
    const float left = l.c->Accel;
    for (int f = 0; f < 30; ++f)
        l.frame();
    EXPECT_FLOAT_EQ(l.c->Accel, left);

    // A short press of the brake key is a short touch of the brake, not the halt brake: it brakes while held
    // and the train rolls on after it.
    const float before = l.c->Scon->CurSpeed;
    l.keys.pressKey(Key::Space);
    for (int f = 0; f < 9; ++f) {
        l.frame();
        EXPECT_TRUE(l.c->Breaking);
        EXPECT_FLOAT_EQ(l.c->Accel, 0.f);
    }
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    l.keys.releaseKey(Key::Space);
    l.frame();
    EXPECT_FALSE(l.c->Breaking);
    EXPECT_GT(l.c->Scon->CurSpeed, before - 6.f) << "from " << before;
    // Held, it brings the train to rest.
    l.keys.pressKey(Key::Space);
    EXPECT_TRUE(l.until([&] { return l.c->Scon->CurSpeed < 0.5f; }, 90.f)) << l.c->Scon->CurSpeed;
    l.keys.releaseKey(Key::Space);
}

TEST(DriverKeys, AfterAStopInTheDriverViewTheKeysMoveTheCabLeverAndOtherViewsGetTheHudBack) {
    Level1 l(1);
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    // The end of a stop in the driver view hides the HUD controls and hands the throttle to the cab.
    l.c->CurCamView = ns::CamView::DriveView;
    l.c->FinishAction();
    l.frame();
    ASSERT_FALSE(l.shown(l.c->UIControlles));
    ns::AccelLiver* lever = l.c->TrainOnTrack.get()->getComponentInChildren<ns::AccelLiver>();
    ASSERT_NE(lever, nullptr);
    ASSERT_TRUE(ns::AccelLiver::enabled);

    l.keys.pressKey(Key::W);
    for (int f = 0; f < 60; ++f)
        l.frame();
    l.keys.releaseKey(Key::W);
    // Half a second's travel per second, and the cab lever shows it.
    EXPECT_NEAR(l.c->Accel, 0.5f, 0.03f);
    for (int f = 0; f < 60; ++f)
        l.frame();
    EXPECT_NEAR(l.c->Accel, 0.5f, 0.03f);
    EXPECT_NEAR(lever->rotationX, 60.f * l.c->Accel, 0.01f);
    EXPECT_FLOAT_EQ(ns::AccelLiver::AccelValue, l.c->Accel);
    const float angle = ns::Quat::angle(lever->originalRotation, lever->transform().localRotation());
    EXPECT_NEAR(angle, lever->rotationX, 1.f);

    l.keys.pressKey(Key::Space);
    l.frame();
    EXPECT_TRUE(l.c->Breaking);
    EXPECT_FLOAT_EQ(l.c->Accel, 0.f);
    l.keys.releaseKey(Key::Space);
    l.frame();
    EXPECT_FALSE(l.c->Breaking);

    // The camera key to any other view brings the HUD throttle group back, showing the throttle.
    l.keys.pressKey(Key::W);
    for (int f = 0; f < 30; ++f)
        l.frame();
    l.keys.releaseKey(Key::W);
    l.tapKey(Key::C);
    EXPECT_EQ(l.c->CurCamView, ns::CamView::FreeOrbit);
    EXPECT_TRUE(l.shown(l.c->UIControlles));
    auto* slider = l.c->AccelSlider.get()->getComponent<ns::Slider>();
    EXPECT_NEAR(slider->value(), l.c->Accel, 1e-5f);
    EXPECT_GT(l.c->Accel, 0.2f);
    // And back in the driver's seat, the cab levers again.
    for (int i = 0; i < 4; ++i)
        l.tapKey(Key::C);
    EXPECT_EQ(l.c->CurCamView, ns::CamView::DriveView);
    EXPECT_FALSE(l.shown(l.c->UIControlles));
}

} // namespace
