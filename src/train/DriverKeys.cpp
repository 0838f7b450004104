/*
 * Turns keyboard and game controller state into driving actions through one binding table. Each
 * update first folds the sticks and triggers into per-action flags, then handles pause, then posts
 * throttle, brake and horn to the DriverInput record, which settles them in its lateUpdate.
 * Camera, doors and turns go straight to the TrainController as single presses.
 */
#include "train/DriverKeys.h"

#include "environment/dooropencloseSound.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "train/DriverInput.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ns {

namespace {

// The keys and buttons of a row are alternatives, and one of them is enough. The pad text is
// written by hand and also names the axes that readAxes handles, so a changed binding needs its
// text changed too.
struct Binding {
    DriverKeys::Action action;
    std::vector<Key> keys;
    std::vector<PadButton> buttons;
    const char* pad;  // the controller's part, as the player reads it
    const char* what; // what it does
};

// One table for the game and for the key list the player reads.
const std::vector<Binding>& bindings() {
    using A = DriverKeys::Action;
    using P = PadButton;
    // Built once on the first call and kept, so the references bindingOf hands out stay valid.
    static const std::vector<Binding> table = {
        {A::ThrottleUp, {Key::W, Key::Up}, {P::DpadUp}, "D-pad up, right trigger, left stick up", "throttle up"},
        {A::ThrottleDown,
         {Key::S, Key::Down},
         {P::DpadDown},
         "D-pad down, left trigger, left stick down",
         "throttle down"},
        {A::Brake, {Key::Space}, {P::A}, "A", "brake (hold)"},
        {A::Horn, {Key::H}, {P::X}, "X", "horn (hold)"},
        {A::Camera, {Key::C}, {P::Y}, "Y", "next camera view"},
        {A::Doors, {Key::E}, {P::B}, "B", "open / close the doors"},
        {A::TurnLeft,
         {Key::A, Key::Left},
         {P::LeftShoulder, P::DpadLeft},
         "left shoulder, D-pad left",
         "take the left branch"},
        {A::TurnRight,
         {Key::D, Key::Right},
         {P::RightShoulder, P::DpadRight},
         "right shoulder, D-pad right",
         "take the right branch"},
        {A::TurnStraight, {Key::X}, {P::Back}, "Back", "no turn"},
        {A::Pause, {Key::P}, {P::Start}, "Start", "pause / resume (Escape too)"},
    };
    return table;
}

// The search result is used unchecked, so each action passed in needs a row in the table;
// Action::Count has none.
const Binding& bindingOf(DriverKeys::Action action) {
    const auto& table = bindings();
    return *std::find_if(table.begin(), table.end(), [action](const Binding& b) { return b.action == action; });
}

// A stick or trigger this far from rest counts as a press.
constexpr float kAxisPress = 0.5f;

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

} // namespace

std::string DriverKeys::keyTable() {
    std::string out;
    for (const Binding& b : bindings()) {
        std::string keys;
        for (Key k : b.keys)
            keys += (keys.empty() ? "" : " / ") + std::string(keyName(k));
        out += keys + ": " + b.what + "\n";
    }
    return out;
}

std::string DriverKeys::padTable() {
    std::string out;
    for (const Binding& b : bindings())
        out += std::string(b.pad) + ": " + b.what + "\n";
    return out;
}

// Call it once a frame, before held or pressed: a second call would copy the new state over last
// frame's and lose the moment of the press.
void DriverKeys::readAxes(const KeyInput& keys) {
    axisWasHeld_ = axisHeld_;
    axisHeld_.fill(false);
    // Two axes feed each throttle action, so the results are or-ed: a stick at -0.8 keeps
    // ThrottleUp held although the right trigger rests at 0.
    auto set = [this](Action a, bool on) { axisHeld_[static_cast<std::size_t>(a)] |= on; };
    // Stick y runs down.
    set(Action::ThrottleUp, keys.padAxis(PadAxis::LeftY) < -kAxisPress);
    set(Action::ThrottleUp, keys.padAxis(PadAxis::RightTrigger) > kAxisPress);
    set(Action::ThrottleDown, keys.padAxis(PadAxis::LeftY) > kAxisPress);
    set(Action::ThrottleDown, keys.padAxis(PadAxis::LeftTrigger) > kAxisPress);
}

