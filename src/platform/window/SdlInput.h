// Turns SDL's input events into the game's input systems: the mouse and touch fingers into PointerInput
// (pixels from the bottom-left corner of the drawable area), keys and game controllers into KeyInput. The
// window loop hands it every event it does not handle itself, before engine.frame().
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

namespace ns {

class Engine;
class KeyInput;
class Log;
class PointerInput;

class SdlInput {
public:
    // The engine must hold a PointerInput and a KeyInput (std::logic_error otherwise). Starts SDL's game
    // controller subsystem (controllers are opened as they are plugged in); without it only keys work.
    explicit SdlInput(Engine& engine);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& event);
    // Window size in SDL's window coordinates and the drawable size in pixels (they differ on high-DPI
    // screens). Until it is called both are the default screen, 1280 x 800.
    void setWindowSize(int w, int h, int drawableW, int drawableH);

    bool controllersAvailable() const { return controllerSubsystem_; }
    std::size_t openControllers() const { return controllers_.size(); }

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        bool operator<(const Finger& o) const { return device != o.device ? device < o.device : finger < o.finger; }
    };

    float pixelX(float windowX) const;
    float pixelY(float windowY) const;
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void finger(const SDL_TouchFingerEvent& e);
    int freeTouchId() const;
    void key(const SDL_KeyboardEvent& e, bool down);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);

    Log& log_;
    PointerInput& pointer_;
    KeyInput& keys_;
    int windowW_ = 1280, windowH_ = 800, drawableW_ = 1280, drawableH_ = 800;
    // The mouse's left button holds touch 0 (a finger may hold it instead on a touch screen).
    bool mouseHoldsTouch0_ = false;
    std::map<Finger, int> fingers_;
    bool controllerSubsystem_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace ns
