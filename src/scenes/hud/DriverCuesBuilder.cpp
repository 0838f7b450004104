/*
 * Hangs extra cue elements on a level HUD that already exists, so it needs the Result of
 * LevelHudBuilder::build with its canvas and HUD group filled in. The local helpers make one
 * anchored element, text or panel each, and build() composes them, hides each cue and hands the
 * objects to the DriverCues component it puts on the controller's object. Cues under the HUD group
 * vanish with it during camera shots, while those under the canvas root do not. The save panel
 * part is skipped when that panel or its button is null.
 */
#include "scenes/hud/DriverCuesBuilder.h"

#include "cameras/CheckMouseOverUI.h"
#include "environment/ButtonSound.h"
#include "level/DriverCues.h"
#include "level/SaveOffer.h"
#include "level/TrainController.h"
#include "level/TutorialPrompts.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HudAnchor.h"

namespace ns {

namespace {

// Used as anchor and pivot alike: x runs from 0 at the left to 1 at the right, y from 0 at the
// bottom to 1 at the top, so an element hung from the top edge needs a negative y to come down
// into view.
constexpr Vec2 kTopLeft{0.f, 1.f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottomRight{1.f, 0.f};
constexpr Color kPanel{0.04f, 0.06f, 0.1f, 0.7f};
constexpr Color kLimitInk{0.1f, 0.1f, 0.1f, 1.f};
constexpr Color kCaptionInk{1.f, 0.92f, 0.55f, 1.f};
constexpr Color kMissedInk{1.f, 0.32f, 0.28f, 1.f};
constexpr const char* kBoldFont = "DejaVuSans-Bold";

// Anchor and pivot are the same point, so pos is the gap between the parent's corner or edge and
// the element's own. The anchors go in before the place, which is measured from them.
GameObject& rect(Engine& engine, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = engine.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    // Without this an element held to an edge would stay where the edge was before a resize;
    // centred ones go without.
    if (anchor != kCentre) o.addComponent<HudAnchor>().anchoredPosition = pos;
    return o;
}

// Pointer catching is off, so a press on a caption reaches the button under it.
Text& text(GameObject& o, const std::string& content, int size, TextAnchor alignment, Color color = Color::white()) {
    auto& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

Image& panel(GameObject& o, const std::string& sprite, Color color) {
    auto& img = o.addComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    img.type = ImageType::Sliced;
    img.raycastTarget = false;
    return img;
}

} // namespace

// Parented to the HUD group, and each caption takes the same place, 160 above the centre.
GameObject& DriverCuesBuilder::caption(Engine& engine, const LevelHudBuilder::Result& hud, const std::string& name,
                                       const std::string& content) {
    GameObject& o = rect(engine, "Caption " + name, *hud.hud, kCentre, {0.f, 160.f}, {900.f, 80.f});
    Text& t = text(o, content, 48, TextAnchor::MiddleCenter, kCaptionInk);
    t.font = kBoldFont;
    return o;
}

DriverCues& DriverCuesBuilder::build(Engine& engine, TrainController& controller, const LevelHudBuilder::Result& hud) {
    GameObject& gm = controller.gameObject();
    auto& cues = gm.addComponent<DriverCues>();
    gm.addComponent<SaveOffer>();
    gm.addComponent<TutorialPrompts>();
    GameObject& root = hud.canvas->gameObject();

    // The next station: top centre, below the buttons along the top edge.
    GameObject& station = rect(engine, "StationCue", *hud.hud, kTop, {0.f, -128.f}, {500.f, 60.f});
    panel(station, "panel", kPanel);
    // The cue hangs 128 down because the top buttons end at 24 + 88 = 112, which leaves 16 between
    // them.
    GameObject& name = rect(engine, DriverCues::kStationName, station, kTopLeft, {16.f, 0.f}, {330.f, 60.f});
    text(name, "", 30, TextAnchor::MiddleLeft).font = kBoldFont;
    GameObject& left = rect(engine, DriverCues::kStationDistance, station, {1.f, 1.f}, {-16.f, 0.f}, {140.f, 60.f});
    text(left, "", 30, TextAnchor::MiddleRight);
    station.setActive(false);

    // The next lower limit under the limit sign: a small sign with its number over the metres to it.
    GameObject& limit = rect(engine, "LimitCue", *hud.hud, kTopLeft, {24.f + 246.f, -148.f}, {112.f, 104.f});
    panel(limit, "panel", kPanel);
    // Sign and distance share the panel's 104 exactly: the sign covers 6 to 62 from the top, and
    // the distance, 38 high and 4 off the bottom, starts at 104 - 4 - 38 = 62.
    GameObject& sign = rect(engine, "LimitCueSign", limit, kTop, {0.f, -6.f}, {56.f, 56.f});
    auto& signImage = sign.addComponent<Image>();
    signImage.sprite = "limit_sign";
    signImage.raycastTarget = false;
    GameObject& value = rect(engine, DriverCues::kLimitValue, sign, kCentre, {0.f, 0.f}, {44.f, 36.f});
    text(value, "", 20, TextAnchor::MiddleCenter, kLimitInk).font = kBoldFont;
    GameObject& ahead = rect(engine, DriverCues::kLimitDistance, limit, {0.5f, 0.f}, {0.f, 4.f}, {108.f, 38.f});
    text(ahead, "", 24, TextAnchor::MiddleCenter);
    limit.setActive(false);

    // A stop run past: over the view, until a restart brings the train back before it.
    GameObject& missed = rect(engine, DriverCues::kMissed, root, kCentre, {0.f, 190.f}, {900.f, 90.f});
    // A child of the canvas root, so hiding the HUD group leaves it on view.
    text(missed, "", 54, TextAnchor::MiddleCenter, kMissedInk).font = kBoldFont;
    missed.setActive(false);

    // The first door press: one line to the left of the door button (which stands bottom right, 194 up).
    GameObject& hint =
        rect(engine, "DoorHintPanel", root, kBottomRight, {-24.f - 140.f - 16.f, 194.f + 35.f}, {560.f, 70.f});
    // The door button covers 24 to 164 from the right, so the panel's edge at 180 leaves 16. The
    // button's middle is 194 + 70 = 264 up, and so is the panel's: 229 + 35.
    panel(hint, "panel", kPanel);
    GameObject& hintText = engine.createObject(DriverCues::kDoorHint, &hint);
    auto& hintRect = hintText.addComponent<RectTransform>();
    hintRect.setAnchors(Vec2::zero(), Vec2::one());
    // With the anchors on opposite corners the size is a difference from the parent's, so zero
    // fills the panel.
    hintRect.sizeDelta = Vec2::zero();
    // A place is kept from the parent's pivot, here its bottom-right corner: centre the text on the panel.
    hintRect.setAnchoredPosition(Vec2::zero());
    text(hintText, DriverCues::kDoorHintText, 26, TextAnchor::MiddleCenter);
    hint.setActive(false);

    // The save panel's two ways: restart at the save point, or give up.
    if (hud.savePanel && hud.savePointButton) {
        auto* restart = hud.savePointButton->getComponent<RectTransform>();
        // Narrowed from 320 and moved left to make room: the two buttons cover -250 to -10 and 10
        // to 250, inside a panel reaching 280 either side. Being centred, this button has no
        // HudAnchor to put it back.
        restart->sizeDelta = {240.f, 72.f};
        restart->setAnchoredPosition({-130.f, -50.f});
        GameObject& giveUp = rect(engine, "GiveUpButton", *hud.savePanel, kCentre, {130.f, -50.f}, {240.f, 72.f});
        // Not made with panel(), which turns off the raycastTarget that a button needs for its
        // clicks.
        auto& img = giveUp.addComponent<Image>();
        img.sprite = "panel_button";
        img.type = ImageType::Sliced;
        auto& b = giveUp.addComponent<Button>();
        // The listener keeps an id instead of a reference, so a click after the controller's
        // object is gone resolves to null and does nothing.
        const ObjectId target = gm.id();
        Engine* e = &engine;
        b.onClick.addListener([e, target] {
            if (GameObject* to = e->resolve(target)) to->sendMessage(Name("DeclineSavePoint"));
        });
        giveUp.addComponent<ButtonSound>();
        giveUp.addComponent<CheckMouseOverUI>();
        GameObject& cap = engine.createObject("Text", &giveUp);
        auto& rt = cap.addComponent<RectTransform>();
        rt.setAnchors(Vec2::zero(), Vec2::one());
        rt.sizeDelta = Vec2::zero();
        text(cap, "Give up", 30, TextAnchor::MiddleCenter);
    }

    cues.StationCue = &station;
    cues.StationName = &name;
    cues.StationDistance = &left;
    cues.LimitCue = &limit;
    cues.LimitValue = &value;
    cues.LimitDistance = &ahead;
    cues.MissedText = &missed;
    // This is the panel, not the text child that carries the kDoorHint name, so showing it brings
    // up both.
    cues.DoorHint = &hint;
    return cues;
}

} // namespace ns
