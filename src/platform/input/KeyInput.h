// The keyboard and game controller state of the current frame, fed by the app (from window events) or by a
// test before engine.frame(). Like PointerInput, "down" and "up" hold for the frame in which they were fed
// and are cleared at the end of the frame (lateUpdate); a held key or button stays held until it is released.
// Controllers are told apart by an id of the feeder's choosing (SDL's joystick instance id); the readers that
// take no id answer for every connected controller at once, which is what a single player wants.
#pragma once

#include "platform/core/System.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ns {

// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Insert, Delete, Home, End, PageUp, PageDown,
    Minus, Equals, Comma, Period, Slash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// The buttons and axes of a standard game controller, by position (A is the bottom face button).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks run from -1 to 1 (x to the right, y DOWN as the hardware reports it), triggers from 0 to 1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The key's name as the player reads it ("W", "Space", "F11"); "Unknown" for Key::Unknown.
std::string_view keyName(Key key);

class KeyInput : public System {
public:
    // Feeding. A repeated press of a held key changes nothing; a release of a key that is not held neither.
    // Key::Count, Key::Unknown and out-of-range buttons or axes throw std::invalid_argument naming them.
    void pressKey(Key key);
    void releaseKey(Key key);
    // Lets go of every held key and button, with an "up" edge for each (the window lost the focus).
    void releaseAll();

    void padConnected(int padId);
    // Its held buttons end with an "up" edge; its axes stop counting.
    void padRemoved(int padId);
    // Buttons and axes of a pad that was never announced connect it.
    void pressPadButton(int padId, PadButton button);
    void releasePadButton(int padId, PadButton button);
    // Clamped to the axis' range.
    void setPadAxis(int padId, PadAxis axis, float value);

    // Reading.
    bool key(Key key) const;
    bool keyDown(Key key) const;
    bool keyUp(Key key) const;
    bool anyKey() const;

    // Connected pads (one removed this frame no longer counts).
    std::size_t padCount() const;
    bool hasPad(int padId) const;
    // Held on any pad / pressed this frame on any pad / released this frame on any pad.
    bool padButton(PadButton button) const;
    bool padButtonDown(PadButton button) const;
    bool padButtonUp(PadButton button) const;
    // The value furthest from rest over every pad (0 without a pad).
    float padAxis(PadAxis axis) const;

    void lateUpdate() override { endFrame(); }
    // Clears this frame's edges; removed pads go once their releases were seen.
    void endFrame();

private:
    struct Edge {
        bool held = false, down = false, up = false;
    };
    struct Pad {
        int id = 0;
        bool removed = false;
        std::array<Edge, static_cast<std::size_t>(PadButton::Count)> buttons{};
        std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    };

    static std::size_t keyIndex(Key key, const char* where);
    static std::size_t buttonIndex(PadButton button, const char* where);
    Pad& pad(int padId);
    const Pad* livePad(int padId) const;
    static void press(Edge& e);
    static void release(Edge& e);

    std::array<Edge, static_cast<std::size_t>(Key::Count)> keys_{};
    std::vector<Pad> pads_;
};

} // namespace ns
