/*
 * Assembles the menu scene and wires it to two components: Menu on the main camera and
 * GameSettings on the settings panel. Buttons don't hold callbacks; they carry a target object's
 * id, an operation name and sometimes an argument, so a click or key press reaches the component
 * on that object. Menu is added early because the buttons need its object's id, while its
 * references to panels, title, flare and camera are filled in near the end, once those exist. The
 * mode panel, the settings panel and the title are built in full and then switched off.
 */
#include "scenes/frontend/MenuBuilder.h"

#include "cameras/MenuCamMove.h"
#include "cameras/TestLookat.h"
#include "environment/BGSoundManager.h"
#include "frontend/GameSettings.h"
#include "frontend/Menu.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/frontend/FrontEndPrefabs.h"
#include "scenes/frontend/MenuScenery.h"
#include "scenes/frontend/RewardPanels.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/sound/SceneSound.h"

namespace ns {

namespace {

// Buttons of the main column; the mode panel's buttons and the settings panel's Close use
// kPanelButton.
constexpr Vec2 kMainButton{340.f, 76.f};
constexpr Vec2 kPanelButton{360.f, 70.f};

// A volume row: its name, a step down, the slider, a step up and the value.
struct VolumeRow {
    // Both point at components owned by the scene's objects; the row itself is only a way to hand
    // them back and can be dropped after wiring.
    Slider* slider = nullptr;
    Text* value = nullptr;
};

// Builds one row at height y and names its objects from the given name, so "Music" yields
// MusicDownButton, MusicSlider and MusicValue. The two step buttons send downOp and upOp to the
// object with id settings. The slider and value text are returned for the caller to hand to
// GameSettings, since this function links neither of them to a volume.
VolumeRow volumeRow(ScreenKit& ui, Engine& engine, GameObject& panel, const std::string& name, float y, Key down,
                    Key up, ObjectId settings, const char* downOp, const char* upOp) {
    VolumeRow r;
    ui.label(name + "Label", panel, ScreenKit::kCentre, {-320.f, y}, {160.f, 60.f}, name, 30, TextAnchor::MiddleLeft);
    ui.button(name + "DownButton", panel, ScreenKit::kCentre, {-170.f, y}, {120.f, 60.f}, "-", down, settings, downOp);
    GameObject& s = ui.rect(name + "Slider", panel, ScreenKit::kCentre, {40.f, y}, {260.f, 36.f});
    ui.image(s, "slider_track", true).type = ImageType::Sliced;
    GameObject& fillArea = ui.stretch("Fill Area", s, 8.f);
    GameObject& fill = ui.stretch("Fill", fillArea);
    ui.image(fill, "slider_fill", false).type = ImageType::Sliced;
    GameObject& slideArea = ui.stretch("Handle Slide Area", s);
    // The handle's travel area is narrower than the slider by one handle width: 260 - 36 = 224.
    // That leaves 18 at either side, so a handle centred on the end of its travel still lies
    // within the track.
    slideArea.getComponent<RectTransform>()->sizeDelta = {-36.f, 0.f};
    GameObject& handle = ui.stretch("Handle", slideArea);
    auto* handleRect = handle.getComponent<RectTransform>();
    // Anchored to the left edge over the full height, so sizeDelta means a fixed width of 36 but
    // an addition to the height: 36 + 12 = 48, a little taller than the track.
    handleRect->setAnchors({0.f, 0.f}, {0.f, 1.f});
    handleRect->sizeDelta = {36.f, 12.f};
    handleRect->setAnchoredPosition(Vec2::zero());
    ui.image(handle, "slider_handle", true);
    auto& slider = s.addComponent<Slider>();
    slider.setMaxValue(100.f);
    // Whole steps on a scale up to 100, so the value can be shown as a plain number.
    slider.setWholeNumbers(true);
    slider.fillRect = fill.getComponent<RectTransform>();
    slider.handleRect = handleRect;
    // Has to follow the two rect assignments: it lays out the fill and the handle for the current
    // value, and before them it would have nothing to place.
    slider.updateVisuals();
    r.slider = &slider;
    ui.button(name + "UpButton", panel, ScreenKit::kCentre, {250.f, y}, {120.f, 60.f}, "+", up, settings, upOp);
    r.value = &ui.label(name + "Value", panel, ScreenKit::kCentre, {360.f, y}, {80.f, 60.f}, "100", 30);
    (void)engine;
    return r;
}

} // namespace

// Widgets are made parent first, and siblings on the canvas in the order they should overlap, so
// moving a block can change what covers what. Whatever Menu does while it is being added runs with
// its references still unset, as they are assigned further down.
void MenuBuilder::build(Engine& engine) {
    // A copy when the run began at the start-up scene; the first, with the menu's music, when it began here.
    SceneSound::placeManager(engine, BGSoundManager::kMenuMusic);
    ScreenKit ui(engine);

    // The main camera carries the menu; it clears to the dusk blue seen round the panels when the title
    // camera is hidden.
    GameObject& mainCam = FrontEndPrefabs::backdropCamera(engine, 0.05f, 0.08f, 0.15f);
    // High above the scenery, looking up at nothing.
    mainCam.transform().setPosition({0.f, 400.f, 0.f});
    mainCam.transform().setEulerAngles({-90.f, 0.f, 0.f});
    auto& menu = mainCam.addComponent<Menu>();
    // The id is what the buttons below store as their target. Operation names are plain strings,
    // so renaming one on the receiving side means changing it here too; the compiler won't notice
    // a mismatch.
    const ObjectId menuId = mainCam.id();

    // The title scenery and the camera that shows it, swinging slowly to and fro.
    MenuScenery::Result scenery = MenuScenery::build(engine);
    GameObject& titleCam = engine.createObject("TitleCam");
    titleCam.transform().setPosition({-12.f, 4.5f, -30.f});
    titleCam.transform().setEulerAngles({5.f, 24.f, 0.f});
    auto& cam = titleCam.addComponent<Camera>();
    // The higher depth draws this camera's picture over the main camera's plain backdrop.
    cam.depth = 1.f;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color{0.55f, 0.74f, 0.93f, 1.f};
    cam.farClipPlane = 600.f;
    GameObject& camRef = engine.createObject("TitleCamRef");
    // Only the rotation is set: a yaw of 4 degrees against the camera's starting 24, so the two
    // begin 20 degrees apart.
    camRef.transform().setEulerAngles({0.f, 4.f, 0.f});
    titleCam.addComponent<MenuCamMove>().refPoint = &camRef;
    scenery.board->addComponent<TestLookat>().TargetLook = &titleCam;

    GameObject& canvas = ui.canvas("MenuCanvas");

    // The title, shown after 2 s.
    GameObject& titleSetup = ui.rect("TitleSetup", canvas, ScreenKit::kTop, {0.f, -40.f}, {900.f, 170.f});
    ui.panel(titleSetup, Color{0.04f, 0.07f, 0.14f, 0.6f});
    GameObject& title = ui.rect("Title", titleSetup, ScreenKit::kCentre, {0.f, 12.f}, {880.f, 120.f});
    ui.text(title, "NEXT STOP", 100, TextAnchor::MiddleCenter, ScreenKit::kGold).font = ScreenKit::kBoldFont;
    ui.label("Subtitle", titleSetup, ScreenKit::kBottom, {0.f, 10.f}, {880.f, 40.f}, "drive the line, make every stop",
             26, TextAnchor::MiddleCenter, Color{0.85f, 0.9f, 1.f, 1.f});
    titleSetup.setActive(false);

    // The menu buttons.
    GameObject& all = ui.stretch("AllButns", canvas);
    // One row of the main column. The argument goes along with the operation: true opens a panel
    // here, and the panels' own Back and Close buttons send the same operation with false. Play
    // passes none.
    struct Main {
        const char* name;
        const char* caption;
        Key key;
        Key alternate;
        const char* op;
        MessageArg arg;
    };
    const Main mains[] = {
        {"PlayButton", "Play", Key::Enter, Key::Space, "Play", {}},
        {"ModesButton", "Modes", Key::M, Key::Unknown, "modeSelect", true},
        {"SettingsButton", "Settings", Key::S, Key::Unknown, "ShowSettings", true},
        {"QuitButton", "Quit", Key::Q, Key::Unknown, "ShowExit", true},
    };
    // The column runs downwards: -10, -102, -194, -286. With buttons 76 high, a step of 92 leaves
    // a gap of 16, and a fifth row would land at -378.
    float y = -10.f;
    for (const Main& m : mains) {
        Button& b = ui.button2(m.name, all, ScreenKit::kCentre, {400.f, y}, kMainButton, m.caption, m.key, m.alternate,
                               menuId, m.op, m.arg);
        // Filled in table order, so the list's order matches the column from top to bottom.
        menu.MenuButtons.push_back(&b.gameObject());
        y -= 92.f;
    }
    Button& more = ui.button("MoreGamesButton", all, ScreenKit::kCentre, {-470.f, -330.f}, {300.f, 60.f}, "More games",
                             Key::G, menuId, "mGames");
    // Kept in a list of its own, apart from the main column's MenuButtons.
    menu.miniButtons.push_back(&more.gameObject());

    // The mode panel (after the tutorial): the career, or back.
    GameObject& modes = ui.rect("ModeSelectionPanel", canvas, ScreenKit::kCentre, {0.f, -40.f}, {640.f, 380.f});
    ui.panel(modes);
    ui.label("Title", modes, ScreenKit::kTop, {0.f, -24.f}, {600.f, 70.f}, "Choose a mode", 44).font =
        ScreenKit::kBoldFont;
    // Sends the same operation as the main Play button and shares its Enter key, so Enter means
    // Play with this panel open or closed.
    ui.button("CareerButton", modes, ScreenKit::kCentre, {0.f, 10.f}, kPanelButton, "Career", Key::Enter, menuId,
              "Play");
    ui.button("BackButton", modes, ScreenKit::kCentre, {0.f, -110.f}, kPanelButton, "Back", Key::Backspace, menuId,
              "modeSelect", false);
    modes.setActive(false);

    // The settings panel.
    // Over the whole screen, title included: the panel is all the player looks at while it is open.
    GameObject& settingsPanel = ui.stretch("SettingsPanel", canvas);
    ui.image(settingsPanel, "", true, Color{0.04f, 0.07f, 0.14f, 0.97f});
    auto& settings = settingsPanel.addComponent<GameSettings>();
    // The volume and toggle buttons address the panel's own object, where GameSettings sits, not
    // the menu.
    const ObjectId sid = settingsPanel.id();
    ui.label("Title", settingsPanel, ScreenKit::kTop, {0.f, -22.f}, {800.f, 70.f}, "Settings", 46).font =
        ScreenKit::kBoldFont;
    VolumeRow music =
        volumeRow(ui, engine, settingsPanel, "Music", 170.f, Key::Num1, Key::Num2, sid, "MusicDown", "MusicUp");
    VolumeRow effects =
        volumeRow(ui, engine, settingsPanel, "Effects", 85.f, Key::Num3, Key::Num4, sid, "EffectsDown", "EffectsUp");
    settings.MusicSlider = &music.slider->gameObject();
    settings.EffectsSlider = &effects.slider->gameObject();
    settings.MusicValueText = &music.value->gameObject();
    settings.EffectsValueText = &effects.value->gameObject();
    // Makes a button with an empty caption and returns the object of its Text, so GameSettings can
    // write the current state there. The search includes inactive objects, and its result is used
    // unchecked: it relies on a button having a Text child even when the caption is empty.
    auto toggle = [&](const char* name, Vec2 pos, Key key, const char* op) {
        Button& b = ui.button(name, settingsPanel, ScreenKit::kCentre, pos, {400.f, 70.f}, "", key, sid, op);
        return &b.gameObject().getComponentInChildren<Text>(true)->gameObject();
    };
    settings.MuteText = toggle("MuteButton", {-215.f, -10.f}, Key::U, "ToggleMute");
    settings.FullscreenText = toggle("FullscreenButton", {215.f, -10.f}, Key::F, "ToggleFullscreen");
    settings.QualityText = toggle("QualityButton", {-215.f, -100.f}, Key::G, "ToggleQuality");
    settings.FpsText = toggle("FpsButton", {215.f, -100.f}, Key::R, "ToggleFps");
    ui.label("KeysHint", settingsPanel, ScreenKit::kCentre, {0.f, -170.f}, {860.f, 40.f},
             "Keys: 1 / 2 music, 3 / 4 effects, U sound, F fullscreen, G graphics, R frame rate", 22,
             TextAnchor::MiddleCenter, Color{0.75f, 0.8f, 0.9f, 1.f});
    // Goes to the menu and not to GameSettings, because opening and closing the panel are both
    // Menu's operation, with true and false.
    ui.button("CloseButton", settingsPanel, ScreenKit::kBottom, {0.f, 26.f}, kPanelButton, "Close", Key::Backspace,
              menuId, "ShowSettings", false);
    // Switched off only after its rows and toggles are built and wired.
    settingsPanel.setActive(false);

    // The quit dialog: always there, shrunk to nothing until asked for.
    GameObject& exitPage = ui.rect("ExitPage", canvas, ScreenKit::kCentre, {0.f, 0.f}, {620.f, 300.f});
    ui.panel(exitPage);
    ui.label("Question", exitPage, ScreenKit::kTop, {0.f, -30.f}, {580.f, 80.f}, "Leave the game?", 42).font =
        ScreenKit::kBoldFont;
    ui.button("YesButton", exitPage, ScreenKit::kCentre, {-150.f, -50.f}, {260.f, 70.f}, "Quit", Key::Y, menuId,
              "Quit");
    ui.button("NoButton", exitPage, ScreenKit::kCentre, {150.f, -50.f}, {260.f, 70.f}, "Stay", Key::N, menuId,
              "closeExit");
    exitPage.transform().setLocalScale(Vec3::zero());

    menu.SettingsPanel = &settingsPanel;
    menu.ModeSelectionPanel = &modes;
    menu.TitleSetup = &titleSetup;
    menu.Title = &title;
    // The flare's start and end: from (-40, 30, 120) to (60, 38, 140), which is 100 across the sky
    // and 8 up.
    menu.FlareObj = scenery.flare;
    menu.FlarePos = scenery.flareEnd;
    menu.TitleCam = &titleCam;
    menu.ExitPage = &exitPage;
    menu.AllButns = &all;

    // The day's rewards, over the menu: the bonus calendar stands in for the menu buttons on a new day, the
    // reward panel shows while a reward is due, under the bonus, so the player meets one at a time.
    RewardPanels::buildDailyReward(engine, canvas);
    // Stays after the reward panel, since later siblings on a canvas draw on top. It also takes
    // the button group, which it replaces on a new day.
    RewardPanels::buildDailyBonus(engine, canvas, all);

    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
}

} // namespace ns
