// The driving controls on a keyboard and a game controller, on "GameManager" next to the level controller.
// Each key does what the control it stands for does, and only while a player could reach that control: the
// throttle keys move the HUD slider as a dragging finger would (or, in the driver view after a stop, take
// hold of the cab throttle lever and push or pull it; the grip stays until the brake or a pointer drops it), the brake
// key taps the HUD brake (or holds the cab brake), the other keys press the horn, camera, door, turn and pause buttons.
// Escape stays the back key, which the controller already answers with the pause screen. While the game is paused only
// the pause key works.
#pragma once

#include "platform/core/Component.h"

#include <array>
#include <string>

namespace ns {

class KeyInput;
class TrainController;

class DriverKeys : public Component {
    NS_COMPONENT(DriverKeys)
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

    // Throttle travel per second of real time while a throttle key is held on the HUD slider (real time,
    // because a finger drags the slider at its own pace even while a prompt stands the game still).
    float sliderRate = 0.5f;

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
    void throttle(TrainController& c, int direction, bool onSlider);
    void releaseCabLever(TrainController& c);
    void cabBrake(TrainController& c, bool hold);
    void horn(TrainController& c, bool hold);
    void releaseHeld(TrainController* c);
    void readAxes(const KeyInput& keys);

    bool hornHeld_ = false;
    bool cabDrag_ = false;
    bool regrabAfterRelease_ = false;
    bool cabBrake_ = false;
    // Controller sticks and triggers as buttons: this frame's and last frame's state per action.
    std::array<bool, static_cast<std::size_t>(Action::Count)> axisHeld_{};
    std::array<bool, static_cast<std::size_t>(Action::Count)> axisWasHeld_{};
};

} // namespace ns
