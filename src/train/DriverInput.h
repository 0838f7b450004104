// The driver's input of a level: one record of throttle, brake, horn and turn request, on "GameManager" next to
// the level controller. Every control the player can use (the HUD slider, the cab levers, the keys, a game
// controller) is a view of it: while a control is held it posts its value for the frame, and once a frame,
// after all updates, the record takes the first held control in Source order and writes the controller's
// Accel, Breaking and soundingHorn. A control that is let go posts nothing, so the record keeps the value it
// left, as a real lever stays where the hand let it go. Then every view is moved to the record: the HUD slider
// (without telling its listeners), the cab throttle lever, AccelLiver::AccelValue and AccelSlider::Accel.
//
// Brakes: a brake that is held (the cab lever, the brake key, the controller's brake) brakes while it is held
// and cuts the throttle; the HUD brake button is the halt brake, which stays on until the throttle is raised.
// Rules of the level (a station stop) write the record through setThrottle and haltBrake, so the next frame
// starts from what they wrote.
//
// While a cab lever holds the pointer (grabbed until the pointer is released) the camera look-around leaves
// the pointer alone: pointerHeld().
#pragma once

#include "platform/core/ChildComponents.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>

namespace ns {

class AccelLiver;
class Engine;
class TrainController;

class DriverInput : public Component {
    NS_COMPONENT(DriverInput)
    NS_REFS(DriverInput, NS_REF(TurnButtons))
public:
    // The declared order: when several controls are held in one frame, the earlier one wins.
    enum class Source { CabLever, HudSlider, Keys, Pad, Count };

    // The HUD turn buttons (left, straight, right): the one standing for the request in force is lit, so the
    // request shows until the junction takes it.
    std::array<Ref<GameObject>, 3> TurnButtons{};

    DriverInput() = default;
    DriverInput(const DriverInput&) = default;

    // The record of the level's controller (nullptr outside a level).
    static DriverInput* of(const Engine& engine);
    // A cab lever holds the pointer of the level now playing.
    static bool pointerHeld(const Engine& engine);

    // ---- the record, as it stands after the last frame ----
    float throttle() const { return throttle_; }
    // A held brake this frame, or the halt brake.
    bool braking() const { return brakeHeld_ || halt_; }
    bool brakeHeld() const { return brakeHeld_; }
    bool haltBrakeOn() const { return halt_; }
    bool horn() const { return horn_; }
    // -1 left, 1 right, 0 no request.
    int turn() const;

    // ---- controls, while held (each call counts for this frame only) ----
    void holdThrottle(Source from, float value);
    void holdBrake(Source from);
    void holdHorn(Source from);
    // The HUD horn button, held from its press to its release.
    void setHornButton(bool held) { hornButton_ = held; }
    // A turn request stays until another replaces it.
    void requestTurn(int direction);
    // A cab lever took or let go of the pointer.
    void grabPointer(bool held) { pointerGrab_ = held; }
    // The cab throttle lever was taken: the halt brake lets go, as it did when the lever took over.
    void releaseHaltBrake() { halt_ = false; }

    // ---- rules of the level, at once ----
    void setThrottle(float value);
    // The halt brake: throttle 0, brakes on until the throttle is raised.
    void haltBrake();

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

    // Which control won the last frame (Source::Count: none was held).
    Source lastSource() const { return lastSource_; }

private:
    TrainController* controller() const;
    void writeController(TrainController& c) const;
    void feedViews(TrainController& c);

    float throttle_ = 0.f;
    bool brakeHeld_ = false;
    bool halt_ = false;
    bool horn_ = false;
    bool hornButton_ = false;
    bool pointerGrab_ = false;
    Source lastSource_ = Source::Count;
    static constexpr std::size_t kSources = static_cast<std::size_t>(Source::Count);
    std::array<bool, kSources> throttleHeld_{};
    std::array<float, kSources> throttleValue_{};
    bool brakePosted_ = false;
    bool hornPosted_ = false;
    ChildComponents<AccelLiver> levers_; // the cab levers of the train on the track
};

} // namespace ns
