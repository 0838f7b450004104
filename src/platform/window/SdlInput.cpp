/*
 * Sorts SDL events by type and passes them on as pointer, key and pad calls, after converting
 * positions to drawable pixels with a bottom-left origin. The left mouse button and the fingers
 * compete for touch 0: mouseHoldsTouch0_ and fingers_ record who owns which touch id, so a press
 * and its release stay with the same owner. SDL also imitates a mouse from touches and touches
 * from a mouse, and those copies are dropped. Controllers are opened when SDL announces them and
 * closed on removal or in the destructor. setWindowSize must follow each change of window size, or
 * positions are scaled by the old one.
 */
#include "platform/window/SdlInput.h"

#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

// Turns a missing system into an exception during construction, which lets SdlInput keep plain
// references and use them without null checks.
PointerInput& needPointer(Engine& engine) {
    auto* p = engine.system<PointerInput>();
    if (!p) throw std::logic_error("SdlInput: the engine has no PointerInput system");
    return *p;
}

KeyInput& needKeys(Engine& engine) {
    auto* k = engine.system<KeyInput>();
    if (!k) throw std::logic_error("SdlInput: the engine has no KeyInput system");
    return *k;
}

Key keyOf(SDL_Keycode sym) {
    // Letters, digits and F1 to F12 are mapped by their distance from the first of each run:
    // SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2. Key must therefore list each of these
    // runs unbroken and in the same order.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_MINUS:
        return Key::Minus;
    case SDLK_EQUALS:
        return Key::Equals;
    case SDLK_COMMA:
        return Key::Comma;
    case SDLK_PERIOD:
        return Key::Period;
    case SDLK_SLASH:
        return Key::Slash;
    default:
        return Key::Unknown;
    }
}

// SDL numbers the standard buttons and axes in the same order as PadButton and PadAxis.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight));
// Comparing a late member of each enum catches an entry added or removed before it, though not two
// swapped ones. The casts in handle depend on the numbering.
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::RightTrigger));

} // namespace

// The two lookups may throw, and they run before SDL's subsystem is started, so a failed
// construction leaves nothing to shut down.
SdlInput::SdlInput(Engine& engine) : log_(engine.log()), pointer_(needPointer(engine)), keys_(needKeys(engine)) {
    controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSubsystem_)
        log_.warning(std::string("SdlInput: no game controllers (") + SDL_GetError() + "); keys and mouse only");
}

SdlInput::~SdlInput() {
    // The handles belong to the subsystem, so they are closed before it is shut down.
    for (auto& [id, gc] : controllers_)
        SDL_GameControllerClose(gc);
    // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a quit.
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::setWindowSize(int w, int h, int drawableW, int drawableH) {
    // The window size is a divisor in pixelX and pixelY, so zero must not get in. The check comes
    // before the assignments, and a rejected call leaves the old sizes in force.
    if (w <= 0 || h <= 0 || drawableW <= 0 || drawableH <= 0)
        throw std::invalid_argument("SdlInput::setWindowSize: window " + std::to_string(w) + " x " + std::to_string(h) +
                                    ", drawable " + std::to_string(drawableW) + " x " + std::to_string(drawableH) +
                                    " is not a positive size");
    windowW_ = w;
    windowH_ = h;
    drawableW_ = drawableW;
    drawableH_ = drawableH;
}

// With a window 1280 wide and a drawable 2560 wide, x = 100 becomes 200.
float SdlInput::pixelX(float windowX) const {
    return windowX * static_cast<float>(drawableW_) / windowW_;
}

// SDL counts window rows from the top; the game counts pixels from the bottom (top row = height - 1).
float SdlInput::pixelY(float windowY) const {
    // The flip is done in window units and the scaling after it. With both heights 800, window row
    // 0 gives 799 and row 799 gives 0.
    return (static_cast<float>(windowH_) - 1.f - windowY) * static_cast<float>(drawableH_) / windowH_;
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return; // SDL's copy of a finger: the finger counts
        // The flag tells the mouse's own drag, which must go on moving touch 0, from a press that
        // a finger made.
        if (!mouseHoldsTouch0_ && pointer_.findTouch(0) && pointer_.mouseButton(0)) {
            // a finger holds touch 0: moving the mouse must not drag it
            return;
        }
        pointer_.mouseMove({pixelX(static_cast<float>(event.motion.x)), pixelY(static_cast<float>(event.motion.y))});
        return;
    case SDL_MOUSEBUTTONDOWN:
        mouseButton(event.button, true);
        return;
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button, false);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger);
        return;
    case SDL_KEYDOWN:
        key(event.key, true);
        return;
    case SDL_KEYUP:
        key(event.key, false);
        return;
    // The two device events use the same field differently: here which is a device index, on
    // removal it is the instance id.
    case SDL_CONTROLLERDEVICEADDED:
        controllerAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.button >= static_cast<int>(PadButton::Count)) return; // paddles, touchpad: unused
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
            keys_.pressPadButton(event.cbutton.which, static_cast<PadButton>(event.cbutton.button));
        else
            keys_.releasePadButton(event.cbutton.which, static_cast<PadButton>(event.cbutton.button));
        return;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis >= static_cast<int>(PadAxis::Count)) return;
        // 32767 becomes exactly 1, and 16384 about 0.5.
        keys_.setPadAxis(event.caxis.which, static_cast<PadAxis>(event.caxis.axis),
                         static_cast<float>(event.caxis.value) / 32767.f);
        return;
    case SDL_WINDOWEVENT:
        // Keys let go while another window has the focus never send their release to us.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_.releaseAll();
        return;
    default:
        return;
    }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // Stays -1 for buttons other than these three, such as side buttons, which are then ignored.
    int button = -1;
    if (e.button == SDL_BUTTON_LEFT) button = PointerInput::kPrimary;
    if (e.button == SDL_BUTTON_RIGHT) button = PointerInput::kSecondary;
    if (e.button == SDL_BUTTON_MIDDLE) button = 2;
    if (button < 0) return;
    const Vec2 at{pixelX(static_cast<float>(e.x)), pixelY(static_cast<float>(e.y))};
    if (button == PointerInput::kPrimary) {
        if (down) {
            // Leaving the flag false here also makes the matching release return early below, so
            // the mouse cannot end the finger's touch.
            if (pointer_.mouseButton(0)) return; // a finger holds touch 0 already
            mouseHoldsTouch0_ = true;
        } else {
            if (!mouseHoldsTouch0_) return;
            mouseHoldsTouch0_ = false;
        }
    }
    if (down)
        pointer_.mouseDown(button, at);
    else
        pointer_.mouseUp(button, at);
}

