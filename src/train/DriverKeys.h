// The driving controls on a keyboard and a game controller, on "GameManager" next to the level controller.
// They are views of the driver's input record (DriverInput), in every camera view, while the HUD is up: the
// throttle keys move the record's throttle at sliderRate while held, the brake key brakes while held (as the
// cab brake does; the HUD brake button stays the halt brake), the horn sounds while its key is held. The other
// keys press the camera, door, turn and pause buttons. A held key draws its HUD button pressed (Buttons).
// Escape stays the back key, which the controller already answers with the pause screen. While the game is
// paused only the pause key works.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>

namespace ns {

class KeyInput;
class TrainController;

class DriverKeys : public Component {
    NS_COMPONENT(DriverKeys)
    NS_REFS(DriverKeys, NS_REF(Buttons))
public:
    enum class Action {
        ThrottleUp,
        ThrottleDown,
        Brake,
        Horn,
        Camera,
        Doors,
        TurnLeft,
        TurnRight,
        TurnStraight,
        Pause,
        Count
    };

    // Throttle travel per second of real time while a throttle key is held (real time, because a hand moves a
    // control at its own pace even while a prompt stands the game still).
    float sliderRate = 0.5f;
    // The HUD button each action stands for, drawn pressed while its key is held (none: nothing drawn).
    std::array<Ref<GameObject>, static_cast<std::size_t>(Action::Count)> Buttons{};

    DriverKeys() = default;
    DriverKeys(const DriverKeys&) = default;

    void update() override;
    void onDisable() override;

    // Held / pressed this frame, on any of the action's keys, controller buttons or axes.
    bool held(const KeyInput& keys, Action action) const;
    bool pressed(const KeyInput& keys, Action action) const;

    // The bindings as the player reads them, one "keys: what" line per action (README and pause screen).
    static std::string keyTable();
    // The same for a game controller.
    static std::string padTable();

private:
    bool heldOnKeys(const KeyInput& keys, Action action) const;
    bool heldOnPad(const KeyInput& keys, Action action) const;
    void showHeld(const KeyInput* keys);
    void horn(TrainController& c, bool hold);
    void releaseHeld(TrainController* c);
    void readAxes(const KeyInput& keys);

    bool hornHeld_ = false;
    // Controller sticks and triggers as buttons: this frame's and last frame's state per action.
    std::array<bool, static_cast<std::size_t>(Action::Count)> axisHeld_{};
    std::array<bool, static_cast<std::size_t>(Action::Count)> axisWasHeld_{};
};

} // namespace ns
