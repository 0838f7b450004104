// The in-level HUD of a level scene. The level builder calls LevelHudBuilder::build(engine, controller) while
// it builds the scene, after it has made "GameManager" with its TrainController: it makes the "HUDCanvas"
// canvas (laid out for 1280 x 800, scaled to any screen) with every HUD object the controller names, assigns
// them to the controller's fields and wires each control to the controller's operation, so a pointer played
// through PointerInput and the EventSystem drives the level exactly as a player's finger does.
//
// Layout: speed and limit top-left, XP and countdown top-right, camera / light / pause along the top edge,
// throttle slider bottom-left, turn buttons bottom centre, horn, brake and door bottom-right; the tutorial
// prompts near the control they teach; the pause screen and the save panel over everything.
//
// The controls reach the controller by named messages to "GameManager" (by handle), so a control whose
// controller is gone does nothing. Sprite names are plain strings the renderer maps to pictures.
#pragma once

#include <array>

namespace ns {

class Button;
class Canvas;
class Engine;
class GameObject;
class HornButton;
class Slider;
class SpeedometerUI;
class TurnSlider;
class TrainController;

class LevelHudBuilder {
public:
    // The HUD's objects, for the level builder, the autopilot and tests. The controller's fields hold the
    // same objects by handle.
    struct Result {
        Canvas* canvas = nullptr;
        GameObject* hud = nullptr;
        GameObject* controls = nullptr; // UIControlles
        Slider* accelSlider = nullptr;
        Button* brakeButton = nullptr;
        HornButton* hornButton = nullptr;
        Button* doorButton = nullptr;
        Button* camButton = nullptr;
        Button* lightButton = nullptr;
        Button* pauseButton = nullptr;
        Button* turnLeftButton = nullptr;
        Button* turnStraightButton = nullptr;
        Button* turnRightButton = nullptr;
        TurnSlider* turnSlider = nullptr;
        SpeedometerUI* speedometer = nullptr;
        GameObject* pausePanel = nullptr;
        Button* resumeButton = nullptr;
        Button* replayButton = nullptr;
        Button* restartButton = nullptr;
        Button* exitButton = nullptr;
        Button* soundButton = nullptr; // the mute toggle on the pause screen
        GameObject* savePanel = nullptr;
        Button* savePointButton = nullptr;
        // Close buttons of the prompts that have one, by prompt.
        Button* brakeHelpClose = nullptr;
        Button* turnHelpClose = nullptr;
        Button* hornXPClose = nullptr;
        Button* signalHelpClose = nullptr;
        Button* swipeHelpClose = nullptr;
        Button* cameraHelpClose = nullptr;
    };

    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 800.f;
    // Over the world views and the other screen-space canvases of a level.
    static constexpr int kSortingOrder = 10;

    // The camera-button pictures, one per view (index = CamView): the button shows the view the next tap
    // selects.
    static const std::array<const char*, 5> kCamSprites;
    // The door-button pictures: 0 open, 1 close.
    static const std::array<const char*, 2> kDoorSprites;

    static Result build(Engine& engine, TrainController& controller);
};

} // namespace ns
