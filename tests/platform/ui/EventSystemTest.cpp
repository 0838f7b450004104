/*
 * Drives the UI event system with simulated mouse and touch input, and checks which element each
 * pointer event reaches and in what order. The usual path is to build a small canvas, queue input,
 * run a frame so the event system dispatches it, then compare click counters, control values or a
 * shared string log. Coordinates depend on a 1280 x 800 screen, so an element placed at {0, 0} is
 * centred on pixel (640, 400). Input queued without a following frame reaches no handler, although
 * the input system's own state changes at once.
 */
#include "UiFixture.h"

#include "platform/Registries.h"

#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace {

using ns::Vec2;
using Log = std::vector<std::string>;

// The recorder keeps a pointer to the caller's log, so the log has to stay alive while frames are
// run. Several recorders may share one log, which is how a test sees the order of events across
// elements. The mask in accepts limits which events the element takes.
Recorder& record(ns::GameObject& obj, Log& log, const char* tag, unsigned accepts = ns::PointerHandler::kAll) {
    auto& r = obj.addComponent<Recorder>();
    r.log = &log;
    r.tag = tag;
    r.accepts = accepts;
    return r;
}

TEST_F(UiFixture, TopmostElementGetsTheClick) {
    auto& back = makeCanvas("Back");
    auto& front = makeCanvas("Front");
    front.sortingOrder = 1;
    int clicks[3] = {0, 0, 0};
    // Under covers x 540..740, A covers 590..690 and B covers 630..730, so each tap below picks a
    // different set of overlapping elements.
    auto& under = makeImage("Under", back.gameObject(), {0, 0}, {200, 200}).gameObject().addComponent<ns::Button>();
    under.onClick.addListener([&] { ++clicks[0]; });
    auto& a = makeImage("A", front.gameObject(), {0, 0}, {100, 100}).gameObject().addComponent<ns::Button>();
    a.onClick.addListener([&] { ++clicks[1]; });
    // B is a later sibling overlapping A: drawn on top of it.
    auto& b = makeImage("B", front.gameObject(), {40, 0}, {100, 100}).gameObject().addComponent<ns::Button>();
    b.onClick.addListener([&] { ++clicks[2]; });

    tap({680, 400});      // A and B overlap here
    tap({600, 400});      // only A (and Under below it)
    // x = 550 lies left of A's edge at 590 but still inside Under, which starts at 540.
    tap({640 - 90, 400}); // only Under
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(events.raycast({680, 400}), &b.gameObject());

    // Raising the back canvas puts Under on top everywhere it covers.
    back.sortingOrder = 2;
    // The same point that went to B now goes to Under, since canvas order 2 beats 1 before sibling
    // order inside a canvas counts.
    tap({680, 400});
    EXPECT_EQ(clicks[0], 2);
    EXPECT_EQ(clicks[2], 1);
}