bool DriverKeys::held(const KeyInput& keys, Action action) const {
    const Binding& b = bindingOf(action);
    return axisHeld_[static_cast<std::size_t>(action)] ||
           std::any_of(b.keys.begin(), b.keys.end(), [&keys](Key k) { return keys.key(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(), [&keys](PadButton p) { return keys.padButton(p); });
}

// An axis has no press event of its own, so its press is the change between two frames: a trigger
// going from 0.4 to 0.7 counts, from 0.7 to 0.9 does not.
bool DriverKeys::pressed(const KeyInput& keys, Action action) const {
    const Binding& b = bindingOf(action);
    const auto i = static_cast<std::size_t>(action);
    return (axisHeld_[i] && !axisWasHeld_[i]) ||
           std::any_of(b.keys.begin(), b.keys.end(), [&keys](Key k) { return keys.keyDown(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(), [&keys](PadButton p) { return keys.padButtonDown(p); });
}

// Kept apart from heldOnKeys so that update can post each device under its own Source. Sticks and
// triggers count as pad.
bool DriverKeys::heldOnPad(const KeyInput& keys, Action action) const {
    const Binding& b = bindingOf(action);
    return axisHeld_[static_cast<std::size_t>(action)] ||
           std::any_of(b.buttons.begin(), b.buttons.end(), [&keys](PadButton p) { return keys.padButton(p); });
}

bool DriverKeys::heldOnKeys(const KeyInput& keys, Action action) const {
    const Binding& b = bindingOf(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&keys](Key k) { return keys.key(k); });
}

void DriverKeys::update() {
    const KeyInput* keys = engine().system<KeyInput>();
    TrainController* c = TrainController::instance.get();
    if (!keys || !c) return;
    readAxes(*keys);
    DriverInput* record = c->getComponent<DriverInput>();

    // In any state other than Active or Paused the pause key does nothing. A pause or resume ends
    // the update, so the other actions wait for the next frame.
    if (pressed(*keys, Action::Pause) && (c->State == Gamestate::Active || c->State == Gamestate::Paused)) {
        c->PauseGame(c->State == Gamestate::Active);
        showHeld(nullptr);
        return;
    }
    // The pause screen covers every control.
    if (c->State == Gamestate::Paused) {
        releaseHeld(c);
        showHeld(nullptr);
        return;
    }
    showHeld(keys);

    // The driving keys act whenever the HUD is up (not during a stop's camera shot), in every view.
    const bool hud = shown(c->HUD);
    if (record && hud) {
        // At a rate of 0.5 a frame of 0.02 seconds gives a step of 0.01, so the full travel takes
        // two seconds.
        const float step = sliderRate * engine().time().unscaledDeltaTime();
        auto throttle = [&](bool (DriverKeys::*heldOn)(const KeyInput&, Action) const, DriverInput::Source from) {
            // Up and down held together cancel to 0; nothing is posted and the throttle stays
            // where it is.
            const int direction =
                int((this->*heldOn)(*keys, Action::ThrottleUp)) - int((this->*heldOn)(*keys, Action::ThrottleDown));
            // Posting does not change throttle() until lateUpdate, so keys and pad both step from
            // the same value and holding both is no faster. holdThrottle clamps a step past either
            // end.
            if (direction != 0) record->holdThrottle(from, record->throttle() + float(direction) * step);
            if ((this->*heldOn)(*keys, Action::Brake)) record->holdBrake(from);
        };
        throttle(&DriverKeys::heldOnKeys, DriverInput::Source::Keys);
        throttle(&DriverKeys::heldOnPad, DriverInput::Source::Pad);
    }

    // Called every frame, also without the HUD, so that a HUD that disappears under a held key
    // ends the horn.
    horn(*c, hud && held(*keys, Action::Horn));
    if (pressed(*keys, Action::Camera) && shown(c->CamButton)) c->UpdateCamIndex();
    if (pressed(*keys, Action::Doors) && shown(c->DoorButton)) {
        c->DoorButtonAction();
        // The doors sound as they do from the button.
        if (GameObject* button = c->DoorButton.get())
            if (auto* sound = button->getComponent<dooropencloseSound>()) sound->onPointerClick({});
    }
    if (hud) {
        if (pressed(*keys, Action::TurnLeft)) c->turnLeft(true);
        // The argument picks the side: false asks for the right branch.
        if (pressed(*keys, Action::TurnRight)) c->turnLeft(false);
        if (pressed(*keys, Action::TurnStraight)) c->resetTurns();
    }
}

// Buttons is indexed by the Action value, so its entries must follow the order of that enum. A
// null argument draws them all released.
void DriverKeys::showHeld(const KeyInput* keys) {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        GameObject* o = Buttons[i].get();
        Image* image = o ? o->getComponent<Image>() : nullptr;
        if (image) image->shownPressed = keys && held(*keys, static_cast<Action>(i));
    }
}

// HornSound runs only on the frame the hold begins. With a record, the hold is posted anew each
// frame and ends when the posts stop; without one, HornAction is told of each change. hornHeld_ is
// updated last because both tests need the previous state.
void DriverKeys::horn(TrainController& c, bool hold) {
    if (hold && !hornHeld_) c.HornSound();
    if (hold)
        if (DriverInput* record = c.getComponent<DriverInput>()) record->holdHorn(DriverInput::Source::Keys);
    if (hold != hornHeld_ && !c.getComponent<DriverInput>()) c.HornAction(hold);
    hornHeld_ = hold;
}

// With a record this posts nothing, and that absence ends the horn in lateUpdate. Without a
// controller only the flag is cleared.
void DriverKeys::releaseHeld(TrainController* c) {
    if (c) horn(*c, false);
    hornHeld_ = false;
}

// No update follows while disabled, so a held horn and the buttons drawn pressed must be let go
// here.
void DriverKeys::onDisable() {
    releaseHeld(TrainController::instance.get());
    showHeld(nullptr);
}

} // namespace ns
