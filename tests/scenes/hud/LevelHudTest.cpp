/*
 * Plays the level HUD as a finger would and checks what reaches the controller, what the HUD shows
 * in return and where its pieces are drawn. A test builds its own HudScene, takes the controller
 * from ctrl() and the widgets from `hud`, then taps or drags and reads the controller's fields
 * after a frame. Input takes effect when a frame runs, so expectations on a tap come after tap(),
 * which runs one. Pieces that start hidden, such as the driving controls, are switched on by the
 * test before it uses them.
 */
#include "HudFixture.h"

#include "level/CamView.h"
#include "level/Gamestate.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/bannerAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HornButton.h"
#include "train/TurnSlider.h"

#include <algorithm>
#include <utility>

namespace {

using hudtest::HudScene;
using ns::Vec2;

// The 0.01 slack absorbs float rounding in the layout: on a 1280 wide screen an inner right edge
// at 1280.005 still passes, one at 1280.02 does not.
bool inside(const ns::Rect& outer, const ns::Rect& inner) {
    return inner.xMin() >= outer.xMin() - 0.01f && inner.yMin() >= outer.yMin() - 0.01f &&
           inner.xMax() <= outer.xMax() + 0.01f && inner.yMax() <= outer.yMax() + 0.01f;
}
// The comparisons are strict, so rectangles that merely share an edge do not overlap: for spans 0
// to 100 and 100 to 200, the test 100 < 100 fails.
bool overlap(const ns::Rect& a, const ns::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The walk starts at the object itself, so the root counts as its own descendant and a field that
// names the canvas passes too.
bool descendantOf(ns::GameObject& o, ns::GameObject& root) {
    for (ns::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// ---- the controller's fields ----

TEST(LevelHud, EveryHudFieldOfTheControllerNamesAnObjectOfTheCanvas) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    ns::GameObject& canvas = s.hud.canvas->gameObject();
    // The string beside each pointer is the trace printed on failure, and it also picks out the
    // one field excused from the duplicate check below.
    const std::vector<std::pair<const char*, ns::GameObject*>> fields = {{"AccelSlider", c.AccelSlider},
                                                                         {"UIControlles", c.UIControlles},
                                                                         {"ButtonsPanel", c.ButtonsPanel},
                                                                         {"HUD", c.HUD},
                                                                         {"DoorButton", c.DoorButton},
                                                                         {"CamButton", c.CamButton},
                                                                         {"SpeedLimitText", c.SpeedLimitText},
                                                                         {"XPText", c.XPText},
                                                                         {"SpeedText", c.SpeedText},
                                                                         {"TimerText", c.TimerText},
                                                                         {"msgText", c.msgText},
                                                                         {"CanvasRef", c.CanvasRef},
                                                                         {"PausePanel", c.PausePanel},
                                                                         {"TurnIndicators[0]", c.TurnIndicators[0]},
                                                                         {"TurnIndicators[1]", c.TurnIndicators[1]},
                                                                         {"CamBtn", c.CamBtn},
                                                                         {"AccelHelp", c.AccelHelp},
                                                                         {"SwipeHelp", c.SwipeHelp},
                                                                         {"BrakeHelp", c.BrakeHelp},
                                                                         {"TurnHelp", c.TurnHelp},
                                                                         {"CameraHelp", c.CameraHelp},
                                                                         {"DoorHelp1", c.DoorHelp1},
                                                                         {"DoorHelp2", c.DoorHelp2},
                                                                         {"HornXP", c.HornXP},
                                                                         {"SignalHelpr", c.SignalHelpr},
                                                                         {"SavePannel", c.SavePannel}};
    // Objects already named by an earlier field. A later field wired to one of them by mistake
    // would pass the null and canvas checks, and is caught here.
    std::vector<ns::GameObject*> seen;
    for (const auto& [field, id] : fields) {
        SCOPED_TRACE(field);
        ns::GameObject* o = id;
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(descendantOf(*o, canvas));
        EXPECT_NE(o->getComponent<ns::RectTransform>(), nullptr);
        // Only the camera button is named twice (the button and its image).
        if (std::string(field) != "CamBtn") {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0);
            seen.push_back(id);
        }
    }
    for (ns::GameObject* text : {c.SpeedLimitText, c.XPText, c.SpeedText, c.TimerText, c.msgText})
        EXPECT_NE(s.obj(text).getComponent<ns::Text>(), nullptr) << s.obj(text).name();
    EXPECT_NE(s.obj(c.AccelSlider).getComponent<ns::Slider>(), nullptr);
    EXPECT_NE(s.obj(c.DoorButton).getComponent<ns::Image>(), nullptr);
    EXPECT_NE(s.obj(c.CamBtn).getComponent<ns::Image>(), nullptr);
    EXPECT_TRUE(descendantOf(s.obj(c.AccelSlider), s.obj(c.UIControlles)));
    EXPECT_TRUE(descendantOf(s.hud.brakeButton->gameObject(), s.obj(c.UIControlles)));
    // The order is the tap cycle: while one view is up the button shows the next entry, wrapping
    // from cam_orbit back to cam_end. Reordering the array breaks the camera button test as well.
    EXPECT_EQ(c.allCamSprites,
              (std::array<std::string, 5>{"cam_end", "cam_cabin", "cam_track", "cam_drive", "cam_orbit"}));
    EXPECT_EQ(c.DoorSprites, (std::array<std::string, 2>{"door_open", "door_close"}));
    // The button shows the view its first tap selects.
    EXPECT_EQ(s.obj(c.CamBtn).getComponent<ns::Image>()->sprite, "cam_end");
}

// The scene has run one frame when the checks begin, so they see the state after startup and not
// just what the builder set.
TEST(LevelHud, TransientPiecesStartHiddenAndTheFirstFrameFillsTheTexts) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    for (ns::GameObject* id : {c.UIControlles, c.DoorButton, c.msgText, c.PausePanel, c.SavePannel, c.TurnIndicators[0],
                               c.TurnIndicators[1], c.AccelHelp, c.SwipeHelp, c.BrakeHelp, c.TurnHelp, c.CameraHelp,
                               c.DoorHelp1, c.DoorHelp2, c.HornXP, c.SignalHelpr})
        EXPECT_FALSE(s.shown(id)) << s.obj(id).name();
    EXPECT_TRUE(s.shown(c.HUD));
    EXPECT_TRUE(s.shown(c.CamButton));
    EXPECT_EQ(s.obj(c.SpeedLimitText).getComponent<ns::Text>()->text, "50");
    EXPECT_EQ(s.obj(c.XPText).getComponent<ns::Text>()->text, "0");
    s.frame();
    s.frame();
    // Three frames of 1/60 s, counting the constructor's, and this one of 0.25 s make about 0.3 s.
    // That leaves 299.7 s, shown as whole seconds: 4 minutes 59.
    s.engine.frame(0.25f);
    EXPECT_EQ(s.obj(c.TimerText).getComponent<ns::Text>()->text, "4:59"); // the tutorial's 300 s, running
}

// ---- the driving controls ----

TEST(LevelHud, DraggingTheThrottleSetsAccelInTheSameFrame) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    s.obj(c.UIControlles).setActive(true); // as the end of a stop does
    const ns::Rect track = HudScene::rectOf(*s.hud.accelSlider);
    // The handle's centre travels the track less one handle height (88 units, 1:1 at 1280 x 800).
    const float bottom = track.yMin() + 44.f, travel = track.height - 88.f;
    // The finger stays on the track's centre line, so only its height changes the value.
    const float x = track.center().x;

