#include "scenes/frontend/RewardPanels.h"

#include "environment/ButtonSound.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/DailyBonusScript.h"
#include "rewards/DailyRewardNew1.h"
#include "rewards/FreeGiftCountDown.h"

#include <string>

namespace ns {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kPanelInk{0.05f, 0.08f, 0.16f, 0.94f};
constexpr Color kTileInk{0.16f, 0.24f, 0.42f, 1.f};
constexpr Color kGold{1.f, 0.84f, 0.3f, 1.f};
constexpr Color kCheck{0.3f, 0.85f, 0.35f, 1.f};

GameObject& rect(Engine& e, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(kCentre, kCentre);
    rt.pivot = kCentre;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    return o;
}

Image& image(GameObject& o, const std::string& sprite, Color color, bool catchesPointer = false) {
    auto& img = o.addComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    img.type = ImageType::Sliced;
    img.raycastTarget = catchesPointer;
    return img;
}

Text& label(Engine& e, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size, const std::string& content,
            int fontSize, Color color = Color::white()) {
    GameObject& o = rect(e, name, parent, pos, size);
    auto& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = color;
    t.raycastTarget = false;
    t.font = "DejaVuSans-Bold";
    return t;
}

Button& button(Engine& e, const std::string& name, GameObject& parent, Vec2 pos, const std::string& caption) {
    GameObject& o = rect(e, name, parent, pos, {300.f, 76.f});
    image(o, "panel_button", Color::white(), true);
    auto& b = o.addComponent<Button>();
    o.addComponent<ButtonSound>();
    label(e, "Text", o, {0.f, 0.f}, {300.f, 76.f}, caption, 30);
    return b;
}

// A panel over the middle of the screen with its title.
GameObject& panel(Engine& e, const std::string& name, GameObject& canvas, const std::string& title) {
    GameObject& p = rect(e, name, canvas, {0.f, 0.f}, {1080.f, 560.f});
    image(p, "panel", kPanelInk, true); // catches the pointer: the screen behind waits
    label(e, "Title", p, {0.f, 226.f}, {900.f, 64.f}, title, 44, kGold);
    return p;
}

// Seven tiles in a row, each with its day, its coins and an empty slot for a mark.
template <class EachTile> void tiles(Engine& e, GameObject& parent, const std::array<int, 7>& coins, EachTile each) {
    for (int i = 0; i < 7; ++i) {
        const float x = -438.f + 146.f * static_cast<float>(i);
        GameObject& t = rect(e, "Day" + std::to_string(i + 1), parent, {x, 30.f}, {132.f, 220.f});
        Image& bg = image(t, "rounded", kTileInk);
        Text& day = label(e, "DayCaption", t, {0.f, 78.f}, {132.f, 40.f}, "Day " + std::to_string(i + 1), 24);
        label(e, "Coins", t, {0.f, 10.f}, {132.f, 40.f}, std::to_string(coins[static_cast<std::size_t>(i)]), 28, kGold);
        each(i, t, bg, day);
    }
}

} // namespace

