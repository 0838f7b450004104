/*
 * Collects what the controls ask for during a frame and settles it into one state for the train.
 * The hold calls only fill slots; lateUpdate picks from them, empties them, writes the controller
 * and then refreshes the views. setThrottle and haltBrake skip the slots and reach the controller
 * at once. The turn request is not kept here: it lives in the controller's LeftTurn and RightTurn
 * flags.
 */
#include "train/DriverInput.h"

#include "environment/BGSoundManager.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "train/AccelLiver.h"
#include "train/AccelSlider.h"

#include <algorithm>

namespace ns {

namespace {

// The lit turn button: amber, as a driver's indicator.
constexpr Color kRequestLit{1.f, 0.72f, 0.18f, 1.f};

Slider* hudSlider(const TrainController& c) {
    GameObject* o = c.AccelSlider.get();
    return o ? o->getComponent<Slider>() : nullptr;
}

} // namespace

DriverInput* DriverInput::of(const Engine&) {
    TrainController* c = TrainController::instance.get();
    return c ? c->getComponent<DriverInput>() : nullptr;
}

bool DriverInput::pointerHeld(const Engine& engine) {
    const DriverInput* in = of(engine);
    return in && in->pointerGrab_;
}

TrainController* DriverInput::controller() const {
    return getComponent<TrainController>();
}

int DriverInput::turn() const {
    const TrainController* c = controller();
    if (!c) return 0;
    return c->LeftTurn ? -1 : c->RightTurn ? 1 : 0;
}

void DriverInput::holdThrottle(Source from, float value) {
    const auto i = static_cast<std::size_t>(from);
    // Source::Count converts to kSources, one past the last slot, so it is turned away here.
    if (i >= kSources) return;
    throttleHeld_[i] = true;
    throttleValue_[i] = std::clamp(value, 0.f, 1.f);
}

void DriverInput::holdBrake(Source) {
    brakePosted_ = true;
}

void DriverInput::holdHorn(Source) {
    hornPosted_ = true;
}

void DriverInput::requestTurn(int direction) {
    TrainController* c = controller();
    if (!c) return;
    // Both flags are written each time, so left and right are never set together by this call, and
    // 0 clears both.
    c->LeftTurn = direction < 0;
    c->RightTurn = direction > 0;
}

void DriverInput::setThrottle(float value) {
    throttle_ = std::clamp(value, 0.f, 1.f);
    if (TrainController* c = controller()) {
        // A halt brake that is on stays on here; the next lateUpdate lets it go if the throttle is
        // still above 0.
        c->Accel = throttle_;
        feedViews(*c);
    }
}

void DriverInput::haltBrake() {
    halt_ = true;
    throttle_ = 0.f;
    if (TrainController* c = controller()) {
        writeController(*c);
        feedViews(*c);
    }
}

void DriverInput::start() {
    // The views are fed after this frame's controls have had their say.
    if (TrainController* c = controller()) throttle_ = std::clamp(c->Accel, 0.f, 1.f);
}

void DriverInput::lateUpdate() {
    TrainController* c = controller();
    // The HUD slider is a control too: a value other than the one last shown there was put there by a finger.
    if (c)
        if (Slider* s = hudSlider(*c); s && s->value() != throttle_) {
            // On a slider from 0 to 1 standing at 0.7 while the record holds 0.4, this posts 0.7.
            // An empty range posts 0 instead of dividing by zero.
            const float span = s->maxValue() - s->minValue();
            holdThrottle(Source::HudSlider, span > 0.f ? (s->value() - s->minValue()) / span : 0.f);
        }

    lastSource_ = Source::Count;
    for (std::size_t i = 0; i < kSources; ++i)
        if (throttleHeld_[i]) {
            throttle_ = throttleValue_[i];
            lastSource_ = static_cast<Source>(i);
            break;
        }
    brakeHeld_ = brakePosted_;
    // A held brake cuts the throttle; raising the throttle lets the halt brake go.
    if (brakeHeld_) throttle_ = 0.f;
    // This must follow the brake cut: with 0.6 posted and a brake held, the throttle is already 0
    // here, so the halt brake stays on.
    if (throttle_ > 0.f) halt_ = false;
    const bool hornWas = horn_;
    horn_ = hornPosted_ || hornButton_;
    // The horn sounds while it is held: let go (by every control), it is cut short.
    if (hornWas && !horn_) BGSoundManager::stopEffectIfPlaying(BGSoundManager::kHorn);

    // The slots are emptied even without a controller, so no post outlives its frame. hornButton_
    // is left alone because it lasts from press to release.
    throttleHeld_.fill(false);
    brakePosted_ = hornPosted_ = false;

    if (!c) return;
    writeController(*c);
    feedViews(*c);
}

void DriverInput::writeController(TrainController& c) const {
    c.Accel = throttle_;
    c.Breaking = braking();
    c.soundingHorn = horn_;
}

void DriverInput::feedViews(TrainController& c) {
    AccelLiver::AccelValue = throttle_;
    AccelSlider::Accel = throttle_;
    AccelSlider::Breaking = braking();
    if (Slider* s = hudSlider(c)) s->setValueWithoutNotify(s->minValue() + throttle_ * (s->maxValue() - s->minValue()));
    for (AccelLiver* lever : levers_.of(engine(), c.TrainOnTrack.objectId()))
        lever->showThrottle(throttle_);
    const int request = turn();
    for (std::size_t i = 0; i < TurnButtons.size(); ++i) {
        GameObject* o = TurnButtons[i].get();
        Image* image = o ? o->getComponent<Image>() : nullptr;
        // Indexes 0, 1 and 2 become -1, 0 and 1, the values turn() returns, so the array order
        // matters.
        if (image) image->color = int(i) - 1 == request ? kRequestLit : Color::white();
    }
}

void DriverInput::onDisable() {
    pointerGrab_ = false;
    hornButton_ = false;
}

} // namespace ns