TEST_F(UiFixture, ClickOnChildGraphicReachesParentButtonAndNeedsSameElement) {
    auto& canvas = makeCanvas();
    auto& btnRect = makeRect("Btn", canvas.gameObject(), {0, 0}, {100, 50});
    auto& button = btnRect.gameObject().addComponent<ns::Button>();
    // The button's own object has no graphic. Icon supplies the area that can be hit, and the
    // click has to climb from it to the parent.
    makeImage("Icon", btnRect.gameObject(), {0, 0}, {100, 50});
    makeImage("Other", canvas.gameObject(), {300, 0}, {100, 50});
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    tap({640, 400});
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released elsewhere: no click.
    input.mouseDown(0, {640, 400});
    frame();
    // (940, 400) is the centre of Other, so the release lands on a real element and not on empty
    // screen. Press and release must resolve to the same element for a click.
    input.mouseUp(0, {940, 400});
    frame();
    EXPECT_EQ(clicks, 1);
    // Not interactable: no click.
    button.interactable = false;
    tap({640, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, EnterExitDownUpClickInOrder) {
    auto& canvas = makeCanvas();
    Log log;
    auto& panel = makeImage("Panel", canvas.gameObject(), {0, 0}, {400, 400});
    // The panel takes only enter and exit, so the press, release and click in the log can come
    // from the knob alone.
    record(panel.gameObject(), log, "panel", ns::PointerHandler::kEnter | ns::PointerHandler::kExit);
    auto& knob = makeImage("Knob", panel.gameObject(), {0, 0}, {50, 50});
    record(knob.gameObject(), log, "knob");

    input.mouseMove({100, 100});
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events.isPointerOverUI(0));
    // The panel spans x 440..840 and y 200..600, the knob only 615..665 and 375..425, so this
    // point is inside the first and outside the second.
    input.mouseMove({700, 450}); // over the panel only
    frame();
    EXPECT_TRUE(events.isPointerOverUI(0));
    input.mouseMove({640, 400}); // onto the knob
    frame();
    input.mouseDown(0, {640, 400});
    frame();
    input.mouseUp(0, {640, 400});
    frame();
    input.mouseMove({100, 100}); // off everything
    frame();
    // Moving onto the knob logs no panel:exit, because the pointer is still within the panel's
    // child. Enter runs from parent to child, and exit from child to parent.
    const Log want = {"panel:enter", "knob:enter", "knob:down", "knob:up", "knob:click", "knob:exit", "panel:exit"};
    EXPECT_EQ(log, want);
}

TEST_F(UiFixture, PressPassesThroughElementsThatTakeNoPresses) {
    auto& canvas = makeCanvas();
    Log log;
    auto& outer = makeImage("Outer", canvas.gameObject(), {0, 0}, {300, 300});
    record(outer.gameObject(), log, "outer", ns::PointerHandler::kDown | ns::PointerHandler::kUp);
    auto& inner = makeImage("Inner", outer.gameObject(), {0, 0}, {100, 100});
    record(inner.gameObject(), log, "inner", ns::PointerHandler::kEnter | ns::PointerHandler::kExit);
    tap({640, 400});
    // Inner is hit first and gets the enter, but it takes no presses, so down and up climb to its
    // parent. Outer logs no enter or click because its mask leaves them out.
    const Log want = {"inner:enter", "outer:down", "outer:up"};
    EXPECT_EQ(log, want);
}

TEST_F(UiFixture, DisabledOrInactiveElementsReceiveNothing) {
    auto& canvas = makeCanvas();
    Log log;
    auto& under = makeImage("Under", canvas.gameObject(), {0, 0}, {300, 300});
    record(under.gameObject(), log, "under", ns::PointerHandler::kClick);
    auto& top = makeImage("Top", canvas.gameObject(), {0, 0}, {100, 100});
    // The reference is kept so that the handler can be disabled on its own while the image stays a
    // raycast target.
    Recorder& topRec = record(top.gameObject(), log, "top", ns::PointerHandler::kClick);

    top.gameObject().setActive(false);
    tap({640, 400}); // inactive: the click falls to the element below
    top.gameObject().setActive(true);
    top.raycastTarget = false;
    tap({640, 400}); // not a raycast target: the same
    top.raycastTarget = true;
    topRec.setEnabled(false);
    tap({640, 400}); // hit, but its handler is disabled and it blocks what is under it
    canvas.setEnabled(false);
    tap({640, 400}); // a disabled canvas catches nothing
    EXPECT_FALSE(events.isPointerOverUI(0));
    // Four taps give two entries: the first two reach Under, the third stops at Top and the fourth
    // finds no canvas to hit.
    const Log want = {"under:click", "under:click"};
    EXPECT_EQ(log, want);
}

TEST_F(UiFixture, DragOnSliderSetsValueAndFiresOnValueChanged) {
    auto& canvas = makeCanvas();
    auto& sliderRect = makeRect("Slider", canvas.gameObject(), {0, 0}, {400, 40});
    makeImage("Background", sliderRect.gameObject(), {0, 0}, {400, 40});
    auto& area = makeRect("Handle Slide Area", sliderRect.gameObject(), {0, 0}, {0, 0});
    // Stretched anchors with a zero size make the area exactly as large as the slider, so handle
    // travel covers the full 400 pixels.
    area.setAnchors({0, 0}, {1, 1});
    auto& handle = makeRect("Handle", area.gameObject(), {0, 0}, {20, 0});
    auto& slider = sliderRect.gameObject().addComponent<ns::Slider>();
    slider.handleRect = &handle;
    // The range is set before the listener is added, so the list holds only changes made
    // afterwards.
    slider.setMaxValue(10.f);
    std::vector<float> seen;
    slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    // The slider spans x 440..840.
    input.mouseDown(0, {540, 400});
    frame();
    // The press alone sets the value, with no drag needed: (540 - 440) / 400 = 0.25, times the
    // maximum of 10 gives 2.5.
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f);
    input.mouseMove({740, 410});
    frame();
    EXPECT_NEAR(slider.value(), 7.5f, 1e-4f);
    EXPECT_NEAR(handle.anchorMin.x, 0.75f, 1e-5f);
    input.mouseMove({2000, 410}); // past the end: clamped
    frame();
    input.mouseUp(0, {2000, 410});
    frame();
    EXPECT_EQ(slider.value(), 10.f);
    // One notification each for the press, the drag and the clamped drag. The release adds none.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 2.5f, 1e-4f);
    EXPECT_NEAR(seen[1], 7.5f, 1e-4f);
    EXPECT_EQ(seen[2], 10.f);
    // After release, moving changes nothing.
    input.mouseMove({500, 400});
    frame();
    EXPECT_EQ(slider.value(), 10.f);

    slider.setWholeNumbers(true);
    slider.direction = ns::SliderDirection::RightToLeft;
    input.mouseDown(0, {540, 400}); // a quarter from the left is three quarters from the right
    frame();
    // 0.75 of 10 is 7.5, which whole numbers round to 8.
    EXPECT_EQ(slider.value(), 8.f);
    slider.setValueWithoutNotify(3.f);
    // The fourth entry is the press just above. Setting the value without notifying leaves the
    // count alone.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(UiFixture, ScrollbarValueAndSizeClampAndPlaceTheHandle) {
    auto& canvas = makeCanvas();
    auto& barRect = makeRect("Scrollbar", canvas.gameObject(), {0, 0}, {400, 20});
    auto& area = makeRect("Sliding Area", barRect.gameObject(), {0, 0}, {0, 0});
    area.setAnchors({0, 0}, {1, 1});
    auto& handle = makeRect("Handle", area.gameObject(), {0, 0}, {0, 0});
    // The bar needs a graphic of its own for the tap at the end to hit, as the handle and the
    // sliding area have none.
    barRect.gameObject().addComponent<ns::Image>();
    auto& bar = barRect.gameObject().addComponent<ns::Scrollbar>();
    bar.handleRect = &handle;
    bar.setSize(0.25f);
    bar.setValue(0.53f);
    // A handle of size 0.25 leaves 0.75 of the bar as travel, so value 0.53 puts its edges at
    // 0.3975 and 0.6475.
    EXPECT_NEAR(handle.anchorMin.x, 0.53f * 0.75f, 1e-5f);
    EXPECT_NEAR(handle.anchorMax.x, 0.53f * 0.75f + 0.25f, 1e-5f);
    bar.setValue(1.4f);
    EXPECT_EQ(bar.value(), 1.f);
    bar.setSize(-1.f);
    EXPECT_EQ(bar.size(), 0.f);
    // With size clamped to 0 the whole bar is travel, so 200 of 400 pixels gives 0.5.
    tap({640, 400}); // the middle
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
}