    s.input.mouseDown(0, {x, bottom});
    s.frame();
    // Pressing at the lowest handle position must give exactly 0, which also shows that `bottom`
    // is measured correctly before the drag relies on it.
    EXPECT_FLOAT_EQ(s.hud.accelSlider->value(), 0.f);
    // On a track 288 units high the travel is 200, so 0.75 puts the finger 150 above `bottom`.
    // Dividing by the full track height instead would give a different value.
    s.input.mouseMove({x, bottom + 0.75f * travel});
    s.frame();
    EXPECT_NEAR(s.hud.accelSlider->value(), 0.75f, 1e-4f);
    // The driver's input record reads the slider after the frame's pointer events, so the next physics step
    // already drives at the new throttle.
    EXPECT_NEAR(c.Accel, 0.75f, 1e-4f);
    // No pointer event is sent before this frame: a finger that rests must leave the throttle
    // where it is.
    s.frame();
    EXPECT_NEAR(c.Accel, 0.75f, 1e-4f);
    // The handle is drawn where the throttle stands.
    EXPECT_NEAR(HudScene::centreOf(*s.hud.accelSlider->handleRect).y, bottom + 0.75f * travel, 0.5f);

    // The drag is still followed beyond the track's edge, and the value stops at 1 instead of
    // growing with the distance.
    s.input.mouseMove({x, track.yMax() + 200.f}); // past the top: full throttle
    s.frame();
    s.input.mouseUp(0, {x, track.yMax() + 200.f});
    s.frame();
    EXPECT_FLOAT_EQ(c.Accel, 1.f);
}

