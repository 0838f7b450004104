// SdlInput fed with synthetic SDL events: SDL's event and controller subsystems need no display.
#include "platform/window/SdlInput.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Wires an SdlInput to an engine and lets tests push hand-made events through handle(), then read
// the result from the pointer and key systems. Member order matters: both systems must be in the
// engine before the SdlInput is built, because its constructor throws when one is absent.
struct SdlInputTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    ns::Engine engine;
    ns::PointerInput& pointer = engine.addSystem<ns::PointerInput>();
    ns::KeyInput& keys = engine.addSystem<ns::KeyInput>();
    ns::SdlInput input{engine};

    // Ends the current input frame. One-frame answers such as keyDown() last until this call,
    // while held states such as key() survive it.
    void frame() { engine.frame(1.f / 60.f); }

    SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // A `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks motion that SDL made up from
    // a touch.
    SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
    // touch device 1 is an ordinary one, unlike SDL_MOUSE_TOUCHID, which marks fingers SDL made up
    // from the mouse.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlInputTest, MouseIsTouchZeroInDrawablePixelsFromTheBottom) {
    // A high-DPI window: 640 x 400 window units over 1280 x 800 pixels.
    input.setWindowSize(640, 400, 1280, 800);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0));
    ASSERT_EQ(pointer.touchCount(), 1u);
    EXPECT_EQ(pointer.touch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(pointer.mousePosition().x, 200.f);
    // Two pixels per window unit and a flipped y: (400 - 1 - 0) * 2 = 798 for the first window
    // row, and (400 - 1 - 399) * 2 = 0 for the last.
    EXPECT_FLOAT_EQ(pointer.mousePosition().y, 798.f); // the top row
    EXPECT_TRUE(pointer.mouseButtonDown(ns::PointerInput::kPrimary));
    // Closes the frame of the press, so that the move below is judged in a frame of its own.
    frame();
    input.handle(mouseMotion(100, 399));
    EXPECT_FLOAT_EQ(pointer.touch(0).position.y, 0.f); // the bottom row
    EXPECT_EQ(pointer.touch(0).phase, ns::TouchPhase::Moved);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 399));
    EXPECT_TRUE(pointer.mouseButtonUp(0));
    EXPECT_EQ(pointer.touch(0).phase, ns::TouchPhase::Ended);
}

TEST_F(SdlInputTest, RightButtonIsTheSecondaryPointerAndMakesNoTouch) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    EXPECT_TRUE(pointer.mouseButton(ns::PointerInput::kSecondary));
    // Touch 0 goes with the left button; the right one shows up as a button state alone.
    EXPECT_EQ(pointer.touchCount(), 0u);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
    EXPECT_TRUE(pointer.mouseButtonUp(ns::PointerInput::kSecondary));
}

