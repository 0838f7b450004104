// The driver's controls played on the real Level1 as a person plays them: mouse presses, drags and releases on
// the HUD and on the cab levers seen through the driver's camera, keys, views switched with the camera button.
#include "KeyedLevel.h"

#include "cameras/SmoothMouseLook.h"
#include "level/CamView.h"
#include "level/Timer.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"
#include "train/DriverInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using hudtest::KeyedLevel;
using ns::Key;

struct Play : KeyedLevel {
    explicit Play(int level = 1) : KeyedLevel(level) {}

    ns::GameObject* hud(const char* name) const {
        for (ns::GameObject* o : engine.objects())
            if (o->name() == name && o->activeInHierarchy() && o->getComponent<ns::RectTransform>()) return o;
        return nullptr;
    }
    static ns::Vec2 centre(const ns::GameObject& o) {
        return o.getComponent<ns::RectTransform>()->screenRect().center();
    }
    // A mouse click: press on one frame, release on the next, both over the element.
    void click(const char* name) {
        ns::GameObject* o = hud(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        const ns::Vec2 at = centre(*o);
        input.mouseMove(at);
        input.mouseDown(0, at);
        frame();
        input.mouseUp(0, at);
        frame();
    }
    // Opens and closes the doors of the opening stop with the mouse.
    void boardWithMouse() {
        ASSERT_TRUE(until([&] { return shown(c->DoorButton); }, 30.f));
        click("DoorButton");
        ASSERT_TRUE(until([&] { return shown(c->DoorButton) && c->DoorCanbeClosed; }, 30.f));
        click("DoorButton");
        ASSERT_TRUE(until([&] { return shown(c->HUD) && shown(c->UIControlles); }, 10.f));
    }
    // Drags the HUD throttle slider's handle to `value`, then lets go.
    void dragSlider(float value) {
        auto* slider = c->AccelSlider.get()->getComponent<ns::Slider>();
        const ns::Rect area =
            slider->handleRect->transform().parent()->gameObject().getComponent<ns::RectTransform>()->screenRect();
        const float x = area.center().x;
        const ns::Vec2 from{x, area.y + slider->normalizedValue() * area.height};
        const ns::Vec2 to{x, area.y + value * area.height};
        input.mouseMove(from);
        input.mouseDown(0, from);
        frame();
        for (int i = 1; i <= 10; ++i) {
            input.mouseMove(ns::Vec2::lerp(from, to, float(i) / 10.f));
            frame();
        }
        input.mouseUp(0, to);
        frame();
    }
    void cameraTo(ns::CamView view) {
        for (int i = 0; i < 5 && c->CurCamView != view; ++i)
            click("CamButton");
        ASSERT_EQ(c->CurCamView, view);
    }
    ns::GameObject* train() const { return c->TrainOnTrack.get(); }
    ns::Camera* cabCamera() const { return train()->getComponentInChildren<ns::AccelLiver>()->camera(); }
    // Where a lever's handle shows through the driver's camera.
    ns::Vec2 onScreen(const ns::GameObject& lever) const {
        const ns::Vec3 p = cabCamera()->worldToScreenPoint(lever.transform().transformPoint({0.f, 0.15f, 0.f}),
                                                           ns::Screen::of(engine));
        return {p.x, p.y};
    }
    float speed() const { return c->Scon->CurSpeed; }
};

} // namespace

