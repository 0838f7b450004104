/*
 * Builds the whole level map in one pass: light, land and camera, then the popup, the stations
 * with their labels, the strips at the screen's edges and the gift window. stationAt() alone
 * decides where stations lie, and section() bends a path between neighbours; the land and the Path
 * objects both take their points from these two. The map object and the popup are made early
 * because buttons need their ids and each station refers to the popup. Clicks are not handled
 * here: they go as named operations to the popup or the map.
 */
#include "scenes/frontend/LevelSelectionBuilder.h"

#include "frontend/LevelButton.h"
#include "frontend/LevelSelection.h"
#include "frontend/ObjectivePopUp.h"
#include "frontend/ScreenFollow.h"
#include "level/LevelTablesSystem.h"
#include "level/ProgressKeys.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/art/MapArt.h"
#include "scenes/frontend/FrontEndPrefabs.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/sound/SceneSound.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace ns {

namespace {

using U = ScreenKit;

constexpr Color kGold{1.f, 0.84f, 0.3f, 1.f};
constexpr Color kSoft{0.8f, 0.86f, 0.95f, 1.f};
// Both the first section and the train marker start here, so moving it shifts the two together.
constexpr Vec3 kDepot{-2.6f, 0.f, 0.4f};
// The map camera: high over the line, looking down and ahead at it.
constexpr float kCamHeight = 12.f;
constexpr float kCamBack = -9.5f;
// From 12 up, a pitch of 47 degrees meets the ground about 11.2 ahead, so with the camera at z =
// -9.5 the middle of the view falls near z = 1.7, within the band where the stations lie.
constexpr float kCamPitch = 47.f;

// The points of the section that leads to `level`: from the station before (the depot for level 1) through
// a bend to the level's station.
std::vector<Vec3> section(int level) {
    const Vec3 a = level == 1 ? kDepot : LevelSelectionBuilder::stationAt(level - 1);
    const Vec3 b = LevelSelectionBuilder::stationAt(level);
    // The bend is the midpoint pushed 0.9 sideways, to +z for even levels and -z for odd ones, so
    // the line snakes. For level 1 the ends (-2.6, 0, 0.4) and (1.6, 0, 0.6) give a bend at (-0.5,
    // 0, -0.4).
    const Vec3 mid = (a + b) * 0.5f + Vec3{0.f, 0.f, level % 2 == 0 ? 0.9f : -0.9f};
    return {a, mid, b};
}

} // namespace

// Spreads the stations evenly in x, from 1.6 for level 1 to LevelSelection::kCamMaxX for the last,
// and sways them in z on a sine between -1.3 and 2.5. Level 2 has i = 1, so its z is 0.6 + 1.9 *
// sin(1.3), about 2.43. The result depends on the level number alone, so every caller gets the
// same point. Levels count from 1, and the step needs kLevels to be above 1.
Vec3 LevelSelectionBuilder::stationAt(int level) {
    const float step = (LevelSelection::kCamMaxX - 1.6f) / float(kLevels - 1);
    const float i = float(level - 1);
    return {1.6f + i * step, 0.f, 0.6f + 1.9f * std::sin(i * 1.3f)};
}