TEST(LevelHud, BrakeButtonHaltsTheTrainAndDropsTheThrottle) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    s.obj(c.UIControlles).setActive(true);
    // The slider is set directly, without a finger. The frame after it lets the controller copy
    // the value into Accel, which the assertions below take as the starting point.
    s.hud.accelSlider->setValue(0.6f);
    s.frame();
    ASSERT_FLOAT_EQ(c.Accel, 0.6f);
    ASSERT_FALSE(c.Breaking);

    s.tap(*s.hud.brakeButton);
    EXPECT_TRUE(c.Breaking);
    EXPECT_FLOAT_EQ(c.Accel, 0.f);
    // The slider has to drop along with Accel. The controller reads the slider again in later
    // frames, so a handle left at 0.6 would bring the throttle back; the extra frame below checks
    // that it does not.
    EXPECT_FLOAT_EQ(s.hud.accelSlider->value(), 0.f);
    s.frame();
    EXPECT_TRUE(c.Breaking); // it holds until the throttle is raised
    EXPECT_FLOAT_EQ(c.Accel, 0.f);
}

TEST(LevelHud, HornSoundsExactlyWhileItsButtonIsHeld) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    const Vec2 horn = HudScene::centreOf(*s.hud.hornButton);
    EXPECT_FALSE(c.soundingHorn);
    s.input.mouseDown(0, horn);
    s.frame();
    // The horn must last as long as the press, so ten frames pass with no new pointer event and
    // the flag is checked before each.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(c.soundingHorn) << "frame " << i;
        s.frame();
    }
    // The finger slides off the button and lifts elsewhere: the horn stops all the same.
    s.input.mouseMove({640.f, 400.f});
    s.frame();
    EXPECT_TRUE(c.soundingHorn);
    s.input.mouseUp(0, {640.f, 400.f});
    s.frame();
    EXPECT_FALSE(c.soundingHorn);

    // A camera shot hides the HUD under a held finger: the release never reaches the button.
    s.input.mouseDown(0, horn);
    s.frame();
    ASSERT_TRUE(c.soundingHorn);
    // No frame runs between this call and the check: hiding the HUD must silence the horn at once,
    // without waiting for a pointer event.
    c.HideUI();
    EXPECT_FALSE(c.soundingHorn);
    // The finger lifts while the button is hidden. Showing the HUD again afterwards must not start
    // the horn from the earlier press.
    s.input.mouseUp(0, horn);
    s.frame();
    c.ShowUI();
    s.frame();
    EXPECT_FALSE(c.soundingHorn);
}