// A drag that starts on the cab throttle lever moves the lever and never turns the head; let go, the lever and
// the throttle stay where the hand left them (the hidden HUD slider does not take the throttle back).
TEST(DriverInputPlay, CabThrottleLeverUnderTheMouseMovesAndStaysWhereItIsLeft) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithMouse());
    ASSERT_NO_FATAL_FAILURE(l.dragSlider(0.3f));
    EXPECT_NEAR(l.c->Accel, 0.3f, 0.02f);
    ASSERT_NO_FATAL_FAILURE(l.cameraTo(ns::CamView::DriveView));
    for (int f = 0; f < 30; ++f)
        l.frame();
    ns::AccelLiver* lever = l.train()->getComponentInChildren<ns::AccelLiver>();
    auto* look = l.cabCamera()->getComponent<ns::SmoothMouseLook>();
    ASSERT_NE(look, nullptr);
    // The lever shows the throttle the slider set.
    EXPECT_NEAR(lever->rotationX, 60.f * l.c->Accel, 0.01f);

    const ns::Vec2 grab = l.onScreen(lever->gameObject());
    const float h = float(ns::Screen::of(l.engine).height());
    l.input.mouseMove(grab);
    l.input.mouseDown(0, grab);
    l.frame();
    ASSERT_TRUE(lever->dragging);
    // Up the screen and across half of it, as a hand pushing the lever sloppily.
    for (int f = 1; f <= 240; ++f) {
        l.input.mouseMove({grab.x - 0.4f * h * std::min(1.f, f / 60.f), grab.y + 0.1f * h});
        l.frame();
        ASSERT_NEAR(look->rotationX, 0.f, 1e-4f) << "frame " << f;
        ASSERT_NEAR(look->rotationY, 0.f, 1e-4f) << "frame " << f;
    }
    l.input.mouseUp(0, {grab.x, grab.y + 0.1f * h});
    l.frame();
    const float pushed = l.c->Accel;
    EXPECT_NEAR(pushed, 0.3f + 240.f * lever->speed / 60.f, 0.02f);
    for (int f = 0; f < 120; ++f)
        l.frame();
    EXPECT_FLOAT_EQ(l.c->Accel, pushed);
    EXPECT_FLOAT_EQ(ns::AccelLiver::AccelValue, pushed);
    EXPECT_NEAR(lever->rotationX, 60.f * pushed, 0.01f);
    EXPECT_NEAR(ns::Quat::angle(lever->originalRotation, lever->transform().localRotation()), lever->rotationX, 1.f);
    EXPECT_TRUE(l.until([&] { return l.speed() > 20.f; }, 60.f)) << l.speed();

    // The cab brake, held with the mouse, brakes; a release ends it; the lever it dropped shows 0.
    ns::GameObject* brake = &l.train()->getComponentInChildren<ns::Break3D>()->gameObject();
    const ns::Vec2 at = l.onScreen(*brake);
    l.input.mouseMove(at);
    l.input.mouseDown(0, at);
    for (int f = 0; f < 60; ++f) {
        l.frame();
        EXPECT_TRUE(l.c->Breaking);
    }
    EXPECT_FLOAT_EQ(l.c->Accel, 0.f);
    l.input.mouseUp(0, at);
    l.frame();
    EXPECT_FALSE(l.c->Breaking);
    EXPECT_FLOAT_EQ(lever->rotationX, 0.f);
}

// The driver's look-around: a long drag on the open picture turns the head no further than the windscreen.
TEST(DriverInputPlay, DriverLookAroundStaysWithinTheWindscreen) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithMouse());
    ASSERT_NO_FATAL_FAILURE(l.cameraTo(ns::CamView::DriveView));
    auto* look = l.cabCamera()->getComponent<ns::SmoothMouseLook>();
    const ns::Quat rest = look->originalRotation;
    const ns::Screen& screen = ns::Screen::of(l.engine);
    const ns::Vec2 from{screen.width() * 0.5f, screen.height() * 0.55f};
    for (const ns::Vec2 way : {ns::Vec2{1.f, 0.f}, ns::Vec2{-1.f, 0.f}, ns::Vec2{0.f, 1.f}, ns::Vec2{0.f, -1.f}}) {
        l.input.mouseMove(from);
        l.input.mouseDown(0, from);
        l.frame();
        float widest = 0.f;
        for (int f = 1; f <= 180; ++f) {
            l.input.mouseMove({from.x + way.x * 0.4f * screen.width() * std::min(1.f, f / 20.f),
                               from.y + way.y * 0.4f * screen.height() * std::min(1.f, f / 20.f)});
            l.frame();
            widest = std::max(widest, ns::Quat::angle(rest, look->transform().localRotation()));
        }
        EXPECT_GT(widest, 8.f) << "the drag turned nothing";
        EXPECT_LE(widest, 36.f) << "direction " << way.x << "," << way.y;
        l.input.mouseUp(0, from);
        l.frame();
    }
}