RewardPanels::Bonus RewardPanels::buildDailyBonus(Engine& engine, GameObject& canvas, GameObject& menuPanel) {
    Bonus out;
    GameObject& p = panel(engine, "DailyBonus", canvas, "Daily Bonus");
    out.panel = &p;
    auto& s = p.addComponent<DailyBonusScript>();
    s.DailyBonusObj = &p;
    s.MenuObj = &menuPanel;
    std::array<int, 7> coins{};
    for (int n = 1; n <= 7; ++n)
        coins[static_cast<std::size_t>(n - 1)] = DailyBonusScript::coinsForDay(n);
    std::array<RectTransform*, 7> dayRects{};
    std::array<GameObject*, 7> marks{};
    tiles(engine, p, coins, [&](int i, GameObject& t, Image&, Text& day) {
        dayRects[static_cast<std::size_t>(i)] = t.getComponent<RectTransform>();
        GameObject& mark = rect(engine, "Right" + std::to_string(i + 1), t, {0.f, -50.f}, {56.f, 56.f});
        image(mark, "circle", kCheck);
        label(engine, "Tick", mark, {0.f, 0.f}, {56.f, 56.f}, "OK", 20);
        mark.setActive(false);
        marks[static_cast<std::size_t>(i)] = &mark;
        Text& today = label(engine, "Today", t, {0.f, -96.f}, {132.f, 32.f}, "Today", 22, kGold);
        today.gameObject().setActive(false);
        s.TodayText[static_cast<std::size_t>(i)] = &today.gameObject();
        if (i == 6) s.DayText = &day;
    });
    s.Day1 = dayRects[0];
    s.Day2 = dayRects[1];
    s.Day3 = dayRects[2];
    s.Day4 = dayRects[3];
    s.Day5 = dayRects[4];
    s.Day6 = dayRects[5];
    s.Day7 = dayRects[6];
    s.Right1 = marks[0];
    s.Right2 = marks[1];
    s.Right3 = marks[2];
    s.Right4 = marks[3];
    s.Right5 = marks[4];
    s.Right6 = marks[5];
    s.Right7 = marks[6];
    out.claim = &button(engine, "ClaimBtn", p, {0.f, -200.f}, "Claim");
    s.TodayClaimBtn = &out.claim->gameObject();
    DailyBonusScript* script = &s;
    const ObjectId self = p.id();
    out.claim->onClick.addListener([&engine, self, script] {
        // The panel's handle guards the pointer: a click after the scene has gone does nothing.
        if (engine.resolve(self)) script->DailyFunction("ClaimBtn");
    });
    out.script = &s;
    return out;
}

RewardPanels::Reward RewardPanels::buildDailyReward(Engine& engine, GameObject& canvas) {
    Reward out;
    GameObject& p = panel(engine, "DailyReward", canvas, "Daily Reward");
    auto& s = p.addComponent<DailyRewardNew1>();
    s.totalcoinsadded = kRewardCoins;
    tiles(engine, p, kRewardCoins, [&](int i, GameObject& t, Image& bg, Text&) {
        bg.color.a = 0.45f; // dim until it is the day's tile
        s.daytex[static_cast<std::size_t>(i)] = &bg;
        s.TodayPos[static_cast<std::size_t>(i)] = rect(engine, "TodayPos", t, {0.f, -96.f}, {10.f, 10.f}).getComponent<RectTransform>();
        s.CheckPos[static_cast<std::size_t>(i)] = rect(engine, "CheckPos", t, {0.f, -50.f}, {10.f, 10.f}).getComponent<RectTransform>();
    });
    GameObject& today = rect(engine, "TodayMarker", p, {-438.f, -66.f}, {132.f, 32.f});
    auto& todayText = today.addComponent<Text>();
    todayText.text = "Today";
    todayText.fontSize = 22;
    todayText.alignment = TextAnchor::MiddleCenter;
    todayText.color = kGold;
    todayText.raycastTarget = false;
    s.today = &image(today, "rounded", Color{0.f, 0.f, 0.f, 0.f});
    GameObject& check = rect(engine, "CheckMark", p, {0.f, -1000.f}, {56.f, 56.f});
    s.checkMark = &image(check, "circle", kCheck);
    out.claim = &button(engine, "ClaimButton", p, {0.f, -200.f}, "Claim");
    const ObjectId self = p.id();
    out.claim->onClick.addListener([&engine, self] {
        if (GameObject* o = engine.resolve(self)) o->sendMessage(Name("ClaimBtn"));
    });
    out.script = &s;
    return out;
}

FreeGiftCountDown& RewardPanels::buildFreeGiftClock(Engine& engine) {
    GameObject& o = engine.createObject("FreeGiftCountDown");
    auto& text = o.addComponent<OverlayText>();
    text.text = "10:00";
    o.transform().setPosition({0.02f, 0.97f, 0.f});
    text.fontSize = 26;
    text.color = Color{1.f, 0.84f, 0.3f, 1.f};
    auto& clock = o.addComponent<FreeGiftCountDown>();
    clock.TimerGui = &text;
    return clock;
}

} // namespace ns
