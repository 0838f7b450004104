/*
 * Builds the garage where the player looks through the locomotives and buys one: light and shed, a
 * turntable with the models, an orbiting camera, and the canvas with its controls. The pieces end
 * up as pointers in one TrainSelection component, which is returned. That component's object is
 * made before the canvas because the buttons need its id as their target. A locomotive's model,
 * title and data sheet share one index, its number minus one, and the three lists must stay in
 * that order.
 */
#include "scenes/frontend/TrainSelectionBuilder.h"

#include "frontend/OrbitCamera.h"
#include "frontend/TrainSelection.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/art/GarageArt.h"
#include "scenes/frontend/FrontEndPrefabs.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/sound/SceneSound.h"
#include "scenes/trains/Locomotives.h"
#include "train/TrainSelfControll.h"

#include <cstdio>
#include <string>

namespace ns {

namespace {

using U = ScreenKit;

// Not the same gold as ScreenKit's: plain kGold in this code means this one, and the kit's needs
// the U:: prefix.
constexpr Color kGold{1.f, 0.84f, 0.3f, 1.f};
constexpr Color kSoft{0.8f, 0.86f, 0.95f, 1.f};

// std::to_string would print six decimals; this turns 18.04 into "18.0". Text longer than 15
// characters would be cut to fit the buffer.
std::string oneDecimal(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", double(v));
    return buf;
}

// What the player reads of a locomotive: the numbers that make it drive differently.
void dataSheet(U& ui, GameObject& panel, const LocomotiveModel& m) {
    // The power is decided here and not read from the model: numbers 1 and 2 show 40, higher ones
    // 80. A new locomotive falls under 80 unless this line changes.
    const int power = m.number <= 2 ? 40 : 80;
    ui.label("Heading", panel, U::kTopLeft, {24.f, -16.f}, {380.f, 34.f}, "Specification", 26, TextAnchor::MiddleLeft,
             kGold, true);
    const std::pair<const char*, std::string> rows[] = {
        {"Engine power", std::to_string(power)},
        {"Top speed", std::to_string(int(m.maxSpeed))},
        {"Speed factor", oneDecimal(TrainSelfControll::speedFactor(m.number))},
        {"Length", oneDecimal(m.bodySize.z) + " m"},
    };
    // Four rows start at -60, -96, -132 and -168, and the last ends at -198 inside the 220-high
    // sheet. A fifth would end at -234, so the sheet would have to grow with it.
    float y = -60.f;
    for (const auto& [name, value] : rows) {
        ui.label(std::string(name), panel, U::kTopLeft, {24.f, y}, {220.f, 30.f}, name, 22, TextAnchor::MiddleLeft,
                 kSoft);
        ui.label(std::string(name) + "Value", panel, U::kTopLeft, {250.f, y}, {140.f, 30.f}, value, 22,
                 TextAnchor::MiddleRight, Color::white(), true);
        y -= 36.f;
    }
}

} // namespace

TrainSelection& TrainSelectionBuilder::build(Engine& engine) {
    // First, so it has started when the screen asks it for music.
    SceneSound::placeManager(engine);
    RenderSettings& rs = RenderSettings::of(engine);
    GameObject& sun = engine.createObject("Directional Light");
    sun.transform().setEulerAngles({55.f, -35.f, 0.f});
    rs.sun = sun.id();
    rs.sunIntensity = 0.8f;
    rs.sunColor = {1.f, 0.95f, 0.85f, 1.f};
    rs.ambientLight = {0.45f, 0.45f, 0.5f, 1.f};

    GarageArt::shed(engine);
    // Deck and locomotives hang below this object through "AllTrains", so turning it turns them
    // together.
    GameObject& turntable = engine.createObject("Turntable");
    // The locomotives stand on the deck turned three-quarters to the camera.
    GameObject& trains = engine.createObject("AllTrains", &turntable);
    // The display angle sits on the child, which leaves the turntable's own rotation at its
    // starting value for the script that receives it.
    trains.transform().setLocalEulerAngles({0.f, -62.f, 0.f});
    GarageArt::deck(engine, trains);

    GameObject& target = engine.createObject("CamTarget");
    target.transform().setPosition({0.f, kTargetHeight, 0.f});
    GameObject& camObj = engine.createObject("GarageCamera");
    camObj.setTag("MainCamera");
    auto& cam = camObj.addComponent<Camera>();
    cam.fieldOfView = 50.f;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0.1f, 0.1f, 0.12f, 1.f};
    // The camera stands at the target's height, so the first view is level. It has to be placed
    // before lookAt, which works out the direction from where the camera is.
    camObj.transform().setPosition({0.f, kTargetHeight, -kCameraDistance});
    camObj.transform().lookAt(target.transform().position());
    auto& orbit = camObj.addComponent<OrbitCamera>();
    orbit.target = &target;
    orbit.TrainSelection = true;

