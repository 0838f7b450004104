// The on-screen stick, played with the mouse through PointerInput and the EventSystem on an overlay canvas.
#include "app/GameSetup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "train/JoystickNew.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Scene with a 200 x 200 pad centred on an overlay canvas, a 60 x 60 knob as its child, and a
// separate walker. The members initialise in declaration order, so the engine comes first, then
// the installed systems, then the references looked up from them.
struct Stick {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::Screen& screen = engine.installed<ns::Screen>("Screen");
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::EventSystem& events = engine.installed<ns::EventSystem>("EventSystem");
    ns::JoystickNew* stick = nullptr;
    ns::GameObject* knob = nullptr;
    ns::CharacterController* walker = nullptr;
    ns::Animator* anim = nullptr;
    const ns::Vec2 centre{640.f, 400.f};

    Stick() {
        auto& root = engine.createObject("Canvas");
        root.addComponent<ns::RectTransform>();
        auto& canvas = root.addComponent<ns::Canvas>();
        // Keeps canvas units equal to screen pixels, so the pad's size can be compared directly
        // with mouse positions.
        canvas.uiScaleMode = ns::CanvasScaleMode::ConstantPixelSize;
        auto& pad = engine.createObject("Stick", &root);
        pad.addComponent<ns::RectTransform>().sizeDelta = {200.f, 200.f};
        pad.addComponent<ns::Image>();
        auto& k = engine.createObject("Knob", &pad);
        k.addComponent<ns::RectTransform>().sizeDelta = {60.f, 60.f};
        // The knob lies over the middle of the pad. As a raycast target it would catch the press
        // in place of the pad, which carries the stick.
        k.addComponent<ns::Image>().raycastTarget = false;
        knob = &k;
        auto& person = engine.createObject("Walker");
        walker = &person.addComponent<ns::CharacterController>();
        auto states = std::make_shared<ns::AnimatorController>("Walker");
        states->addInteger("Present");
        states->addState("Idle", 1.f);
        anim = &person.addComponent<ns::Animator>(states);
        // The stick reads its rest point when it loads: lay the canvas out first.
        (void)pad.getComponent<ns::RectTransform>()->worldCorners();
        stick = &pad.addComponent<ns::JoystickNew>();
        // The knob and the walker are linked before awake() is called by hand.
        stick->button = &k;
        stick->Chare = walker;
        stick->awake();
    }
    void frame() { engine.frame(1.f / 60.f); }
};

TEST(JoystickNew, KnobFollowsTheFingerWithinItsSquareAndWalksTheCharacter) {
    Stick s;
    // Half the pad's width of 200.
    EXPECT_FLOAT_EQ(s.stick->Radious, 100.f);
    EXPECT_FLOAT_EQ(s.stick->initPos.x, s.centre.x);
    EXPECT_FLOAT_EQ(s.stick->initPos.y, s.centre.y);

    // Down on the stick, then far to the right and a little down: the knob stops at the square's edge.
    s.input.mouseDown(0, s.centre);
    // A frame between press and move, so the press is handled at the centre before the drag
    // starts.
    s.frame();
    EXPECT_TRUE(s.stick->active);
    // The offset (400, -50) is limited per axis to (100, -50). A round limit would also have
    // shortened the vertical part, since that corner lies about 112 from the centre.
    s.input.mouseMove({s.centre.x + 400.f, s.centre.y - 50.f});
    for (int f = 0; f < 10; ++f)
        s.frame();
    EXPECT_NEAR(s.knob->transform().position().x, s.centre.x + 100.f, 0.01f);
    EXPECT_NEAR(s.knob->transform().position().y, s.centre.y - 50.f, 0.01f);
    EXPECT_NEAR(s.stick->xValue, 1.f, 1e-4f);
    // The sign is flipped: 50 pixels down out of 100 gives +0.5.
    EXPECT_NEAR(s.stick->yValue, 0.5f, 1e-4f);
    // World move (yValue, 0, xValue) at 0.05 a frame, and the walker faces it.
    EXPECT_NEAR(s.walker->lastMotion().x, 0.05f * 0.5f, 1e-4f);
    EXPECT_NEAR(s.walker->lastMotion().z, 0.05f, 1e-4f);
    const ns::Vec3 facing = s.walker->transform().forward();
    // The direction (0.5, 0, 1) has length sqrt(1.25), about 1.118, so its x becomes about 0.447.
    EXPECT_NEAR(facing.x, 0.5f / std::sqrt(1.25f), 1e-3f);
    EXPECT_NEAR(facing.y, 0.f, 1e-4f);
    EXPECT_EQ(s.anim->getInteger("Present"), 1);

    // Let go: the knob springs home, the stick goes idle and so does the walker.
    s.input.mouseUp(0, {s.centre.x + 400.f, s.centre.y - 50.f});
    // Taken before the next frame runs, so even one step on the release frame would fail the
    // comparison below.
    const ns::Vec3 stood = s.walker->transform().position();
    for (int f = 0; f < 10; ++f)
        s.frame();
    EXPECT_FALSE(s.stick->active);
    EXPECT_NEAR(s.knob->transform().position().x, s.centre.x, 0.01f);
    EXPECT_EQ(s.walker->transform().position(), stood);
    // The animator parameter is 1 while walking and 2 once the stick is let go.
    EXPECT_EQ(s.anim->getInteger("Present"), 2);
}

TEST(JoystickNew, APressOffTheStickMovesNothing) {
    Stick s;
    // The pad covers x 540 to 740 and y 300 to 500, so this press misses it, and so does the end
    // of the drag.
    s.input.mouseDown(0, {50.f, 50.f});
    s.input.mouseMove({900.f, 400.f});
    for (int f = 0; f < 5; ++f)
        s.frame();
    EXPECT_FALSE(s.stick->active);
    EXPECT_FLOAT_EQ(s.knob->transform().position().x, s.centre.x);
    EXPECT_EQ(s.walker->transform().position(), ns::Vec3{});
}

} // namespace
