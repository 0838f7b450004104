#include "scenes/hud/LevelHudBuilder.h"

#include "cameras/CheckMouseOverUI.h"
#include "environment/ButtonSound.h"
#include "environment/dooropencloseSound.h"
#include "frontend/ButtonKey.h"
#include "level/TrainController.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/MessageTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HornButton.h"
#include "scenes/hud/HudAnchor.h"
#include "scenes/sound/SceneSound.h"
#include "trackside/HelpPop.h"
#include "train/DriverInput.h"
#include "train/DriverKeys.h"
#include "train/SpeedometerUI.h"
#include "train/TurnSlider.h"

#include <string>

namespace ns {

const std::array<const char*, 5> LevelHudBuilder::kCamSprites = {"cam_end", "cam_cabin", "cam_track", "cam_drive",
                                                                 "cam_orbit"};
const std::array<const char*, 2> LevelHudBuilder::kDoorSprites = {"door_open", "door_close"};

namespace {

// Anchor points (and the matching pivots) of the canvas's corners and edges.
constexpr Vec2 kTopLeft{0.f, 1.f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kTopRight{1.f, 1.f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottomLeft{0.f, 0.f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kBottomRight{1.f, 0.f};

constexpr float kMargin = 24.f;
// The HUD dial's needle sweep in degrees, from nought to top speed.
constexpr float kDialSweep = 240.f;
// Dark, mostly opaque panels behind the texts: readable over a bright sky and over the ground alike.
constexpr Color kPanel{0.04f, 0.06f, 0.1f, 0.7f};
constexpr Color kPromptPanel{0.04f, 0.07f, 0.14f, 0.85f};
constexpr Color kDim{0.f, 0.f, 0.f, 0.7f};
constexpr Color kLimitInk{0.1f, 0.1f, 0.1f, 1.f};
// The renderer draws DejaVu Sans Bold for a font name with "Bold" in it.
constexpr const char* kBoldFont = "DejaVuSans-Bold";

class Maker {
public:
    explicit Maker(Engine& engine) : engine_(engine) {}

    // An element anchored at one point of its parent, its pivot on the same point, `pos` away from it.
    GameObject& rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& o = engine_.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors(anchor, anchor);
        rt.pivot = anchor;
        rt.sizeDelta = size;
        rt.setAnchoredPosition(pos);
        if (anchor != kCentre) o.addComponent<HudAnchor>().anchoredPosition = pos;
        return o;
    }

    // A group covering its parent, inset by `inset` on every side.
    GameObject& stretch(const std::string& name, GameObject& parent, float inset = 0.f) {
        GameObject& o = engine_.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors(Vec2::zero(), Vec2::one());
        rt.sizeDelta = {-2.f * inset, -2.f * inset};
        rt.setAnchoredPosition(Vec2::zero());
        return o;
    }

    Image& image(GameObject& o, const std::string& sprite, bool catchesPointer, Color color = Color::white()) {
        auto& img = o.addComponent<Image>();
        img.sprite = sprite;
        img.color = color;
        img.raycastTarget = catchesPointer;
        return img;
    }

    // A rounded panel or button picture whose corners keep their size however the element is stretched.
    Image& sliced(GameObject& o, const std::string& sprite, bool catchesPointer, Color color = Color::white()) {
        Image& img = image(o, sprite, catchesPointer, color);
        img.type = ImageType::Sliced;
        return img;
    }

    // Texts never catch the pointer: a drag that starts on one still turns the camera.
    Text& text(GameObject& o, const std::string& content, int fontSize, TextAnchor alignment,
               Color color = Color::white()) {
        auto& t = o.addComponent<Text>();
        t.text = content;
        t.fontSize = fontSize;
        t.alignment = alignment;
        t.color = color;
        t.raycastTarget = false;
        return t;
    }

    Text& label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& content, int fontSize, TextAnchor alignment, Color color = Color::white()) {
        return text(rect(name, parent, anchor, pos, size), content, fontSize, alignment, color);
    }

    // A button whose click sends `operation` (with `arg`, if any) to `target`. Marked, so a drag that starts
    // on it leaves the camera alone.
    Button& button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& sprite, ObjectId target, const char* operation, MessageArg arg = {},
                   bool clickSound = true) {
        GameObject& o = rect(name, parent, anchor, pos, size);
        image(o, sprite, true);
        auto& b = o.addComponent<Button>();
        wire(b, target, operation, arg);
        if (clickSound) o.addComponent<ButtonSound>();
        o.addComponent<CheckMouseOverUI>();
        return b;
    }

    // A button with a caption, for the panels.
    Button& captioned(const std::string& name, GameObject& parent, Vec2 pos, const std::string& caption,
                      ObjectId target, const char* operation, MessageArg arg = {}) {
        Button& b = button(name, parent, kCentre, pos, {320.f, 72.f}, "panel_button", target, operation, arg);
        b.getComponent<Image>()->type = ImageType::Sliced;
        GameObject& cap = stretch("Text", b.gameObject());
        text(cap, caption, 30, TextAnchor::MiddleCenter);
        return b;
    }

    // The click reaches its target by handle: a target that is gone, or that answers nothing by that
    // name, is a wiring fault worth a log line, not a crash.
    void wire(Button& b, ObjectId target, const char* operation, MessageArg arg) {
        Engine* engine = &engine_;
        const ObjectId self = b.gameObject().id();
        b.onClick.addListener([engine, self, target, operation, arg] {
            GameObject* to = engine->resolve(target);
            if (to && to->sendMessage(Name(operation), arg) > 0) return;
            GameObject* from = engine->resolve(self);
            engine->log().error("HUD button \"" + (from ? from->name() : std::string("?")) + "\": " +
                                (to ? "\"" + to->name() + "\" does not answer" : std::string("no object for")) + " \"" +
                                operation + "\"");
        });
    }

    // A tutorial prompt: a panel with its instruction, hidden until the controller shows it. A modal one
    // catches the pointer (the game stands still behind it); a hint lets the driving go on through it.
    GameObject& prompt(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& instruction, bool modal) {
        GameObject& o = rect(name, parent, anchor, pos, size);
        sliced(o, "help_panel", modal, kPromptPanel);
        GameObject& body = stretch("Text", o, 26.f);
        text(body, instruction, 28, TextAnchor::MiddleCenter);
        o.setActive(false);
        return o;
    }

    // The close button of a prompt that freezes the game: its HelpPop lets time run again.
    Button& modalClose(GameObject& prompt) {
        prompt.addComponent<HelpPop>();
        return button("CloseButton", prompt, kTopRight, {18.f, 18.f}, {56.f, 56.f}, "close_button", prompt.id(),
                      "Close");
    }

    // The close button of a hint: it only hides the hint, so it cannot cut short a freeze shown meanwhile.
    Button& hintClose(GameObject& prompt) {
        GameObject& o = rect("CloseButton", prompt, kTopRight, {18.f, 18.f}, {56.f, 56.f});
        image(o, "close_button", true);
        auto& b = o.addComponent<Button>();
        Engine* engine = &engine_;
        const ObjectId target = prompt.id();
        b.onClick.addListener([engine, target] {
            if (GameObject* p = engine->resolve(target)) p->setActive(false);
        });
        o.addComponent<ButtonSound>();
        return b;
    }

private:
    Engine& engine_;
};

} // namespace

LevelHudBuilder::Result LevelHudBuilder::build(Engine& engine, TrainController& controller) {
    Result r;
    Maker m(engine);
    const ObjectId gm = controller.gameObject().id();

    GameObject& root = engine.createObject("HUDCanvas");
    root.addComponent<RectTransform>();
    auto& canvas = root.addComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {kReferenceWidth, kReferenceHeight};
    // Halfway between width and height: on a wide or a tall screen the controls keep a thumb's size.
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = kSortingOrder;
    r.canvas = &canvas;

    // ---- the HUD proper: shown while driving, hidden by the camera shots ----
    GameObject& hud = m.stretch("HUD", root);
    r.hud = &hud;

    GameObject& speedPanel = m.rect("SpeedPanel", hud, kTopLeft, {kMargin, -kMargin}, {230.f, 112.f});
    m.sliced(speedPanel, "speed_panel", false, kPanel);
    Text& speed =
        m.label("SpeedText", speedPanel, kTopLeft, {12.f, -6.f}, {206.f, 80.f}, "0", 64, TextAnchor::MiddleRight);
    m.label("SpeedLabel", speedPanel, kBottomLeft, {12.f, 4.f}, {200.f, 28.f}, "SPEED", 20, TextAnchor::MiddleLeft);

    GameObject& limitSign = m.rect("SpeedLimitSign", hud, kTopLeft, {kMargin + 246.f, -kMargin}, {112.f, 112.f});
    m.image(limitSign, "limit_sign", false);
    Text& limit = m.text(m.stretch("SpeedLimitText", limitSign, 18.f), "50", 40, TextAnchor::MiddleCenter, kLimitInk);

    GameObject& xpPanel = m.rect("XPPanel", hud, kTopRight, {-kMargin, -kMargin}, {230.f, 64.f});
    m.sliced(xpPanel, "xp_panel", false, kPanel);
    m.label("XPLabel", xpPanel, kTopLeft, {12.f, 0.f}, {60.f, 64.f}, "XP", 26, TextAnchor::MiddleLeft);
    Text& xp = m.label("XPText", xpPanel, kTopRight, {-12.f, 0.f}, {150.f, 64.f}, "0", 40, TextAnchor::MiddleRight);

    GameObject& timerPanel = m.rect("TimerPanel", hud, kTopRight, {-kMargin, -kMargin - 76.f}, {230.f, 64.f});
    m.sliced(timerPanel, "timer_panel", false, kPanel);
    GameObject& clock = m.rect("ClockIcon", timerPanel, kTopLeft, {10.f, -8.f}, {48.f, 48.f});
    m.image(clock, "clock_icon", false);
    Text& timer =
        m.label("TimerText", timerPanel, kTopRight, {-12.f, 0.f}, {150.f, 64.f}, "0:00", 40, TextAnchor::MiddleRight);
    // The numbers a driver glances at are bold.
    for (Text* number : {&speed, &limit, &xp, &timer})
        number->font = kBoldFont;

    // Camera, light and pause along the top edge.
    GameObject& buttons = m.stretch("ButtonsPanel", hud);
    const Vec2 topButton{88.f, 88.f};
    Button& cam =
        m.button("CamButton", buttons, kTop, {-112.f, -kMargin}, topButton, kCamSprites[0], gm, "UpdateCamIndex");
    Button& light =
        m.button("LightButton", buttons, kTop, {0.f, -kMargin}, topButton, "light_button", gm, "LightOffOn");
    Button& pause =
        m.button("PauseButton", buttons, kTop, {112.f, -kMargin}, topButton, "pause_button", gm, "PauseGame", true);
    r.camButton = &cam;
    r.lightButton = &light;
    r.pauseButton = &pause;

    // Turn requests for the next junction, bottom centre, standing on the normal banner's strip so the banner
    // never sits under a finger aimed at them.
    const Vec2 turnButton{96.f, 96.f};
    const float turnRow = AdSdk::kNormalBannerHeight + 8.f;
    r.turnLeftButton =
        &m.button("TurnLeftButton", hud, kBottom, {-116.f, turnRow}, turnButton, "turn_left", gm, "turnLeft", true);
    r.turnStraightButton =
        &m.button("TurnStraightButton", hud, kBottom, {0.f, turnRow}, turnButton, "turn_straight", gm, "resetTurns");
    r.turnRightButton =
        &m.button("TurnRightButton", hud, kBottom, {116.f, turnRow}, turnButton, "turn_right", gm, "turnLeft", false);

    // The turn strip, left of the turn buttons on the left half of the screen, where its touches count; narrow
    // enough to leave the turn buttons and the banner room on a 4:3 screen.
    GameObject& strip = m.rect("TurnSlider", hud, kBottomLeft, {kMargin + 150.f, kMargin}, {230.f, 96.f});
    m.sliced(strip, "turn_strip", true, kPanel);
    GameObject& thumb = m.rect("Thumb", strip, kCentre, {0.f, 0.f}, {72.f, 88.f});
    m.image(thumb, "turn_thumb", false);
    auto& turnSlider = strip.addComponent<TurnSlider>();
    turnSlider.Thumb = &thumb;
    turnSlider.canvas = &canvas;
    r.turnSlider = &turnSlider;

    // ---- the driving controls: throttle bottom-left, brake bottom-right, and the speed dial; the cab's
    // levers and its own dial stand in for the whole group in the driver's view ----
    GameObject& controls = m.stretch("UIControlles", root);
    r.controls = &controls;

    // The speed dial under the speed panel: the needle rests at the lower left and sweeps clockwise.
    GameObject& dial = m.rect("SpeedDial", controls, kTopLeft, {kMargin, -kMargin - 124.f}, {150.f, 150.f});
    m.image(dial, "speed_dial", false);
    GameObject& dialNeedle = m.rect("DialNeedle", dial, kCentre, {0.f, 0.f}, {8.f, 62.f});
    auto* needleRect = dialNeedle.getComponent<RectTransform>();
    needleRect->pivot = {0.5f, 0.f};
    needleRect->setAnchoredPosition(Vec2::zero());
    m.image(dialNeedle, "dial_needle", false);
    dialNeedle.transform().setLocalRotation(Quat::angleAxis(-kDialSweep * 0.5f, -Vec3::forward()));
    auto& speedometer = dialNeedle.addComponent<SpeedometerUI>();
    speedometer.min = 0.f;
    speedometer.max = kDialSweep;
    Text& dialText = m.label("DialText", dial, kBottom, {0.f, 10.f}, {120.f, 36.f}, "0", 26, TextAnchor::MiddleCenter);
    speedometer.SpeedText = &dialText.gameObject();
    r.speedometer = &speedometer;

    // The junction arrows, either side of the view's centre.
    GameObject& leftArrow = m.rect("TurnIndicatorLeft", hud, kCentre, {-220.f, 140.f}, {160.f, 120.f});
    m.image(leftArrow, "arrow_left", false);
    leftArrow.setActive(false);
    GameObject& rightArrow = m.rect("TurnIndicatorRight", hud, kCentre, {220.f, 140.f}, {160.f, 120.f});
    m.image(rightArrow, "arrow_right", false);
    rightArrow.setActive(false);

    // The horn, next to the brake; its own handler holds it while pressed. It makes its own sound.
    GameObject& horn = m.rect("HornButton", hud, kBottomRight, {-kMargin - 160.f, kMargin}, {120.f, 120.f});
    m.image(horn, "horn_button", true);
    horn.addComponent<CheckMouseOverUI>();
    auto& hornButton = horn.addComponent<HornButton>();
    hornButton.Controller = &controller.gameObject();
    r.hornButton = &hornButton;

    // The floating message rises from CanvasRef, a little above the centre.
    GameObject& canvasRef = m.rect("CanvasRef", hud, kCentre, {0.f, 60.f}, {10.f, 10.f});
    GameObject& msg = m.rect("msgText", hud, kCentre, {0.f, 60.f}, {900.f, 80.f});
    m.text(msg, "", 40, TextAnchor::MiddleCenter);
    msg.setActive(false);

    GameObject& sliderObj = m.rect("AccelSlider", controls, kBottomLeft, {kMargin + 20.f, kMargin}, {102.f, 358.f});
    m.sliced(sliderObj, "slider_track", true);
    // Marked on the slider itself, not its handle: the handle is inside it, so the flag holds across both.
    sliderObj.addComponent<CheckMouseOverUI>();
    GameObject& fillArea = m.stretch("Fill Area", sliderObj, 14.f);
    GameObject& fill = m.stretch("Fill", fillArea);
    m.sliced(fill, "slider_fill", false);
    // The handle's centre travels the track's length less its own height, so it never leaves the track.
    GameObject& slideArea = m.stretch("Handle Slide Area", sliderObj);
    slideArea.getComponent<RectTransform>()->sizeDelta = {0.f, -88.f};
    GameObject& handle = m.stretch("Handle", slideArea);
    auto* handleRect = handle.getComponent<RectTransform>();
    handleRect->setAnchors({0.f, 0.f}, {1.f, 0.f});
    handleRect->sizeDelta = {38.f, 88.f};
    handleRect->setAnchoredPosition(Vec2::zero());
    m.image(handle, "slider_handle", true);
    auto& slider = sliderObj.addComponent<Slider>();
    slider.direction = SliderDirection::BottomToTop;
    slider.fillRect = fill.getComponent<RectTransform>();
    slider.handleRect = handleRect;
    slider.updateVisuals();
    r.accelSlider = &slider;

    r.brakeButton = &m.button("BrakeButton", controls, kBottomRight, {-kMargin, kMargin}, {140.f, 140.f},
                              "brake_button", gm, "HaltBreak", {}, false);

    // ---- the door button: shown during stops, while the HUD is hidden for the shot ----
    Button& door = m.button("DoorButton", root, kBottomRight, {-kMargin, kMargin + 170.f}, {140.f, 140.f},
                            kDoorSprites[0], gm, "DoorButtonAction", {}, false);
    door.gameObject().addComponent<dooropencloseSound>();
    door.gameObject().setActive(false);
    r.doorButton = &door;

    // ---- tutorial prompts, near what they teach ----
    GameObject& accelHelp = m.prompt("AccelHelp", root, kBottomLeft, {kMargin + 150.f, kMargin + 120.f}, {440.f, 150.f},
                                     "Slide the throttle up to start the train", false);
    GameObject& swipeHelp =
        m.prompt("SwipeHelp", root, kCentre, {0.f, -40.f}, {520.f, 160.f}, "Swipe the screen to look around", false);
    GameObject& brakeHelp = m.prompt("BrakeHelp", root, kBottomRight, {-kMargin - 150.f, kMargin + 150.f},
                                     {480.f, 170.f}, "Tap the brake to slow the train down", true);
    GameObject& turnHelp = m.prompt("TurnHelp", root, kBottom, {0.f, turnRow + turnButton.y + 12.f}, {560.f, 170.f},
                                    "Choose your way at the next junction with the turn buttons", true);
    GameObject& cameraHelp = m.prompt("CameraHelp", root, kTop, {-112.f, -kMargin - 116.f}, {460.f, 150.f},
                                      "Tap the camera button to change the view", false);
    GameObject& doorHelp1 = m.prompt("DoorHelp1", root, kBottomRight, {-kMargin - 150.f, kMargin + 320.f},
                                     {420.f, 130.f}, "Tap the door button to open the doors", false);
    GameObject& doorHelp2 = m.prompt("DoorHelp2", root, kBottomRight, {-kMargin - 150.f, kMargin + 320.f},
                                     {420.f, 130.f}, "Tap the door button to close the doors", false);
    GameObject& hornHelp = m.prompt("HornXP", root, kBottomRight, {-kMargin - 100.f, kMargin + 150.f}, {520.f, 170.f},
                                    "Hold the horn through the crossing to earn XP", true);
    GameObject& signalHelp = m.prompt("SignalHelpr", root, kCentre, {0.f, 0.f}, {560.f, 180.f},
                                      "Stop at a red signal: running it costs XP", true);
    // The prompts that freeze the game close with HelpPop (time runs again); the hints that no rule takes
    // away close by hand.
    r.brakeHelpClose = &m.modalClose(brakeHelp);
    r.turnHelpClose = &m.modalClose(turnHelp);
    r.hornXPClose = &m.modalClose(hornHelp);
    r.signalHelpClose = &m.modalClose(signalHelp);
    r.swipeHelpClose = &m.hintClose(swipeHelp);
    r.cameraHelpClose = &m.hintClose(cameraHelp);

    // ---- the save panel and the pause screen, over everything ----
    GameObject& savePanel = m.rect("SavePannel", root, kCentre, {0.f, 0.f}, {560.f, 240.f});
    m.sliced(savePanel, "panel", true, kPromptPanel);
    m.label("Text", savePanel, kTop, {0.f, -20.f}, {520.f, 90.f}, "Start again from the last save point", 30,
            TextAnchor::MiddleCenter);
    r.savePointButton =
        &m.captioned("SavePointButton", savePanel, {0.f, -50.f}, "Restart here", gm, "StartFromSavePoint");
    savePanel.setActive(false);
    r.savePanel = &savePanel;

    GameObject& pausePanel = m.stretch("PausePanel", root);
    m.image(pausePanel, "", true, kDim);
    m.label("Title", pausePanel, kCentre, {0.f, 230.f}, {600.f, 90.f}, "Paused", 64, TextAnchor::MiddleCenter).font =
        kBoldFont;
    r.resumeButton = &m.captioned("ResumeButton", pausePanel, {0.f, 110.f}, "Resume", gm, "PauseGame", false);
    r.replayButton = &m.captioned("ReplayButton", pausePanel, {0.f, 20.f}, "Replay", gm, "Replay");
    r.restartButton = &m.captioned("RestartButton", pausePanel, {0.f, -70.f}, "Restart", gm, "RestartLevel");
    r.exitButton = &m.captioned("ExitButton", pausePanel, {0.f, -160.f}, "Exit", gm, "Exit");
    // The pause screen's ways out have keys too, named on their captions.
    for (auto [b, key] : {std::pair{r.replayButton, Key::R}, std::pair{r.restartButton, Key::T},
                          std::pair{r.exitButton, Key::Backspace}}) {
        auto& k = b->gameObject().addComponent<ButtonKey>();
        k.key = key;
        if (auto* caption = b->gameObject().getComponentInChildren<Text>()) caption->text += "  " + k.keyLabel();
    }
    // The sound switch, under the buttons.
    GameObject& sound = m.rect("SoundButton", pausePanel, kCentre, {0.f, -262.f}, {88.f, 88.f});
    Image& soundIcon = m.image(sound, SceneSound::kSoundOnSprite, true);
    r.soundButton = &sound.addComponent<Button>();
    SceneSound::addMuteToggle(sound, soundIcon);
    SceneSound::addClick(sound);
    sound.addComponent<CheckMouseOverUI>();
    // The keyboard and controller bindings either side of the buttons.
    // On cards held to the screen's sides, so they stay clear of the buttons on a narrow screen too.
    GameObject& keysCard = m.rect("KeysCard", pausePanel, {1.f, 0.5f}, {-kMargin, 0.f}, {380.f, 440.f});
    m.sliced(keysCard, "panel", false, kPromptPanel);
    m.text(m.stretch("KeysText", keysCard, 18.f),
           "Keys\n" + DriverKeys::keyTable() + "R / T / Backspace: replay / restart / exit (paused)\n", 20,
           TextAnchor::MiddleLeft);
    GameObject& padCard = m.rect("PadCard", pausePanel, {0.f, 0.5f}, {kMargin, 0.f}, {380.f, 440.f});
    m.sliced(padCard, "panel", false, kPromptPanel);
    m.text(m.stretch("PadText", padCard, 18.f), "Controller\n" + DriverKeys::padTable(), 20, TextAnchor::MiddleLeft);
    pausePanel.setActive(false);
    r.pausePanel = &pausePanel;

    // One record of the driver's input; the slider, the cab levers, the keys and a controller are its views.
    auto& record = controller.gameObject().addComponent<DriverInput>();
    record.TurnButtons = {&r.turnLeftButton->gameObject(), &r.turnStraightButton->gameObject(),
                          &r.turnRightButton->gameObject()};
    // Keys and a game controller drive through the same record and operations as these controls.
    auto& keys = controller.gameObject().addComponent<DriverKeys>();
    using A = DriverKeys::Action;
    auto bind = [&keys](A action, const Component* button) {
        keys.Buttons[static_cast<std::size_t>(action)] = &button->gameObject();
    };
    bind(A::Horn, r.hornButton);
    bind(A::Camera, r.camButton);
    bind(A::Doors, r.doorButton);
    bind(A::TurnLeft, r.turnLeftButton);
    bind(A::TurnRight, r.turnRightButton);
    bind(A::TurnStraight, r.turnStraightButton);
    bind(A::Pause, r.pauseButton);

    // ---- the controller's fields ----
    controller.HUD = &hud;
    controller.ButtonsPanel = &buttons;
    controller.UIControlles = &controls;
    controller.AccelSlider = &sliderObj;
    controller.SpeedText = &speed.gameObject();
    controller.SpeedLimitText = &limit.gameObject();
    controller.XPText = &xp.gameObject();
    controller.TimerText = &timer.gameObject();
    controller.msgText = &msg;
    controller.CanvasRef = &canvasRef;
    controller.CamButton = &cam.gameObject();
    controller.CamBtn = &cam.gameObject();
    for (std::size_t i = 0; i < kCamSprites.size(); ++i)
        controller.allCamSprites[i] = kCamSprites[i];
    controller.DoorButton = &door.gameObject();
    for (std::size_t i = 0; i < kDoorSprites.size(); ++i)
        controller.DoorSprites[i] = kDoorSprites[i];
    controller.TurnIndicators = {&leftArrow, &rightArrow};
    controller.PausePanel = &pausePanel;
    controller.SavePannel = &savePanel;
    controller.AccelHelp = &accelHelp;
    controller.SwipeHelp = &swipeHelp;
    controller.BrakeHelp = &brakeHelp;
    controller.TurnHelp = &turnHelp;
    controller.CameraHelp = &cameraHelp;
    controller.DoorHelp1 = &doorHelp1;
    controller.DoorHelp2 = &doorHelp2;
    controller.HornXP = &hornHelp;
    controller.SignalHelpr = &signalHelp;
    return r;
}

} // namespace ns