// Returns the lowest id not in use, passing over 0 while the mouse holds it. With the mouse on 0
// and a finger on 1, the next finger gets 2. fingers_ is finite, so the loop ends.
int SdlInput::freeTouchId() const {
    for (int id = 0;; ++id) {
        if (id == 0 && mouseHoldsTouch0_) continue;
        bool used = false;
        for (const auto& [f, ours] : fingers_)
            used = used || ours == id;
        if (!used) return id;
    }
}

void SdlInput::finger(const SDL_TouchFingerEvent& e) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return; // SDL's copy of the mouse: the mouse counts
    // Finger ids are told apart together with their device, as two touch devices may use the same
    // finger id.
    const Finger f{e.touchId, e.fingerId};
    // SDL gives finger positions as fractions of the window, from the top-left corner.
    const Vec2 at{e.x * static_cast<float>(drawableW_), (1.f - e.y) * static_cast<float>(drawableH_)};
    auto it = fingers_.find(f);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return; // a repeated down: the finger is down already
        // The finger keeps this id until it lifts, even if a lower one becomes free in the
        // meantime.
        const int id = freeTouchId();
        fingers_.emplace(f, id);
        pointer_.touchBegan(id, at);
        return;
    }
    if (it == fingers_.end()) return; // a finger that went down before we listened
    if (e.type == SDL_FINGERMOTION) {
        pointer_.touchMoved(it->second, at);
    } else {
        pointer_.touchEnded(it->second, at);
        // Erased only after touchEnded has read the id; from here on freeTouchId may hand it out
        // again.
        fingers_.erase(it);
    }
}

void SdlInput::key(const SDL_KeyboardEvent& e, bool down) {
    // The system's back key goes to the pointer input alone and never reaches KeyInput. Repeats
    // are skipped so that holding it counts as one press.
    if (e.keysym.sym == SDLK_AC_BACK) {
        if (down && !e.repeat) pointer_.backKey();
        return;
    }
    const Key k = keyOf(e.keysym.sym);
    if (k == Key::Unknown) return;
    if (!down) {
        keys_.releaseKey(k);
        return;
    }
    if (e.repeat) return;
    keys_.pressKey(k);
    // Escape is both an ordinary key and a back key, so both systems hear of it, once per press
    // because repeats have returned above.
    if (k == Key::Escape) pointer_.backKey();
}

void SdlInput::controllerAdded(int deviceIndex) {
    if (!controllerSubsystem_) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Opening a device again would raise SDL's count of opens for it, while removal closes it just
    // once.
    if (id >= 0 && controllers_.count(id)) return; // SDL announces controllers it already reported once more
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        log_.warning("SdlInput: game controller " + std::to_string(deviceIndex) +
                     " cannot be opened: " + SDL_GetError());
        return;
    }
    // Asked of the opened device, since the lookup by index may have returned a negative id.
    // Button, axis and removal events carry this same instance id.
    const SDL_JoystickID opened = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    controllers_.emplace(opened, gc);
    keys_.padConnected(opened);
    const char* name = SDL_GameControllerName(gc);
    log_.info(std::string("SdlInput: game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::controllerRemoved(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
    // Passed on even if no handle was open under this id.
    keys_.padRemoved(id);
}

} // namespace ns