    GameObject& screen = engine.createObject("TrainSelection");
    auto& ts = screen.addComponent<TrainSelection>();
    // Handed to the buttons below as their target, so operations such as "BuyTrain" must be
    // answered on this object.
    const ObjectId self = screen.id();
    ts.Cam = &camObj;
    ts.Turntable = &turntable;
    // Copies as many prices as kPrices holds, so TrainPrices needs at least that many places.
    // Entry 0 belongs with the locomotive numbered 1, in line with the lists filled below.
    for (std::size_t i = 0; i < kPrices.size(); ++i)
        ts.TrainPrices[i] = kPrices[i];

    U ui(engine);
    GameObject& canvas = ui.canvas("GarageCanvas", 0);
    for (const LocomotiveModel& m : Locomotives::all()) {
        // Locomotive numbers have to start at 1: a 0 would wrap round to a huge index. The highest
        // number must also fit the three lists.
        const std::size_t i = std::size_t(m.number - 1);
        GameObject& loco = engine.createObject("Train" + std::to_string(m.number), &trains);
        GarageArt::locomotive(engine, loco, m);
        ts.AllTrains[i] = &loco;
        // The titles are made on the same spot, and so are the data sheets. They are left switched
        // on here, so choosing which one shows is up to the code that gets the lists.
        GameObject& title = ui.rect("Title" + std::to_string(m.number), canvas, U::kTop, {0.f, -56.f}, {640.f, 96.f});
        ui.text(ui.rect("Name", title, U::kTop, {0.f, 0.f}, {640.f, 60.f}), m.name, 48, TextAnchor::MiddleCenter,
                Color::white(), true);
        // The 6 is part of the text and not counted from the list, so it has to be changed by hand
        // when a locomotive is added.
        ui.text(ui.rect("Number", title, U::kBottom, {0.f, 0.f}, {640.f, 30.f}),
                "Locomotive " + std::to_string(m.number) + " of 6", 22, TextAnchor::MiddleCenter, kSoft);
        ts.AllTitles[i] = &title;
        GameObject& sheet =
            ui.rect("Spec" + std::to_string(m.number), canvas, U::kBottomLeft, {32.f, 32.f}, {420.f, 220.f});
        // The sheet lets the pointer through, which ui.panel() would not do, so it does not block
        // the mouse over its corner of the scene.
        ui.sliced(sheet, "panel", false, U::kGlassPanel);
        dataSheet(ui, sheet, m);
        ts.AllSpecs[i] = &sheet;
    }

    Button& back = ui.pictureButton("BackButton", canvas, U::kTopLeft, {24.f, -24.f}, {72.f, 72.f}, "arrow_left", self,
                                    "BackBtn", {}, {Key::Backspace});
    // AllButtons ends up holding back, previous, next, buy and continue, in that order. The video
    // button has its own field and is not in the list.
    ts.AllButtons.push_back(&back.gameObject());