TEST_F(UiFixture, TouchesAreSeparatePointersAndLeaveWhenLifted) {
    auto& canvas = makeCanvas();
    Log log;
    auto& left = makeImage("Left", canvas.gameObject(), {-400, 0}, {200, 200});
    record(left.gameObject(), log, "left");
    input.touchBegan(0, {900, 100}); // the first finger, nowhere
    input.touchBegan(3, {240, 400}); // a second finger on Left
    frame();
    EXPECT_TRUE(events.isPointerOverUI(3));
    EXPECT_FALSE(events.isPointerOverUI(0));
    EXPECT_EQ(events.pressedObject(3), &left.gameObject());
    // Ten pixels are enough to log both begindrag and drag in one frame. The finger is still on
    // Left when lifted, so the click comes as well, before enddrag.
    input.touchMoved(3, {250, 400});
    frame();
    input.touchEnded(3, {250, 400});
    frame();
    EXPECT_FALSE(events.isPointerOverUI(3));
    // The final exit comes from lifting the finger: a touch that ended no longer hovers over
    // anything.
    const Log want = {"left:enter", "left:down",  "left:begindrag", "left:drag",
                      "left:up",    "left:click", "left:enddrag",   "left:exit"};
    EXPECT_EQ(log, want);
}

TEST_F(UiFixture, DestroyingTheButtonInItsOwnClickIsSafe) {
    auto& canvas = makeCanvas();
    auto& img = makeImage("Close", canvas.gameObject(), {0, 0}, {100, 100});
    auto& button = img.gameObject().addComponent<ns::Button>();
    int clicks = 0;
    button.onClick.addListener([&] {
        ++clicks;
        // This destroys the button's object while its onClick is still calling listeners. The
        // second listener must run all the same, which is why one tap counts 2.
        engine.destroy(img.gameObject());
    });
    button.onClick.addListener([&] { ++clicks; });
    tap({640, 400});
    EXPECT_EQ(clicks, 2);
    tap({640, 400});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(events.raycast({640, 400}), nullptr);
}

TEST_F(UiFixture, AButtonThatHidesItselfOnItsClickStillGivesThatClickToItsOtherHandlers) {
    auto& canvas = makeCanvas();
    auto& img = makeImage("Door", canvas.gameObject(), {0, 0}, {100, 100});
    auto& button = img.gameObject().addComponent<ns::Button>();
    button.onClick.addListener([&] { img.gameObject().setActive(false); });
    Log log;
    // Added after the button, so it hears the click second, when the object is already inactive.
    record(img.gameObject(), log, "sound", ns::PointerHandler::kClick);
    tap({640, 400});
    ASSERT_EQ(log.size(), 1u) << "the handler after the button heard the click that hid it";
    EXPECT_NE(log[0].find("click"), std::string::npos) << log[0];
    img.gameObject().setActive(true);
    tap({640, 400});
    EXPECT_EQ(log.size(), 2u);
}