// One button does both jobs, and DoorCanbeClosed decides which. While false it shows door_open and
// the tap sends OpenAllDoors; once true it shows door_close and the tap sends CloseAllDoors.
// Either tap hides the button, and closing also clears the flag, ready for the next stop.
TEST(LevelHud, DoorButtonOpensThenClosesTheDoors) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    c.ShowDoorButton();
    ASSERT_TRUE(s.shown(c.DoorButton));
    EXPECT_EQ(s.obj(c.DoorButton).getComponent<ns::Image>()->sprite, "door_open");
    s.tap(*s.hud.doorButton);
    EXPECT_EQ(*s.trainMessages, std::vector<std::string>{"OpenAllDoors"});
    EXPECT_FALSE(s.shown(c.DoorButton));

    c.DoorCanbeClosed = true; // a boarding passenger's call
    c.ShowDoorButton();
    EXPECT_EQ(s.obj(c.DoorButton).getComponent<ns::Image>()->sprite, "door_close");
    s.tap(*s.hud.doorButton);
    // The list is compared whole, so the second tap must add exactly one message and leave the
    // first in place.
    EXPECT_EQ(*s.trainMessages, (std::vector<std::string>{"OpenAllDoors", "CloseAllDoors"}));
    EXPECT_FALSE(s.shown(c.DoorButton));
    EXPECT_FALSE(c.DoorCanbeClosed);
}

TEST(LevelHud, CameraButtonStepsTheViewAndShowsTheNextOne) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    // Each pair holds the view expected after a tap and the sprite of the view that the following
    // tap would select. The sixth pair repeats the first, which shows that the cycle wraps after
    // FreeOrbit.
    const std::vector<std::pair<ns::CamView, const char*>> steps = {
        {ns::CamView::EndCam, "cam_cabin"},    {ns::CamView::cabinView, "cam_track"},
        {ns::CamView::TrackView, "cam_drive"}, {ns::CamView::DriveView, "cam_orbit"},
        {ns::CamView::FreeOrbit, "cam_end"},   {ns::CamView::EndCam, "cam_cabin"}};
    for (const auto& [view, sprite] : steps) {
        s.tap(*s.hud.camButton);
        EXPECT_EQ(c.CurCamView, view);
        EXPECT_EQ(s.obj(c.CamBtn).getComponent<ns::Image>()->sprite, sprite);
    }
}

TEST(LevelHud, TurnLightAndPauseButtons) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    // The three turn buttons act as one choice: a new side replaces the other without passing
    // through straight, and straight clears both flags.
    s.tap(*s.hud.turnLeftButton);
    EXPECT_TRUE(c.LeftTurn);
    EXPECT_FALSE(c.RightTurn);
    s.tap(*s.hud.turnRightButton);
    EXPECT_FALSE(c.LeftTurn);
    EXPECT_TRUE(c.RightTurn);
    s.tap(*s.hud.turnStraightButton);
    EXPECT_FALSE(c.LeftTurn);
    EXPECT_FALSE(c.RightTurn);

    // The lamp has to be dark before the first tap, otherwise the on and off expectations that
    // follow would be reversed.
    ASSERT_FALSE(s.shown(s.lamp));
    s.tap(*s.hud.lightButton);
    EXPECT_TRUE(s.shown(s.lamp));
    s.tap(*s.hud.lightButton);
    EXPECT_FALSE(s.shown(s.lamp));

    s.tap(*s.hud.pauseButton);
    EXPECT_EQ(c.State, ns::Gamestate::Paused);
    EXPECT_TRUE(s.shown(c.PausePanel));
    // The pause screen covers the HUD: a tap on the camera button's place reaches no camera button.
    const ns::CamView before = c.CurCamView;
    // The tap goes to the camera button's position and not to the button itself, so whatever lies
    // on top receives it. The view was saved beforehand because earlier taps do not fix its value
    // here.
    s.tap(*s.hud.camButton);
    EXPECT_EQ(c.CurCamView, before);
    s.tap(*s.hud.resumeButton);
    EXPECT_EQ(c.State, ns::Gamestate::Active);
    EXPECT_FALSE(s.shown(c.PausePanel));
}