// Releases of other presses (the horn, the camera button, a swipe) leave the HUD halt brake on.
TEST(DriverInputPlay, HudBrakeHoldsThroughOtherPressesAndReleases) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithMouse());
    ASSERT_NO_FATAL_FAILURE(l.dragSlider(1.f));
    ASSERT_TRUE(l.until([&] { return l.speed() > 30.f; }, 90.f)) << l.speed();
    l.click("BrakeButton");
    EXPECT_TRUE(l.c->Breaking);
    l.click("HornButton");
    EXPECT_TRUE(l.c->Breaking);
    l.click("CamButton");
    EXPECT_TRUE(l.c->Breaking);
    const ns::Screen& screen = ns::Screen::of(l.engine);
    const ns::Vec2 from{screen.width() * 0.5f, screen.height() * 0.5f};
    l.input.mouseDown(0, from);
    l.frame();
    l.input.mouseMove({from.x + 200.f, from.y});
    l.frame();
    l.input.mouseUp(0, {from.x + 200.f, from.y});
    l.frame();
    EXPECT_TRUE(l.c->Breaking);
    EXPECT_TRUE(l.until([&] { return l.speed() < 0.5f; }, 60.f)) << l.speed();
    EXPECT_TRUE(l.c->Breaking);
}

// The pause button stops the game, banner or not: the countdown and the train stand until Resume.
TEST(DriverInputPlay, PauseFreezesTheCountdownAndTheTrain) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithMouse());
    ASSERT_NO_FATAL_FAILURE(l.dragSlider(1.f));
    ASSERT_TRUE(l.until([&] { return l.speed() > 7.f; }, 30.f));
    l.click("PauseButton");
    for (int f = 0; f < 30; ++f)
        l.frame();
    auto* timer = l.c->getComponent<ns::Timer>();
    const float left = timer->timeLeft;
    const ns::Vec3 at = l.c->Scon->engineRb->gameObject().transform().position();
    for (int f = 0; f < 20 * 60; ++f)
        l.frame();
    EXPECT_FLOAT_EQ(timer->timeLeft, left);
    EXPECT_LT((l.c->Scon->engineRb->gameObject().transform().position() - at).magnitude(), 0.01f);
    l.click("ResumeButton");
    for (int f = 0; f < 60; ++f)
        l.frame();
    EXPECT_LT(timer->timeLeft, left - 0.5f);
}

// A held key draws its HUD button pressed; a turn request lights its button until another replaces it.
TEST(DriverInputPlay, HeldKeysPressTheirButtonsAndTheTurnRequestShowsOnItsButton) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    auto image = [&](const char* name) { return l.hud(name)->getComponent<ns::Image>(); };
    l.keys.pressKey(Key::H);
    l.frame();
    EXPECT_TRUE(image("HornButton")->shownPressed);
    EXPECT_TRUE(l.c->soundingHorn);
    l.keys.releaseKey(Key::H);
    l.frame();
    EXPECT_FALSE(image("HornButton")->shownPressed);
    EXPECT_FALSE(l.c->soundingHorn);

    const ns::Color white = ns::Color::white();
    auto lit = [&](const char* name) { return !(image(name)->color == white); };
    l.keys.pressKey(Key::A);
    l.frame();
    EXPECT_TRUE(image("TurnLeftButton")->shownPressed);
    l.keys.releaseKey(Key::A);
    for (int f = 0; f < 120; ++f)
        l.frame();
    EXPECT_TRUE(lit("TurnLeftButton"));
    EXPECT_FALSE(lit("TurnRightButton"));
    l.click("TurnRightButton");
    EXPECT_TRUE(l.c->RightTurn);
    EXPECT_TRUE(lit("TurnRightButton"));
    EXPECT_FALSE(lit("TurnLeftButton"));
    // No request: the straight-on button is the one lit.
    l.tapKey(Key::X);
    EXPECT_FALSE(lit("TurnRightButton") || lit("TurnLeftButton"));
    EXPECT_TRUE(lit("TurnStraightButton"));
}

