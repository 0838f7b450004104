/*
 * Turns press, release and axis events into per-frame answers for the keyboard and the pads. Key
 * and button events are checked, then go through press or release, which set the held, down and up
 * flags that the readers return. Pads live in pads_, at most one entry per id, created by the
 * first connect, button or axis event that names them. A removed pad stays in the list, marked,
 * until endFrame drops it and clears the edges, so a frame's events must be fed and read before
 * that call.
 */
#include "platform/input/KeyInput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum. The assertion below
// catches a missing or extra name, but not two swapped ones.
constexpr std::string_view kKeyNames[] = {
    "Unknown", "A",          "B",           "C",         "D",          "E",        "F",         "G",      "H",
    "I",       "J",          "K",           "L",         "M",          "N",        "O",         "P",      "Q",
    "R",       "S",          "T",           "U",         "V",          "W",        "X",         "Y",      "Z",
    "0",       "1",          "2",           "3",         "4",          "5",        "6",         "7",      "8",
    "9",       "Up",         "Down",        "Left",      "Right",      "Space",    "Enter",     "Escape", "Backspace",
    "Tab",     "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "Insert", "Delete",
    "Home",    "End",        "Page Up",     "Page Down", "-",          "=",        ",",         ".",      "/",
    "F1",      "F2",         "F3",          "F4",        "F5",         "F6",       "F7",        "F8",     "F9",
    "F10",     "F11",        "F12"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count), "one name per key");

bool isTrigger(PadAxis axis) {
    return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
}

} // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : std::string_view("Unknown");
}

std::size_t KeyInput::keyIndex(Key key, const char* where) {
    const auto i = static_cast<std::size_t>(key);
    // Rejecting Unknown keeps slot 0 of keys_ unpressed, so anyKey can scan the whole array.
    if (key == Key::Unknown || i >= static_cast<std::size_t>(Key::Count))
        throw std::invalid_argument(std::string("KeyInput::") + where + ": key " + std::to_string(i) + " is not a key");
    return i;
}

std::size_t KeyInput::buttonIndex(PadButton button, const char* where) {
    const auto i = static_cast<std::size_t>(button);
    if (i >= static_cast<std::size_t>(PadButton::Count))
        throw std::invalid_argument(std::string("KeyInput::") + where + ": pad button " + std::to_string(i) +
                                    " is not a button");
    return i;
}

void KeyInput::press(Edge& e) {
    // Repeated presses of a held key must not raise a second down edge.
    if (e.held) return;
    e.held = e.down = true;
}

void KeyInput::release(Edge& e) {
    if (!e.held) return;
    e.held = false;
    // down is left as it is: a tap pressed and released within one frame reads held false, down
    // true, up true, so it is not lost.
    e.up = true;
}

void KeyInput::pressKey(Key key) {
    press(keys_[keyIndex(key, "pressKey")]);
}
void KeyInput::releaseKey(Key key) {
    release(keys_[keyIndex(key, "releaseKey")]);
}

void KeyInput::releaseAll() {
    for (Edge& e : keys_)
        release(e);
    for (Pad& p : pads_)
        for (Edge& e : p.buttons)
            release(e);
}

KeyInput::Pad& KeyInput::pad(int padId) {
    for (Pad& p : pads_)
        if (p.id == padId && !p.removed) return p;
    // A pad unplugged and plugged back in one frame: the new one replaces the removed one.
    std::erase_if(pads_, [padId](const Pad& p) { return p.id == padId; });
    // Starts with no button held and its axes at 0. The returned reference is good only until
    // pads_ next grows or shrinks.
    pads_.push_back(Pad{padId, false, {}, {}});
    return pads_.back();
}

const KeyInput::Pad* KeyInput::livePad(int padId) const {
    for (const Pad& p : pads_)
        if (p.id == padId && !p.removed) return &p;
    return nullptr;
}

void KeyInput::padConnected(int padId) {
    pad(padId);
}

void KeyInput::padRemoved(int padId) {
    for (Pad& p : pads_) {
        if (p.id != padId || p.removed) continue;
        for (Edge& e : p.buttons)
            release(e);
        p.axes.fill(0.f);
        // Marked instead of erased, so that padButtonUp can still see the releases made above.
        p.removed = true;
    }
}

void KeyInput::pressPadButton(int padId, PadButton button) {
    press(pad(padId).buttons[buttonIndex(button, "pressPadButton")]);
}

void KeyInput::releasePadButton(int padId, PadButton button) {
    release(pad(padId).buttons[buttonIndex(button, "releasePadButton")]);
}

void KeyInput::setPadAxis(int padId, PadAxis axis, float value) {
    const auto i = static_cast<std::size_t>(axis);
    if (i >= static_cast<std::size_t>(PadAxis::Count))
        throw std::invalid_argument("KeyInput::setPadAxis: axis " + std::to_string(i) + " is not an axis");
    // NaN compares false with both limits, so std::clamp would not contain it; infinities do end
    // up at a limit. Checking before pad() keeps a bad value from connecting a pad.
    if (std::isnan(value))
        throw std::invalid_argument("KeyInput::setPadAxis: axis " + std::to_string(i) + " of pad " +
                                    std::to_string(padId) + " is not a number");
    // An input of -0.3 stays -0.3 for a stick but becomes 0 for a trigger.
    pad(padId).axes[i] = std::clamp(value, isTrigger(axis) ? 0.f : -1.f, 1.f);
}

bool KeyInput::key(Key key) const {
    return keys_[keyIndex(key, "key")].held;
}
bool KeyInput::keyDown(Key key) const {
    return keys_[keyIndex(key, "keyDown")].down;
}
bool KeyInput::keyUp(Key key) const {
    return keys_[keyIndex(key, "keyUp")].up;
}

bool KeyInput::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.held; });
}

std::size_t KeyInput::padCount() const {
    return static_cast<std::size_t>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.removed; }));
}

bool KeyInput::hasPad(int padId) const {
    return livePad(padId) != nullptr;
}

bool KeyInput::padButton(PadButton button) const {
    const std::size_t i = buttonIndex(button, "padButton");
    // Removed pads need no filter here, because padRemoved has already let go of their buttons.
    return std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.buttons[i].held; });
}

bool KeyInput::padButtonDown(PadButton button) const {
    const std::size_t i = buttonIndex(button, "padButtonDown");
    return std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.buttons[i].down; });
}

bool KeyInput::padButtonUp(PadButton button) const {
    const std::size_t i = buttonIndex(button, "padButtonUp");
    return std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.buttons[i].up; });
}

float KeyInput::padAxis(PadAxis axis) const {
    const auto i = static_cast<std::size_t>(axis);
    if (i >= static_cast<std::size_t>(PadAxis::Count))
        throw std::invalid_argument("KeyInput::padAxis: axis " + std::to_string(i) + " is not an axis");
    float best = 0.f;
    // Compares by size but keeps the sign: 0.2 and -0.7 give -0.7. On a tie, such as 0.5 and -0.5,
    // the pad earlier in the list wins.
    for (const Pad& p : pads_)
        if (!p.removed && std::abs(p.axes[i]) > std::abs(best)) best = p.axes[i];
    return best;
}

void KeyInput::endFrame() {
    // held is kept, so a key still down in the next frame reads true from key but false from
    // keyDown.
    for (Edge& e : keys_)
        e.down = e.up = false;
    std::erase_if(pads_, [](const Pad& p) { return p.removed; });
    for (Pad& p : pads_)
        for (Edge& e : p.buttons)
            e.down = e.up = false;
}

} // namespace ns
