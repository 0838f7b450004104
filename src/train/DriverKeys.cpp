#include "train/DriverKeys.h"

#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ns {

namespace {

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
    static const std::vector<Binding> table = {
        {A::ThrottleUp, {Key::W, Key::Up}, {P::DpadUp}, "D-pad up, right trigger, left stick up", "throttle up"},
        {A::ThrottleDown,
         {Key::S, Key::Down},
         {P::DpadDown},
         "D-pad down, left trigger, left stick down",
         "throttle down"},
        {A::Brake, {Key::Space}, {P::A}, "A", "brake"},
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

const Binding& bindingOf(DriverKeys::Action action) {
    const auto& table = bindings();
    return *std::find_if(table.begin(), table.end(), [action](const Binding& b) { return b.action == action; });
}

// A stick or trigger this far from rest counts as a press.
constexpr float kAxisPress = 0.5f;
// Finger travel the cab lever reads while a key holds it: past its dead band, as a finger held above or
// below the grab point.
constexpr float kCabPush = 0.03f;

bool shown(const Engine& engine, ObjectId id) {
    const GameObject* o = engine.resolve(id);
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

void DriverKeys::readAxes(const KeyInput& keys) {
    axisWasHeld_ = axisHeld_;
    axisHeld_.fill(false);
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

bool DriverKeys::pressed(const KeyInput& keys, Action action) const {
    const Binding& b = bindingOf(action);
    const auto i = static_cast<std::size_t>(action);
    return (axisHeld_[i] && !axisWasHeld_[i]) ||
           std::any_of(b.keys.begin(), b.keys.end(), [&keys](Key k) { return keys.keyDown(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(), [&keys](PadButton p) { return keys.padButtonDown(p); });
}

void DriverKeys::update() {
    const KeyInput* keys = engine().system<KeyInput>();
    TrainController* c = TrainController::instance.get();
    if (!keys || !c) return;
    readAxes(*keys);

    if (pressed(*keys, Action::Pause) && (c->State == Gamestate::Active || c->State == Gamestate::Paused)) {
        c->PauseGame(c->State == Gamestate::Active);
        return;
    }
    // The pause screen covers every control.
    if (c->State == Gamestate::Paused) {
        releaseHeld(c);
        return;
    }

    const bool onSlider = shown(engine(), c->UIControlles);
    const bool hud = shown(engine(), c->HUD);

    const int direction = int(held(*keys, Action::ThrottleUp)) - int(held(*keys, Action::ThrottleDown));
    throttle(*c, direction, onSlider);

    if (onSlider) {
        if (cabBrake_) cabBrake(*c, false);
        if (pressed(*keys, Action::Brake)) c->HaltBreak();
    } else {
        cabBrake(*c, held(*keys, Action::Brake));
    }

    horn(*c, hud && held(*keys, Action::Horn));
    if (pressed(*keys, Action::Camera) && shown(engine(), c->CamButton)) c->UpdateCamIndex();
    if (pressed(*keys, Action::Doors) && shown(engine(), c->DoorButton)) c->DoorButtonAction();
    if (hud) {
        if (pressed(*keys, Action::TurnLeft)) c->turnLeft(true);
        if (pressed(*keys, Action::TurnRight)) c->turnLeft(false);
        if (pressed(*keys, Action::TurnStraight)) c->resetTurns();
    }
}

void DriverKeys::throttle(TrainController& c, int direction, bool onSlider) {
    GameObject* train = engine().resolve(c.TrainOnTrack);
    AccelLiver* lever = train ? train->getComponentInChildren<AccelLiver>() : nullptr;
    if (cabDrag_ && (onSlider || !lever || !lever->dragging)) {
        // Back on the HUD, or the lever was dropped (the brake, a pointer let go): the grip ends. A key still
        // held must be pressed again to take the lever once more, as a finger would.
        if (lever && lever->dragging) {
            lever->dragging = false;
            lever->direction = 0.f;
        }
        cabDrag_ = false;
        regrabAfterRelease_ = direction != 0;
    }
    if (direction == 0) regrabAfterRelease_ = false;

    if (onSlider) {
        if (direction == 0) return;
        GameObject* o = engine().resolve(c.AccelSlider);
        Slider* slider = o ? o->getComponent<Slider>() : nullptr;
        if (!slider) return;
        const float span = slider->maxValue() - slider->minValue();
        slider->setValue(slider->value() + float(direction) * sliderRate * span * engine().time().unscaledDeltaTime());
        return;
    }
    if (!lever || !AccelLiver::enabled) return;
    if (!cabDrag_) {
        if (direction == 0 || regrabAfterRelease_) return;
        // Taking hold of the lever: only while the cab is on screen, as for a finger.
        const Camera* cam = lever->camera();
        if (!cam || !cam->isActiveAndEnabled()) return;
        lever->dragging = true;
        lever->firstPos = lever->curPos = 0.f;
        c.Breaking = false;
        cabDrag_ = true;
    }
    // The grip stays after the key is let go, as a finger resting on the grab point: the controller reads the
    // hidden HUD slider whenever no one holds the lever.
    lever->direction = float(direction) * kCabPush;
}

void DriverKeys::releaseCabLever(TrainController& c) {
    GameObject* train = engine().resolve(c.TrainOnTrack);
    AccelLiver* lever = train ? train->getComponentInChildren<AccelLiver>() : nullptr;
    if (cabDrag_ && lever && lever->dragging) {
        lever->dragging = false;
        lever->direction = 0.f;
    }
    cabDrag_ = false;
}

void DriverKeys::cabBrake(TrainController& c, bool hold) {
    if (hold == cabBrake_) return;
    GameObject* train = engine().resolve(c.TrainOnTrack);
    Break3D* brake = train ? train->getComponentInChildren<Break3D>() : nullptr;
    if (hold) {
        // As a finger on the brake lever: it has to be in sight to be pulled.
        const Camera* cam = brake ? brake->camera() : nullptr;
        if (!cam || !cam->isActiveAndEnabled()) return;
        if (c.Scon && c.Scon->CanShowHelp) c.Scon->BreakHelper3D(false);
        if (brake->Anim) brake->Anim->setBool("Breaking", true);
        c.Accel = 0.f;
        c.Breaking = true;
    } else {
        c.Breaking = false;
        if (brake && brake->Anim) brake->Anim->setBool("Breaking", false);
    }
    cabBrake_ = hold;
}

void DriverKeys::horn(TrainController& c, bool hold) {
    if (hold == hornHeld_) return;
    if (hold) c.HornSound();
    c.HornAction(hold);
    hornHeld_ = hold;
}

void DriverKeys::releaseHeld(TrainController* c) {
    if (c) {
        releaseCabLever(*c);
        cabBrake(*c, false);
        horn(*c, false);
    }
    hornHeld_ = cabDrag_ = cabBrake_ = false;
}

void DriverKeys::onDisable() {
    releaseHeld(TrainController::instance.get());
}

} // namespace ns