    GameObject& money = ui.rect("Balance", canvas, U::kTopRight, {-24.f, -24.f}, {260.f, 64.f});
    ui.sliced(money, "panel", false, U::kGlassPanel);
    ui.image(ui.rect("Coin", money, U::kLeft, {10.f, 0.f}, {44.f, 44.f}), "coin");
    // The script's field takes the object and not the text component, hence the gameObject() at
    // the end; PriceText is handed over the same way.
    ts.MoneyAvailText = &ui.label("MoneyText", money, U::kRight, {-16.f, 0.f}, {190.f, 50.f}, "0", 32,
                                  TextAnchor::MiddleRight, kGold, true)
                             .gameObject();

    Button& prev = ui.pictureButton("PrevButton", canvas, U::kLeft, {24.f, 40.f}, {96.f, 96.f}, "arrow_left", self,
                                    "Prev", {}, {Key::Left, Key::A});
    Button& next = ui.pictureButton("NextButton", canvas, U::kRight, {-24.f, 40.f}, {96.f, 96.f}, "arrow_right", self,
                                    "Next", {}, {Key::Right, Key::D});
    ts.Prevbtn = &prev.gameObject();
    ts.Nextbtn = &next.gameObject();

    GameObject& price = ui.rect("PriceParent", canvas, U::kBottomRight, {-32.f, 136.f}, {300.f, 70.f});
    ui.sliced(price, "panel", false, U::kGlassPanel);
    ui.image(ui.rect("Padlock", price, U::kLeft, {12.f, 0.f}, {44.f, 44.f}), "padlock");
    ui.image(ui.rect("Coin", price, U::kLeft, {70.f, 0.f}, {40.f, 40.f}), "coin");
    ts.PriceParent = &price;
    // A child of the canvas and not of PriceParent, so switching that panel off does not hide the
    // number. Its offsets therefore repeat the panel's: 16 in from the right edge and 10 up from
    // the bottom. Move the two together.
    ts.PriceText = &ui.label("PriceText", canvas, U::kBottomRight, {-48.f, 146.f}, {170.f, 50.f}, "", 34,
                             TextAnchor::MiddleRight, kGold, true)
                        .gameObject();
    // Buy and continue share one place and size, so just one of them should be showing at a time.
    // At 40 above the screen's bottom, the key names underneath fit between 16 and 38.
    Button& buy = ui.captioned("BuyButton", canvas, U::kBottomRight, {-32.f, 40.f}, {300.f, 76.f}, "BUY", self,
                               "BuyTrain", {Key::B});
    Button& play = ui.captioned("ContinueButton", canvas, U::kBottomRight, {-32.f, 40.f}, {300.f, 76.f}, "CONTINUE",
                                self, "Continue", {Key::Enter, Key::Space});
    ts.Buy = &buy.gameObject();
    ts.Play = &play.gameObject();
    for (Button* b : {&prev, &next, &buy, &play})
        ts.AllButtons.push_back(&b->gameObject());

    // Sits 16 below the balance box, which ends at -88. Without keys it gets neither a key binding
    // nor a line of key names.
    Button& video = ui.captioned("VideoButton", canvas, U::kTopRight, {-24.f, -104.f}, {260.f, 56.f},
                                 "+500 coins: video", self, "WatchVideo");
    ts.VideoButton = &video.gameObject();

    GameObject& notice = ui.rect("NoticeText", canvas, U::kBottom, {0.f, 150.f}, {560.f, 56.f});
    ui.sliced(notice, "panel", false, U::kGlassPanel);
    ui.text(ui.stretch("Text", notice), "", 24, TextAnchor::MiddleCenter, kGold);
    notice.setActive(false);
    // Despite the field's name this is the backing panel; the words belong in its "Text" child,
    // which starts out empty.
    ts.NoticeText = &notice;
    // The run's screen fader and frame-rate readout, for a run that starts here (kept ones stay, copies go).
    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
    return ts;
}

} // namespace ns