TEST_F(SdlInputTest, FingersTakeFreeTouchIdsBesideTheMouse) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    // SDL's finger ids are arbitrary numbers. They are mapped to small touch ids, and as the mouse
    // holds 0, these two fingers get 1 and 2.
    input.handle(finger(SDL_FINGERDOWN, 4711, 0.25f, 0.25f));
    input.handle(finger(SDL_FINGERDOWN, 99, 0.5f, 1.f));
    ASSERT_EQ(pointer.touchCount(), 3u);
    EXPECT_EQ(pointer.touch(1).fingerId, 1);
    // No window size was set here, so the default of 1280 x 800 pixels applies: 0.25 * 1280 = 320
    // across and (1 - 0.25) * 800 = 600 up.
    EXPECT_FLOAT_EQ(pointer.touch(1).position.x, 320.f);
    EXPECT_FLOAT_EQ(pointer.touch(1).position.y, 600.f);
    EXPECT_EQ(pointer.touch(2).fingerId, 2);
    EXPECT_FLOAT_EQ(pointer.touch(2).position.y, 0.f);
    input.handle(finger(SDL_FINGERMOTION, 4711, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(pointer.findTouch(1)->position.x, 640.f);
    input.handle(finger(SDL_FINGERUP, 4711, 0.5f, 0.5f));
    // An ended touch can still be looked up, with its last phase, until the frame is over.
    EXPECT_EQ(pointer.findTouch(1)->phase, ns::TouchPhase::Ended);
    frame();
    // Its id is free again for the next finger; the mouse still holds touch 0.
    input.handle(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    // Finger 99 is still down on id 2, so the newcomer gets id 1.
    EXPECT_NE(pointer.findTouch(1), nullptr);
    EXPECT_TRUE(pointer.mouseButton(0));
}

TEST_F(SdlInputTest, FirstFingerIsThePrimaryPointerAndTheMouseLeavesItAlone) {
    input.handle(finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    EXPECT_TRUE(pointer.mouseButtonDown(0));
    EXPECT_EQ(pointer.touch(0).fingerId, 0);
    // The mouse cannot take touch 0 while the finger holds it, nor end it, nor drag it.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    input.handle(mouseMotion(2, 2));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 2));
    EXPECT_TRUE(pointer.mouseButton(0));
    // Still the finger's 0.5 * 1280 = 640, not the mouse's 1 or 2.
    EXPECT_FLOAT_EQ(pointer.touch(0).position.x, 640.f);
    input.handle(finger(SDL_FINGERUP, 12, 0.5f, 0.5f));
    // The primary button is released by the finger that pressed it; the mouse's release above left
    // it held.
    EXPECT_TRUE(pointer.mouseButtonUp(0));
}

TEST_F(SdlInputTest, SdlsCopiesOfFingersAndMouseAreNotCountedTwice) {
    SDL_Event copy = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 3);
    // SDL can send a touch a second time as mouse events and a mouse press a second time as a
    // finger. These marker ids tell the copies apart; counting them would turn one tap into two
    // touches.
    copy.button.which = SDL_TOUCH_MOUSEID;
    input.handle(copy);
    input.handle(mouseMotion(9, 9, SDL_TOUCH_MOUSEID));
    SDL_Event mouseFinger = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouseFinger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    input.handle(mouseFinger);
    EXPECT_EQ(pointer.touchCount(), 0u);
    // The copied motion is dropped as well, so no mouse position has been recorded.
    EXPECT_FALSE(pointer.hasMousePosition());
    // A finger moving or lifting that went down before we listened is ignored.
    input.handle(finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    EXPECT_EQ(pointer.touchCount(), 0u);
}

TEST_F(SdlInputTest, KeysReachKeyInputAndEscapeAndBackAreTheBackKey) {
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_w));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(keys.keyDown(ns::Key::W));
    EXPECT_TRUE(keys.key(ns::Key::Space));
    EXPECT_TRUE(keys.key(ns::Key::F11));
    EXPECT_FALSE(pointer.backKeyDown());
    frame();
    // W is still held, so a repeat taken for a fresh press would raise keyDown() a second time.
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_w, 1)); // auto-repeat
    EXPECT_FALSE(keys.keyDown(ns::Key::W));
    input.handle(keyEvent(SDL_KEYUP, SDLK_w));
    EXPECT_TRUE(keys.keyUp(ns::Key::W));

    input.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(pointer.backKeyDown());
    EXPECT_TRUE(keys.keyDown(ns::Key::Escape));
    // Ends the frame of the Escape press, so the next backKeyDown() has to come from the new
    // event.
    frame();
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(pointer.backKeyDown());
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfHeldKeys) {
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_UP));
    frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // A key released while another window has the focus sends no key-up here. Without this
    // release, Up would stay held after the player comes back.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(e);
    EXPECT_FALSE(keys.key(ns::Key::Up));
    EXPECT_TRUE(keys.keyUp(ns::Key::Up));
}

TEST_F(SdlInputTest, ControllerEventsReachKeyInput) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    // The instance id ties the events together: the press, the axis and the removal below all name
    // controller 4, which was never opened here.
    b.cbutton.which = 4;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    input.handle(b);
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.which = 4;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value must give exactly -1. A plain division by 32767 would give about
    // -1.00003, which this comparison rejects.
    a.caxis.value = -32768;
    input.handle(a);
    EXPECT_TRUE(keys.padButtonDown(ns::PadButton::RightShoulder));
    EXPECT_FLOAT_EQ(keys.padAxis(ns::PadAxis::LeftY), -1.f);
    SDL_Event r{};
    r.type = SDL_CONTROLLERDEVICEREMOVED;
    r.cdevice.which = 4;
    input.handle(r);
    EXPECT_EQ(keys.padCount(), 0u);
    // Removing a controller lets go of its held buttons, so game code sees a normal release.
    EXPECT_TRUE(keys.padButtonUp(ns::PadButton::RightShoulder));
}

TEST_F(SdlInputTest, AVirtualControllerIsOpenedWhenPluggedIn) {
    // The suite itself starts just SDL's event subsystem, so controller support is checked before
    // a virtual device is attached.
    ASSERT_TRUE(input.controllersAvailable());
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Event e;
    // Attaching a device merely queues events; the controller is opened once handle() receives
    // them.
    while (SDL_PollEvent(&e))
        input.handle(e);
    EXPECT_EQ(input.openControllers(), 1u);
    EXPECT_EQ(keys.padCount(), 1u);
    // Read the instance id before detaching: a device index stops naming this controller once it
    // is gone.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    SDL_JoystickDetachVirtual(device);
    while (SDL_PollEvent(&e))
        input.handle(e);
    EXPECT_EQ(input.openControllers(), 0u);
    EXPECT_FALSE(keys.hasPad(id));
}

// A plain TEST, because the fixture would already have added both systems. The engine gains them
// one by one: with pointer input alone construction throws, with both it succeeds. A window width
// of zero is refused, as no pixel scale can be worked out from it.
TEST(SdlInputSetup, NeedsBothInputSystemsAndAPositiveWindow) {
    ns::Engine engine;
    engine.addSystem<ns::PointerInput>();
    EXPECT_THROW(ns::SdlInput{engine}, std::logic_error);
    engine.addSystem<ns::KeyInput>();
    ns::SdlInput input(engine);
    EXPECT_THROW(input.setWindowSize(0, 400, 1280, 800), std::invalid_argument);
}

} // namespace
