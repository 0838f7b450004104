// A marked element holds the level controller's mouseOverUI from the pointer's entry until it leaves or is
// released, and leaves the element's own control its presses.
#include "cameras/CheckMouseOverUI.h"
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using ns::TrainController;
using ns::Vec2;

// One canvas with a single marked button. The systems are installed before the pointer input is
// looked up, and the click listener captures this fixture, so it must not be moved.
struct MarkedButton {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    int clicks = 0;
    const Vec2 on{640.f, 400.f};
    const Vec2 off{100.f, 100.f};

    MarkedButton() {
        auto& root = engine.createObject("Canvas");
        root.addComponent<ns::RectTransform>();
        root.addComponent<ns::Canvas>();
        auto& b = engine.createObject("Button", &root);
        auto& rt = b.addComponent<ns::RectTransform>();
        rt.sizeDelta = {200.f, 100.f};
        b.addComponent<ns::Image>();
        b.addComponent<ns::Button>().onClick.addListener([this] { ++clicks; });
        // Sits on the same object as the Button, so both receive the same pointer events and
        // neither may swallow them.
        b.addComponent<ns::CheckMouseOverUI>();
        // One frame runs before any input, so the canvas and button are set up when the first
        // event arrives.
        engine.frame(1.f / 60.f);
    }
    void frame() { engine.frame(1.f / 60.f); }
};

TEST(CheckMouseOverUI, HoldsTheFlagWhileThePointerIsOnTheElementUntilItLeaves) {
    MarkedButton s;
    s.input.touchBegan(0, s.on);
    s.frame();
    EXPECT_TRUE(TrainController::mouseOverUI);
    // A small move that stays on the element, which is 200 wide, must not count as leaving it.
    s.input.touchMoved(0, s.on + Vec2{20.f, 0.f});
    s.frame();
    EXPECT_TRUE(TrainController::mouseOverUI);
    // The touch is still down here, so it is leaving that clears the flag, not a release.
    s.input.touchMoved(0, s.off);
    s.frame();
    EXPECT_FALSE(TrainController::mouseOverUI);
    EXPECT_TRUE(s.engine.log().contains("UiEnter"));
    EXPECT_TRUE(s.engine.log().contains("UiExit"));
    s.input.touchEnded(0, s.off);
    s.frame();
}

TEST(CheckMouseOverUI, AReleaseOverTheElementClearsTheFlagAndTheControlStillGetsItsClick) {
    MarkedButton s;
    // A mouse enters by hovering, so the flag is set before any press.
    s.input.mouseMove(s.on);
    s.frame();
    ASSERT_TRUE(TrainController::mouseOverUI);
    s.input.mouseDown(0, s.on);
    s.frame();
    s.input.mouseUp(0, s.on);
    s.frame();
    // The pointer has not left the button, so the flag is cleared by the release itself.
    EXPECT_FALSE(TrainController::mouseOverUI);
    EXPECT_TRUE(s.engine.log().contains("UiUp"));
    EXPECT_EQ(s.clicks, 1);
}

} // namespace