TEST(LevelHud, PauseScreenButtonsLeaveTheLevel) {
    // Pointers to members are used because the buttons do not exist yet: each case builds a new
    // scene, and the member is applied to that scene's own `hud`.
    const std::vector<std::pair<ns::Button * ns::LevelHudBuilder::Result::*, const char*>> cases = {
        {&ns::LevelHudBuilder::Result::replayButton, "Loading"},
        {&ns::LevelHudBuilder::Result::exitButton, "Menu"},
        {&ns::LevelHudBuilder::Result::restartButton, "Level1"}};
    for (const auto& [button, scene] : cases) {
        SCOPED_TRACE(scene);
        // A fresh scene per case, since the tap leaves the level and its pause screen behind.
        HudScene s;
        s.tap(*s.hud.pauseButton);
        // Drops requests noted before this point, so the comparison below holds just what the
        // button asked for.
        s.loadRequests.clear();
        s.tap(*(s.hud.*button));
        EXPECT_EQ(s.loadRequests, std::vector<std::string>{scene});
        // The request alone is not enough: the scene must also have become the active one within
        // the single frame that tap() runs.
        EXPECT_EQ(s.engine.scenes().activeSceneName(), scene);
    }
}

TEST(LevelHud, SavePanelButtonRestartsFromTheSavePoint) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    // The id is copied, not a reference to the train, because that train may be destroyed by the
    // restart. shown() then treats an id that no longer resolves as hidden.
    const ns::ObjectId first = c.TrainOnTrack->id();
    s.obj(c.SavePannel).setActive(true);
    s.tap(*s.hud.savePointButton);
    // The restart happens inside the running level: `c` is still used here, but it must now hold a
    // different train, and that one must be visible.
    EXPECT_NE(c.TrainOnTrack->id(), first);
    EXPECT_TRUE(s.shown(c.TrainOnTrack));
    EXPECT_FALSE(s.shown(first));
    EXPECT_FALSE(s.shown(c.SavePannel));
}

// ---- prompts ----

using Show = void (ns::TrainController::*)();
using CloseField = ns::Button* ns::LevelHudBuilder::Result::*;

// One prompt as the test needs it: the controller method that opens it, the controller field that
// holds its object, and the HUD button that closes it. Member pointers let one loop drive them all
// on a new scene each time.
struct PromptCase {
    const char* name;
    Show show;
    ns::Ref<ns::GameObject> ns::TrainController::*prompt;
    CloseField close;
};

TEST(LevelHud, FreezingPromptsCloseWithTheirButtonAndTimeRunsAgain) {
    using C = ns::TrainController;
    using R = ns::LevelHudBuilder::Result;
    // To cover another prompt that stops time, add a row. A hint that leaves time running does not
    // belong here, since the loop asserts a time scale of 0 after opening.
    const std::vector<PromptCase> cases = {{"BrakeHelp", &C::ShowBrakeHelp, &C::BrakeHelp, &R::brakeHelpClose},
                                           {"TurnHelp", &C::ShowTurnHelp, &C::TurnHelp, &R::turnHelpClose},
                                           {"HornXP", &C::HornXPHelp, &C::HornXP, &R::hornXPClose},
                                           {"SignalHelpr", &C::SignalHelp, &C::SignalHelpr, &R::signalHelpClose}};
    for (const PromptCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        HudScene s;
        ns::TrainController& c = s.ctrl();
        (c.*pc.show)();
        ASSERT_TRUE(s.shown(c.*pc.prompt));
        ASSERT_EQ(s.engine.time().timeScale(), 0.f);
        // The open prompt catches the pointer: the level's controls under it stay still.
        s.frame();
        // A frame without input must not end the freeze. The close button then has to work while
        // the time scale is 0, so the pointer path cannot depend on scaled time.
        EXPECT_EQ(s.engine.time().timeScale(), 0.f);
        s.tap(*(s.hud.*pc.close));
        EXPECT_FALSE(s.shown(c.*pc.prompt));
        EXPECT_EQ(s.engine.time().timeScale(), 1.f);
    }
}