// Creates the scene's objects and returns the map component with its references filled in. The
// order matters where one part needs another's id or address: the map object and the popup come
// before the buttons that target them.
LevelSelection& LevelSelectionBuilder::build(Engine& engine) {
    // First, so it has started when the screen asks it for music.
    SceneSound::placeManager(engine);
    (void)engine.installed<PhysicsWorld>("PhysicsWorld");
    RenderSettings& rs = RenderSettings::of(engine);
    GameObject& sun = engine.createObject("Directional Light");
    sun.transform().setEulerAngles({60.f, -25.f, 0.f});
    rs.sun = sun.id();
    rs.ambientLight = {0.5f, 0.52f, 0.55f, 1.f};

    std::vector<Vec3> route, stations;
    for (int level = 1; level <= kLevels; ++level) {
        const auto points = section(level);
        // Each later section begins at the station where the last one ended, so its first point is
        // skipped; otherwise the route would hold doubled points and stretches of no length. The
        // full route has 2 * kLevels + 1 points.
        route.insert(route.end(), level == 1 ? points.begin() : points.begin() + 1, points.end());
        stations.push_back(stationAt(level));
    }
    MapArt::land(engine, route, stations);

    GameObject& camObj = engine.createObject("MapCamera");
    camObj.setTag("MainCamera");
    auto& cam = camObj.addComponent<Camera>();
    cam.fieldOfView = 42.f;
    cam.farClipPlane = 200.f;
    // The land fills the whole view: no sky to draw behind it.
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0.52f, 0.68f, 0.34f, 1.f};
    // The view opens level with station 1 in x; height and distance come from the constants above.
    camObj.transform().setPosition({stationAt(1).x, kCamHeight, kCamBack});
    camObj.transform().setEulerAngles({kCamPitch, 0.f, 0.f});

    // Created bare so that its id is ready for the popup's page buttons; its LevelSelection
    // component is added after the popup is complete.
    GameObject& mapObj = engine.createObject("LevelSelection");
    U ui(engine);
    // The sorting orders stack the screen: labels at 0, the fixed controls at 5, the popup at 10,
    // the gift at 20, and the fader at FrontEndPrefabs::kFaderOrder above them all.
    GameObject& labels = ui.canvas("MapLabels", 0);
    GameObject& hud = ui.canvas("MapCanvas", 5);
    GameObject& popupCanvas = ui.canvas("PopupCanvas", 10);

    // The popup, built first so the buttons can point at it; hidden until a level is chosen.
    // Its top clears the screen title above it.
    GameObject& pop = ui.rect("ObjectivePopUp", popupCanvas, U::kCentre, {0.f, -20.f}, {860.f, 580.f});
    ui.sliced(pop, "panel", true, {0.05f, 0.08f, 0.14f, 0.93f});
    auto& popup = pop.addComponent<ObjectivePopUp>();
    popup.tables = LevelTablesSystem::of(engine).tables();
    popup.LevelImages = {"level_picture_0", "level_picture_1", "level_picture_2"};
    const ObjectId popId = pop.id();
    const ObjectId mapId = mapObj.id();
    // Adds a text under the popup and returns its GameObject rather than the Text, because the
    // popup's fields refer to objects.
    auto text = [&](const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const char* content, int font, TextAnchor align,
                    Color c = Color::white(), bool bold = false) {
        return &ui.label(name, pop, anchor, pos, size, content, font, align, c, bold).gameObject();
    };
    popup.LevelText = text("LevelText", U::kTop, {0.f, -18.f}, {500.f, 56.f}, "Level 1", 44, TextAnchor::MiddleCenter,
                           Color::white(), true);
    GameObject& picture = ui.rect("LevelImage", pop, U::kTopLeft, {40.f, -96.f}, {340.f, 212.f});
    ui.image(picture, "level_picture_0");
    popup.LvlImg = &picture;
    GameObject& lock = ui.rect("LockImage", picture, U::kCentre, {0.f, 0.f}, {96.f, 96.f});
    ui.image(lock, "padlock");
    popup.LockImage = &lock;
    const float col = 420.f;
    // These heights are repeated in the four value texts below, so a row must be moved in both
    // places. Rows are 46 apart and 40 high, which leaves 6 between them; labels start at x = 420
    // and values at 540.
    const std::pair<const char*, float> rows[] = {
        {"From", -100.f}, {"To", -146.f}, {"Stops", -192.f}, {"Time", -238.f}};
    for (const auto& [name, y] : rows)
        text((std::string(name) + "Label").c_str(), U::kTopLeft, {col, y}, {120.f, 40.f}, name, 24,
             TextAnchor::MiddleLeft, kSoft);
    popup.StartStationText = text("StartStationText", U::kTopLeft, {col + 120.f, -100.f}, {300.f, 40.f}, "", 26,
                                  TextAnchor::MiddleLeft, Color::white(), true);
    popup.EndStationText = text("EndStationText", U::kTopLeft, {col + 120.f, -146.f}, {300.f, 40.f}, "", 26,
                                TextAnchor::MiddleLeft, Color::white(), true);
    popup.StopsText = text("StopsText", U::kTopLeft, {col + 120.f, -192.f}, {300.f, 40.f}, "", 26,
                           TextAnchor::MiddleLeft, Color::white(), true);
    popup.TimeText = text("TimeText", U::kTopLeft, {col + 120.f, -238.f}, {300.f, 40.f}, "", 26, TextAnchor::MiddleLeft,
                          Color::white(), true);
    // The XP each star needs: one, two and three stars over their targets.
    Ref<GameObject>* targets[] = {&popup.Star1Target, &popup.Star2Target, &popup.Star3Target};
    // Group k shows k stars above its target text. The groups are 240 wide and start 260 apart, at
    // x = 40, 300 and 560, which leaves 20 between them.
    for (int k = 1; k <= 3; ++k) {
        GameObject& group = ui.rect("Stars" + std::to_string(k), pop, U::kTopLeft,
                                    {40.f + float(k - 1) * 260.f, -316.f}, {240.f, 80.f});
        // Stars stand 36 apart and are shifted left by half the row's spread, so any count stays
        // centred: two lie at -18 and 18, three at -36, 0 and 36.
        for (int s = 0; s < k; ++s)
            ui.image(ui.rect("Star", group, U::kTop, {float(s) * 36.f - float(k - 1) * 18.f, 0.f}, {34.f, 34.f}),
                     "star");
        *targets[k - 1] = &ui.label("Star" + std::to_string(k) + "Target", group, U::kBottom, {0.f, 0.f}, {240.f, 40.f},
                                    "", 26, TextAnchor::MiddleCenter, kGold, true)
                               .gameObject();
    }
    // The level's place on the line: a track with a thumb from level 1 to level 20.
    GameObject& gauge = ui.rect("ScrollBG", pop, U::kBottomLeft, {130.f, 162.f}, {600.f, 10.f});
    // The bar is anchored to the popup's bottom left corner but pivots on the middle of its left
    // edge, so it runs from x = 130 to 730. That fits between the two end labels, which stop at
    // 120 and start at 744.
    gauge.getComponent<RectTransform>()->pivot = {0.f, 0.5f};
    ui.sliced(gauge, "rounded", false, {0.6f, 0.66f, 0.75f, 1.f});
    GameObject& thumb = ui.rect("ScrollThumb", gauge, U::kLeft, {0.f, 0.f}, {30.f, 30.f});
    ui.image(thumb, "circle", false, kGold);
    popup.ScrollBG = &gauge;
    popup.ScrollThumb = &thumb;
    text("GaugeStart", U::kBottomLeft, {40.f, 150.f}, {80.f, 34.f}, "1", 22, TextAnchor::MiddleRight, kSoft);
    text("GaugeEnd", U::kBottomLeft, {744.f, 150.f}, {80.f, 34.f}, "20", 22, TextAnchor::MiddleLeft, kSoft);
    // The player's progress along the whole line, at the popup's right edge.
    GameObject& bar = ui.rect("ProgressBar", pop, U::kRight, {-14.f, 0.f}, {14.f, 400.f});
    ui.sliced(bar, "rounded", false, {0.2f, 0.25f, 0.35f, 1.f});
    GameObject& handle = ui.rect("Handle", bar, U::kCentre, {0.f, 0.f}, {14.f, 80.f});
    ui.sliced(handle, "rounded", false, kGold);
    auto& sb = bar.addComponent<Scrollbar>();
    sb.direction = SliderDirection::BottomToTop;
    // The scrollbar only displays progress; the player cannot drag it.
    sb.interactable = false;
    sb.handleRect = handle.getComponent<RectTransform>();
    popup.scrollingBar = &bar;

    // The operation is passed as plain text, which the compiler does not check against the popup,
    // so the spelling must change on both sides or not at all.
    Button& play = ui.captioned("PlayButton", pop, U::kBottom, {0.f, 30.f}, {300.f, 80.f}, "PLAY", popId, "GotoLeve",
                                {Key::Enter, Key::Space});
    popup.playbtn = &play.gameObject();
    // The notice stands just above the play button, which covers 30 to 110 from the popup's bottom
    // edge, while this starts at 118.
    GameObject& soon = ui.rect("UnavailableText", pop, U::kBottom, {0.f, 118.f}, {600.f, 30.f});
    ui.text(soon, "Coming soon: this level is not built yet", 22, TextAnchor::MiddleCenter, kGold);
    popup.UnavailableText = &soon;
    ui.pictureButton("CloseButton", pop, U::kTopRight, {-14.f, -14.f}, {60.f, 60.f}, "close_button", popId, "CloseObj",
                     {}, {Key::Backspace});
    // The page buttons live on the popup, so they hide with it, but they report to the map. Each
    // is 80 wide and pushed out by 40, so half of it overhangs the panel's edge.
    ui.pictureButton("LeftButton", pop, U::kLeft, {-40.f, 0.f}, {80.f, 80.f}, "page_prev", mapId, "Goleft", {},
                     {Key::Left, Key::A});
    ui.pictureButton("RightButton", pop, U::kRight, {40.f, 0.f}, {80.f, 80.f}, "page_next", mapId, "GoRight", {},
                     {Key::Right, Key::D});
    pop.setActive(false);

    // The stations: level buttons on the line, each with its label on screen.
    auto& map = mapObj.addComponent<LevelSelection>();
    // The map is handed the objects it works with; the references still unset here are filled in
    // further down, as their objects are made.
    map.Objective = &pop;
    map.MyCam = &camObj;
    GameObject& levels = engine.createObject("LevelContainer");
    GameObject& paths = engine.createObject("PathsContainer");
    map.LevelContainer = &levels;
    map.PathsContainer = &paths;
    // One pass per level makes three things: the station in the world, its label on the canvas and
    // its Path. They are created in level order, so the children of both containers run from level
    // 1 upwards.
    for (int level = 1; level <= kLevels; ++level) {
        const std::string n = std::to_string(level);
        GameObject& b = engine.createObject("LevelButton" + n, &levels);
        b.transform().setPosition(stationAt(level));
        MapArt::platform(engine, b);
        auto& box = b.addComponent<BoxCollider>();
        box.setSize({1.5f, 0.8f, 1.5f});
        // Raising the centre by half the height stands the box on the ground, from y = 0 to 0.8,
        // instead of sinking half of it.
        box.setCenter({0.f, 0.4f, 0.f});
        auto& button = b.addComponent<LevelButton>();
        button.Objective = &pop;

        // The label's root is only a 1 by 1 point that follows the station on screen, 30 above it;
        // the disc, stars, padlock and tag are placed around it and move along.
        GameObject& label = ui.rect("Label" + n, labels, U::kCentre, {0.f, 0.f}, {1.f, 1.f});
        auto& follow = label.addComponent<ScreenFollow>();
        follow.followed = &b;
        follow.offset = {0.f, 30.f};
        GameObject& disc = ui.rect("Disc", label, U::kCentre, {0.f, 0.f}, {54.f, 54.f});
        ui.image(disc, "circle", false, {0.1f, 0.3f, 0.65f, 0.95f});
        button.LevelTex = &ui.label("LevelTex", disc, U::kCentre, {0.f, 0.f}, {54.f, 54.f}, n, 28,
                                    TextAnchor::MiddleCenter, Color::white(), true)
                               .gameObject();
        // The stars form a shallow arc over the disc: x is -30, 0 and 30, and the middle one sits
        // 6 higher, at 50 against 44.
        for (int s = 0; s < 3; ++s) {
            GameObject& star = ui.rect("Star" + std::to_string(s + 1), label, U::kCentre,
                                       {float(s - 1) * 30.f, 44.f + (s == 1 ? 6.f : 0.f)}, {30.f, 30.f});
            ui.image(star, "star");
            button.StarImages[std::size_t(s)] = &star;
        }
        GameObject& padlock = ui.rect("LockImg", label, U::kCentre, {22.f, -18.f}, {34.f, 34.f});
        ui.image(padlock, "padlock");
        button.LockImg = &padlock;
        // This tag takes the same place as the stars, 29 to 55 above the label's point, so the two
        // overlap if both are shown.
        GameObject& unavailable = ui.rect("UnavailableImg", label, U::kCentre, {0.f, 42.f}, {90.f, 26.f});
        ui.sliced(unavailable, "panel", false, U::kGlassPanel);
        ui.text(ui.stretch("Text", unavailable), "Soon", 18, TextAnchor::MiddleCenter, kGold, true);
        button.UnavailableImg = &unavailable;

        GameObject& path = engine.createObject("Path" + n, &paths);
        int k = 0;
        // Here all three points are kept, unlike in the land's route, so each Path is complete by
        // itself: Point3 of one level lies where Point1 of the next does.
        for (const Vec3& p : section(level)) {
            GameObject& point = engine.createObject("Point" + std::to_string(++k), &path);
            point.transform().setPosition(p);
        }
    }
    GameObject& marker = engine.createObject("Train");
    MapArt::marker(engine, marker, ProgressKeys(engine).selTrain());
    // The marker waits at the depot, which is also Point1 of the first Path.
    marker.transform().setPosition(kDepot);
    map.Train = &marker;

    // Below the top edge's banner and the free-gift clock's time in the corner.
    ui.pictureButton("BackButton", hud, U::kTopLeft, {24.f, -64.f}, {72.f, 72.f}, "page_prev", mapId, "Back");
    // On a canvas 800 high the title covers 60 to 124 from the top. The popup, 580 high and
    // centred 20 below the middle, begins at 130, so only 6 separate them; resizing either needs
    // this sum again.
    GameObject& title = ui.rect("Title", hud, U::kTop, {0.f, -60.f}, {620.f, 64.f});
    ui.sliced(title, "panel", false, U::kGlassPanel);
    ui.text(ui.stretch("Text", title), "Choose a level", 36, TextAnchor::MiddleCenter, Color::white(), true);
    GameObject& money = ui.rect("Balance", hud, U::kTopRight, {-24.f, -24.f}, {240.f, 60.f});
    ui.sliced(money, "panel", false, U::kGlassPanel);
    ui.image(ui.rect("Coin", money, U::kLeft, {10.f, 0.f}, {42.f, 42.f}), "coin");
    // The balance is read once, while the scene is built. The map gets the text object, through
    // which a later amount can be shown.
    map.MoneyText =
        &ui.label("MoneyText", money, U::kRight, {-16.f, 0.f}, {170.f, 48.f},
                  std::to_string(ProgressKeys(engine).totalMoney()), 30, TextAnchor::MiddleRight, kGold, true)
             .gameObject();
    // Between the banner's strip at the bottom edge and the level popup's lower edge.
    GameObject& hint = ui.rect("Hint", hud, U::kBottom, {0.f, AdSdk::kNormalBannerHeight + 3.f}, {980.f, 34.f});
    // With the same 800 height the popup ends 90 above the bottom edge, so the banner's height,
    // the gap of 3 and this strip's 34 must not add up to more than 90.
    ui.sliced(hint, "panel", false, U::kGlassPanel);
    ui.text(ui.stretch("Text", hint),
            "Drag the map, tap a station.  Keys: Left / Right level, Enter play, Backspace back", 20,
            TextAnchor::MiddleCenter, kSoft);

    // The free gift, over everything while it is shown; it catches the pointer, so nothing under it is hit.
    GameObject& giftCanvas = ui.canvas("FreeGiftCanvas", 20);
    GameObject& gift = ui.stretch("FreeGift", giftCanvas);
    // The shade covers the whole canvas at 0.55 opacity, so the map stays visible but dimmed
    // behind the gift panel.
    ui.image(gift, "", true, {0.f, 0.f, 0.f, 0.55f});
    GameObject& giftPanel = ui.rect("Panel", gift, U::kCentre, {0.f, 0.f}, {560.f, 420.f});
    ui.sliced(giftPanel, "panel", true, {0.05f, 0.08f, 0.14f, 0.95f});
    ui.label("Heading", giftPanel, U::kTop, {0.f, -24.f}, {500.f, 56.f}, "Free gift!", 44, TextAnchor::MiddleCenter,
             kGold, true);
    GameObject& giftPicture = ui.rect("FreeGiftChild", giftPanel, U::kCentre, {0.f, 30.f}, {140.f, 140.f});
    ui.image(giftPicture, "coin");
    ui.label("Amount", giftPanel, U::kCentre, {0.f, -70.f}, {500.f, 44.f},
             std::to_string(LevelSelection::kFreeGiftCoins) + " coins", 32, TextAnchor::MiddleCenter);
    // The claim goes to the map, not to the gift window, because the map holds the gift's
    // references.
    Button& claim = ui.captioned("ClaimButton", giftPanel, U::kBottom, {0.f, 26.f}, {260.f, 76.f}, "CLAIM", mapId,
                                 "ClaimFreeGift", {Key::Enter, Key::Space});
    map.FreeGift = &gift;
    map.FreeGiftChild = &giftPicture;
    map.freeClaim = &claim.gameObject();
    // Only the FreeGift group is switched off; its canvas stays active, so showing the gift takes
    // no more than activating this one object.
    gift.setActive(false);
    // The run's screen fader and frame-rate readout, for a run that starts here (kept ones stay, copies go).
    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
    return map;
}

} // namespace ns