// At a stop the throttle goes to 0 and stays there: once the doors close the train waits for the driver, whatever
// the HUD slider showed on the way in.
TEST(DriverInputPlay, AfterAStationStopTheTrainWaitsForTheThrottle) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    const auto route = l.data.geometry->route(l.data.correctChoices());
    const float stop = l.data.stations.front().at.distance;
    const float factor = 4.5f; // train 1
    // Drive in with the keys as a careful driver: brake while too fast for the distance left, throttle while slow.
    bool arrived = false;
    for (int f = 0; f < 60 * 400 && !arrived; ++f) {
        const float left = stop - l.along(route);
        const float want = std::min(30.f, 6.f + factor * std::sqrt(std::max(0.f, left - 15.f)));
        const bool tooFast = l.speed() > want + 1.f, slow = l.speed() < want - 1.f;
        if (tooFast)
            l.keys.pressKey(Key::Space);
        else
            l.keys.releaseKey(Key::Space);
        if (slow && l.c->Accel < 0.4f)
            l.keys.pressKey(Key::W);
        else
            l.keys.releaseKey(Key::W);
        l.frame();
        arrived = l.c->inAction;
    }
    l.keys.releaseKey(Key::Space);
    l.keys.releaseKey(Key::W);
    ASSERT_TRUE(arrived) << "no stop at " << stop << ", at " << l.along(route);
    l.frame();
    EXPECT_FLOAT_EQ(l.c->Accel, 0.f);
    EXPECT_TRUE(l.c->Breaking);
    ASSERT_TRUE(l.until([&] { return l.shown(l.c->DoorButton); }, 30.f));
    l.tapKey(Key::E);
    ASSERT_TRUE(l.until([&] { return l.shown(l.c->DoorButton) && l.c->DoorCanbeClosed; }, 30.f));
    l.tapKey(Key::E);
    // The stop ends in the driver view (the station zone locked the camera there): the cab levers serve.
    ASSERT_TRUE(l.until([&] { return l.shown(l.c->HUD) && !l.c->inAction; }, 10.f));
    EXPECT_EQ(l.c->CurCamView, ns::CamView::DriveView);
    for (int f = 0; f < 5 * 60; ++f)
        l.frame();
    EXPECT_FLOAT_EQ(l.c->Accel, 0.f);
    EXPECT_FLOAT_EQ(l.c->AccelSlider.get()->getComponent<ns::Slider>()->value(), 0.f);
    EXPECT_LT(l.speed(), 0.5f);
    // The throttle key sets it going again.
    l.keys.pressKey(Key::W);
    EXPECT_TRUE(l.until([&] { return l.speed() > 5.f; }, 30.f));
    l.keys.releaseKey(Key::W);
}

// The game controller is one more view of the record: its trigger moves the throttle the slider shows, its brake
// button brakes while held, and the throttle it left stays when it is let go.
TEST(DriverInputPlay, TheGameControllerDrivesThroughTheSameRecord) {
    Play l;
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    auto* slider = l.c->AccelSlider.get()->getComponent<ns::Slider>();
    l.keys.setPadAxis(0, ns::PadAxis::RightTrigger, 1.f);
    for (int f = 0; f < 48; ++f)
        l.frame();
    l.keys.setPadAxis(0, ns::PadAxis::RightTrigger, 0.f);
    l.frame();
    EXPECT_NEAR(l.c->Accel, 0.4f, 0.03f);
    EXPECT_FLOAT_EQ(slider->value(), l.c->Accel);
    ASSERT_TRUE(l.until([&] { return l.speed() > 15.f; }, 60.f));
    l.keys.pressPadButton(0, ns::PadButton::A);
    for (int f = 0; f < 30; ++f) {
        l.frame();
        EXPECT_TRUE(l.c->Breaking);
    }
    l.keys.releasePadButton(0, ns::PadButton::A);
    l.frame();
    EXPECT_FALSE(l.c->Breaking);
    // The brake took the throttle to 0, as the cab brake does.
    EXPECT_FLOAT_EQ(l.c->Accel, 0.f);
}