// Two hints and a freezing prompt are open together. Closing the hints must leave the time scale
// at 0, because the freeze belongs to the brake prompt, which is still on screen.
TEST(LevelHud, HintsCloseWithoutEndingAFreeze) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    c.ShowCamHelp();
    c.ShowSwipeHelp();
    c.ShowBrakeHelp(); // freezes
    ASSERT_EQ(s.engine.time().timeScale(), 0.f);
    s.tap(*s.hud.cameraHelpClose);
    EXPECT_FALSE(s.shown(c.CameraHelp));
    s.tap(*s.hud.swipeHelpClose);
    EXPECT_FALSE(s.shown(c.SwipeHelp));
    EXPECT_EQ(s.engine.time().timeScale(), 0.f);
    EXPECT_TRUE(s.shown(c.BrakeHelp));
}

TEST(LevelHud, ThrottleHintLetsTheThrottleBeDraggedThroughIt) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    s.obj(c.UIControlles).setActive(true);
    c.ShowHelp();
    ASSERT_TRUE(s.shown(c.AccelHelp));
    const ns::Rect track = HudScene::rectOf(*s.hud.accelSlider);
    // The point is 44 units below the track's top, the highest place the handle's centre reaches,
    // so a plain press there means full throttle. If the open hint caught the pointer, Accel would
    // stay at 0.
    s.tap({track.center().x, track.yMax() - 44.f});
    s.frame();
    EXPECT_FLOAT_EQ(c.Accel, 1.f);
}

// ---- layout ----

TEST(LevelHud, LayoutKeepsEachControlInItsCornerOnAnyScreen) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    // The driving controls and the door button start hidden. They are shown together here so that
    // the overlap check covers the fullest state of the HUD.
    s.obj(c.UIControlles).setActive(true);
    c.ShowDoorButton();
    // The width to height ratios run from 1.33 (1024 x 768) through 1.6 and 1.78 to 2.22 (2400 x
    // 1080), so both narrow and wide layouts are tried on one live HUD.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {1920, 1080}, {1024, 768}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        s.screen.setSize(w, h);
        // The rectangles are read after a frame at the new size, so that the layout has followed
        // the change.
        s.frame();
        const ns::Rect screen{0.f, 0.f, float(w), float(h)};
        // Screen y grows upwards: larger than mid.y means the upper half, as in the corner checks
        // below.
        const ns::Vec2 mid{w * 0.5f, h * 0.5f};
        auto rectOf = [&](ns::GameObject* id) {
            return HudScene::rectOf(*s.obj(id).getComponent<ns::RectTransform>());
        };
        const std::vector<std::pair<const char*, ns::Rect>> controls = {
            {"speed", rectOf(c.SpeedText)},
            {"limit", rectOf(c.SpeedLimitText)},
            {"xp", rectOf(c.XPText)},
            {"timer", rectOf(c.TimerText)},
            {"camera", HudScene::rectOf(*s.hud.camButton)},
            {"light", HudScene::rectOf(*s.hud.lightButton)},
            {"pause", HudScene::rectOf(*s.hud.pauseButton)},
            {"throttle", HudScene::rectOf(*s.hud.accelSlider)},
            {"brake", HudScene::rectOf(*s.hud.brakeButton)},
            {"horn", HudScene::rectOf(*s.hud.hornButton)},
            {"door", HudScene::rectOf(*s.hud.doorButton)},
            {"left", HudScene::rectOf(*s.hud.turnLeftButton)},
            {"straight", HudScene::rectOf(*s.hud.turnStraightButton)},
            {"right", HudScene::rectOf(*s.hud.turnRightButton)},
            {"turn strip", HudScene::rectOf(*s.hud.turnSlider)}};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(inside(screen, controls[i].second)) << controls[i].first;
            // Starting at i + 1 compares each pair once and no control with itself: 15 controls
            // give 105 pairs.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
                    << controls[i].first << " and " << controls[j].first;
        }
        auto at = [&](const char* name) {
            for (const auto& [n, r] : controls)
                if (std::string(n) == name) return r.center();
            // A misspelt name throws instead of returning an empty rectangle's centre, which could
            // satisfy a corner check by accident.
            throw std::runtime_error(name);
        };
        for (const char* topLeft : {"speed", "limit"})
            EXPECT_TRUE(at(topLeft).x < mid.x && at(topLeft).y > mid.y) << topLeft;
        for (const char* topRight : {"xp", "timer"})
            EXPECT_TRUE(at(topRight).x > mid.x && at(topRight).y > mid.y) << topRight;
        // These sit in the top fifth, above 640 on an 800 high screen; their side is left open.
        for (const char* top : {"camera", "light", "pause"})
            EXPECT_GT(at(top).y, h * 0.8f) << top;
        EXPECT_TRUE(at("throttle").x < mid.x && at("throttle").y < mid.y);
        for (const char* bottomRight : {"brake", "horn", "door"})
            EXPECT_TRUE(at(bottomRight).x > mid.x && at(bottomRight).y < mid.y) << bottomRight;
        // Each control still answers where it is drawn.
        EXPECT_EQ(s.events.raycast(at("brake")), &s.hud.brakeButton->gameObject());
        EXPECT_EQ(s.events.raycast(at("pause")), &s.hud.pauseButton->gameObject());
    }
}