TEST(PointerInput, MouseIsTouchZeroAndEdgesLastOneFrame) {
    ns::Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    auto& in = engine.addSystem<ns::PointerInput>();
    in.mouseDown(0, {10, 20});
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(0).phase, ns::TouchPhase::Began);
    EXPECT_TRUE(in.mouseButtonDown(0));
    // Running a frame ends the edge: mouseButtonDown goes false while mouseButton stays true, and
    // the touch turns from Began to Stationary.
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    EXPECT_EQ(in.touch(0).phase, ns::TouchPhase::Stationary);
    in.mouseMove({15, 20});
    // Phase and delta change as soon as the move is fed in, with no frame between: 15 - 10 = 5.
    EXPECT_EQ(in.touch(0).phase, ns::TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{5, 0}));
    in.mouseUp(0, {15, 20});
    in.mouseDown(1, {15, 20});
    in.backKey();
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_TRUE(in.mouseButtonDown(1));
    EXPECT_EQ(in.touch(0).phase, ns::TouchPhase::Ended);
    engine.frame(1.f / 60.f);
    // The ended touch lasts through its frame and is then dropped. Button 1 is still held yet adds
    // no touch, so only button 0 is mirrored as one.
    EXPECT_EQ(in.touchCount(), 0u);
    EXPECT_FALSE(in.backKeyDown());
    EXPECT_TRUE(in.mouseButton(1));
    // A touch with id 0 is the primary pointer.
    in.touchBegan(0, {50, 60});
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), (Vec2{50, 60}));
    // Finger 0 is already down, finger 7 never began, button 5 is rejected, and there is no touch
    // 4 to read.
    EXPECT_THROW(in.touchBegan(0, {1, 1}), std::invalid_argument);
    EXPECT_THROW(in.touchMoved(7, {1, 1}), std::invalid_argument);
    EXPECT_THROW(in.mouseDown(5, {1, 1}), std::invalid_argument);
    EXPECT_THROW((void)in.touch(4), std::out_of_range);
}

} // namespace

TEST_F(UiFixture, AnElementShrunkToNothingCatchesNoPointer) {
    auto& canvas = makeCanvas();
    int clicks = 0;
    auto& under = makeImage("Under", canvas.gameObject(), {300, 0}, {200, 200}).gameObject().addComponent<ns::Button>();
    under.onClick.addListener([&] { ++clicks; });
    // A dialog put away at scale 0, drawn over the button: active, but nowhere on screen.
    auto& dialog = makeImage("Dialog", canvas.gameObject(), {0, 0}, {600, 400});
    dialog.transform().setLocalScale(ns::Vec3::zero());
    tap({940, 400});
    EXPECT_EQ(clicks, 1);
    // The dialog collapses onto its centre, which is this very point, so a rectangle of zero size
    // must not count as containing it.
    EXPECT_EQ(events.raycast({640, 400}), nullptr);
}

namespace {

// The handlers an object holds, heard in the order of its components however they came and went.
TEST(EventSystemHandlers, ElementsMadeBeforeTheEventSystemAndHandlersReEnabledLaterKeepComponentOrder) {
    ns::Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    engine.addSystem<ns::Screen>(1280, 800);
    auto& input = engine.addSystem<ns::PointerInput>();
    auto& canvasObj = engine.createObject("Canvas");
    canvasObj.addComponent<ns::RectTransform>();
    canvasObj.addComponent<ns::Canvas>();
    auto& button = engine.createObject("Button", &canvasObj);
    button.addComponent<ns::RectTransform>().sizeDelta = {200, 100};
    button.addComponent<ns::Image>();
    Log log;
    Recorder& first = record(button, log, "first", ns::PointerHandler::kClick);
    record(button, log, "second", ns::PointerHandler::kClick);
    auto tap = [&] {
        // Press and release are both queued before a single frame, and must still make a click.
        input.mouseDown(0, {640, 400});
        input.mouseUp(0, {640, 400});
        engine.frame(1.f / 60.f);
    };

    engine.addSystem<ns::EventSystem>(); // after the scene: it takes the handlers already there
    tap();
    first.setEnabled(false);
    tap();
    first.setEnabled(true); // back, still ahead of the second
    record(button, log, "third", ns::PointerHandler::kClick);
    tap();
    // The first tap gives two entries, the second only one while the first handler is off, and the
    // third gives all three in component order.
    const Log want = {"first:click", "second:click", "second:click", "first:click", "second:click", "third:click"};
    EXPECT_EQ(log, want);
}

} // namespace