// The HUD outlives the controller here. The frame after destroy() lets the removal finish before
// the tap, which must then end in a log line naming the button and the message it could not
// deliver, not in a crash.
TEST(LevelHud, ButtonWhoseControllerIsGoneLogsAndDoesNothing) {
    HudScene s;
    s.engine.destroy(s.ctrl().gameObject());
    s.frame();
    s.tap(*s.hud.lightButton);
    EXPECT_TRUE(s.engine.log().contains("HUD button \"LightButton\": no object for \"LightOffOn\""));
}

} // namespace

TEST(LevelHud, TheBottomControlsStayClearOfTheNormalBanner) {
    HudScene s;
    ns::TrainController& c = s.ctrl();
    s.obj(c.UIControlles).setActive(true);
    // The strip is looked up by name among the banner object's direct children. It stays null when
    // none is called "Banner", hence the assertion before it is used.
    ns::GameObject* strip = nullptr;
    for (ns::Transform* child : s.engine.system<ns::AdSdk>()->banner().gameObject().transform().children())
        if (child->gameObject().name() == "Banner") strip = &child->gameObject();
    ASSERT_NE(strip, nullptr);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {1920, 1080}, {1024, 768}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        s.screen.setSize(w, h);
        s.frame();
        const ns::Rect banner = strip->getComponent<ns::RectTransform>()->screenRect();
        // Guards the overlap checks: a banner of no width at the screen's left edge would overlap
        // nothing, and the test would pass without having compared anything.
        ASSERT_GT(banner.width, 0.f);
        // Just the controls near the bottom edge are compared, by their rectangles. The door
        // button is included while still hidden, so its place is checked without showing it.
        for (const auto& [name, control] :
             std::vector<std::pair<const char*, const ns::Component*>>{{"throttle", s.hud.accelSlider},
                                                                       {"left", s.hud.turnLeftButton},
                                                                       {"straight", s.hud.turnStraightButton},
                                                                       {"right", s.hud.turnRightButton},
                                                                       {"turn strip", s.hud.turnSlider},
                                                                       {"brake", s.hud.brakeButton},
                                                                       {"horn", s.hud.hornButton},
                                                                       {"door", s.hud.doorButton}})
            EXPECT_FALSE(overlap(banner, HudScene::rectOf(*control))) << name;
    }
}
