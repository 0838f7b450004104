/*
 * Puts together the object trees of two seven-tile reward panels and of a free-gift clock, then
 * hands the finished pieces to the scripts that run them. Both panels take the same path: a shared
 * frame, a row of tiles, and a callback per tile that adds what the panel's own script needs. The
 * script sits on the panel object, which is also the target of the claim button's click. Nothing
 * is kept here between calls; the caller gets pointers or a reference to what it has to wire
 * further.
 */
#include "scenes/frontend/RewardPanels.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/DailyBonusScript.h"
#include "rewards/DailyRewardNew1.h"
#include "rewards/FreeGiftCountDown.h"
#include "scenes/frontend/ScreenKit.h"

#include <string>

namespace ns {

namespace {

using K = ScreenKit;

constexpr Color kTileInk{0.16f, 0.24f, 0.42f, 1.f};
constexpr Color kCheck{0.3f, 0.85f, 0.35f, 1.f};
constexpr Vec2 kPanelSize{1080.f, 560.f};
constexpr Vec2 kClaimSize{320.f, 76.f};
constexpr Vec2 kClaimPos{0.f, -200.f};

// A panel over the middle of the screen with its title; it catches the pointer, so the screen behind waits.
GameObject& panel(ScreenKit& ui, const std::string& name, GameObject& canvas, const std::string& title) {
    GameObject& p = ui.rect(name, canvas, K::kCentre, {0.f, 0.f}, kPanelSize);
    ui.panel(p, Color{0.05f, 0.08f, 0.16f, 1.f}).raycastTarget = true;
    // The title box spans 194 to 258 above the middle, 22 below the panel's top edge at 280. The
    // label call leaves the font alone, so the bold one is set on the returned text.
    ui.label("Title", p, K::kCentre, {0.f, 226.f}, {900.f, 64.f}, title, 44, TextAnchor::MiddleCenter, K::kGold).font =
        K::kBoldFont;
    return p;
}

// Seven tiles in a row, each with its day and its coins.
template <class EachTile>
void tiles(ScreenKit& ui, GameObject& parent, const std::array<int, 7>& coins, EachTile each) {
    for (int i = 0; i < 7; ++i) {
        // Tile centres run from -438 to 438 in steps of 146. With tiles 132 wide that leaves gaps
        // of 14, and the outer edges at 504 stay 36 inside the 1080-wide panel. A new width or
        // count needs both numbers worked out again.
        const float x = -438.f + 146.f * static_cast<float>(i);
        GameObject& t = ui.rect("Day" + std::to_string(i + 1), parent, K::kCentre, {x, 30.f}, {132.f, 220.f});
        Image& bg = ui.image(t, "rounded", false, kTileInk);
        bg.type = ImageType::Sliced;
        Text& day =
            ui.label("DayCaption", t, K::kCentre, {0.f, 78.f}, {132.f, 40.f}, "Day " + std::to_string(i + 1), 24);
        ui.label("Coins", t, K::kCentre, {0.f, 10.f}, {132.f, 40.f}, std::to_string(coins[static_cast<std::size_t>(i)]),
                 28, TextAnchor::MiddleCenter, K::kGold);
        // The callback gets the index from 0 while the object names count from 1, so index 6 is
        // "Day7". It runs before tiles() returns, which is why callers may capture their locals by
        // reference.
        each(i, t, bg, day);
    }
}

// The picture goes on the returned object itself and the tick is a child of it. buildDailyReward
// relies on that when it asks the mark for its Image.
GameObject& checkMark(ScreenKit& ui, const std::string& name, GameObject& parent, Vec2 pos) {
    GameObject& mark = ui.rect(name, parent, K::kCentre, pos, {56.f, 56.f});
    ui.image(mark, "circle", false, kCheck);
    ui.label("Tick", mark, K::kCentre, {0.f, 0.f}, {56.f, 56.f}, "OK", 20);
    return mark;
}

} // namespace

RewardPanels::Bonus RewardPanels::buildDailyBonus(Engine& engine, GameObject& canvas, GameObject& menuPanel) {
    ScreenKit ui(engine);
    Bonus out;
    GameObject& p = panel(ui, "DailyBonus", canvas, "Daily Bonus");
    out.panel = &p;
    auto& s = p.addComponent<DailyBonusScript>();
    s.DailyBonusObj = &p;
    s.MenuObj = &menuPanel;
    // coinsForDay counts days from 1 and the array from 0, hence the n - 1. The amounts come from
    // the script, so the tiles have no table of their own to keep in step.
    std::array<int, 7> coins{};
    for (int n = 1; n <= 7; ++n)
        coins[static_cast<std::size_t>(n - 1)] = DailyBonusScript::coinsForDay(n);
    std::array<RectTransform*, 7> days{};
    std::array<GameObject*, 7> marks{};
    // Marks and "Today" captions are made for the seven tiles and switched off at once; the script
    // gets pointers to them and so can show the ones that apply.
    tiles(ui, p, coins, [&](int i, GameObject& t, Image&, Text& day) {
        const auto at = static_cast<std::size_t>(i);
        days[at] = t.getComponent<RectTransform>();
        marks[at] = &checkMark(ui, "Right" + std::to_string(i + 1), t, {0.f, -50.f});
        marks[at]->setActive(false);
        Text& today = ui.label("Today", t, K::kCentre, {0.f, -96.f}, {132.f, 32.f}, "Today", 22,
                               TextAnchor::MiddleCenter, K::kGold);
        today.gameObject().setActive(false);
        s.TodayText[at] = &today.gameObject();
        // The seventh tile's day caption is the one handed over as DayText.
        if (i == 6) s.DayText = &day;
    });
    // The script has a separate field for each day, so the arrays filled by the callback are
    // unpacked here, after tiles() has run.
    s.Day1 = days[0];
    s.Day2 = days[1];
    s.Day3 = days[2];
    s.Day4 = days[3];
    s.Day5 = days[4];
    s.Day6 = days[5];
    s.Day7 = days[6];
    s.Right1 = marks[0];
    s.Right2 = marks[1];
    s.Right3 = marks[2];
    s.Right4 = marks[3];
    s.Right5 = marks[4];
    s.Right6 = marks[5];
    s.Right7 = marks[6];
    // The click goes to the panel, so "ClaimPressed" has to be answered by a component on that
    // object; otherwise the button just logs an error.
    out.claim =
        &ui.button("ClaimBtn", p, K::kCentre, kClaimPos, kClaimSize, "Claim", Key::Enter, p.id(), "ClaimPressed");
    s.TodayClaimBtn = &out.claim->gameObject();
    out.script = &s;
    return out;
}

RewardPanels::Reward RewardPanels::buildDailyReward(Engine& engine, GameObject& canvas) {
    ScreenKit ui(engine);
    Reward out;
    GameObject& p = panel(ui, "DailyReward", canvas, "Daily Reward");
    auto& s = p.addComponent<DailyRewardNew1>();
    // The script's amounts and the numbers on the tiles come from the same array, so a change to
    // kRewardCoins reaches both.
    s.totalcoinsadded = kRewardCoins;
    tiles(ui, p, kRewardCoins, [&](int i, GameObject& t, Image& bg, Text&) {
        const auto at = static_cast<std::size_t>(i);
        bg.color.a = 0.45f; // dim until it is the day's tile
        s.daytex[at] = &bg;
        // TodayPos and CheckPos are bare rectangles without a picture: they mark places inside a
        // tile for the script to read.
        s.TodayPos[at] = ui.rect("TodayPos", t, K::kCentre, {0.f, -90.f}, {10.f, 10.f}).getComponent<RectTransform>();
        s.CheckPos[at] = ui.rect("CheckPos", t, K::kCentre, {0.f, -50.f}, {10.f, 10.f}).getComponent<RectTransform>();
    });
    // Starts on the first tile's TodayPos: x is -438, and the tile's height of 30 plus the mark's
    // -90 gives -60. If the tile row moves, this start has to move with it.
    GameObject& today = ui.rect("TodayMarker", p, K::kCentre, {-438.f, -60.f}, {116.f, 32.f});
    s.today = &ui.sliced(today, "rounded", false, Color{1.f, 0.8f, 0.15f, 0.35f});
    ui.label("Text", today, K::kCentre, {0.f, 0.f}, {116.f, 32.f}, "Today", 22, TextAnchor::MiddleCenter, K::kGold);
    // The check mark waits off the panel until a claim puts it on the day's tile.
    GameObject& check = checkMark(ui, "CheckMark", p, {0.f, -2000.f});
    s.checkMark = check.getComponent<Image>();
    out.claim = &ui.button("ClaimButton", p, K::kCentre, kClaimPos, kClaimSize, "Claim", Key::R, p.id(), "ClaimBtn");
    out.script = &s;
    return out;
}

FreeGiftCountDown& RewardPanels::buildFreeGiftClock(Engine& engine) {
    GameObject& o = engine.createObject("FreeGiftCountDown");
    auto& text = o.addComponent<OverlayText>();
    text.text = "10:00";
    o.transform().setPosition({0.02f, 0.97f, 0.f});
    text.fontSize = 26;
    text.color = ScreenKit::kGold;
    text.setEnabled(false); // the map shows it
    auto& clock = o.addComponent<FreeGiftCountDown>();
    // The clock and its text sit on the same object, so the pointer lasts as long as that object
    // keeps both.
    clock.TimerGui = &text;
    return clock;
}

} // namespace ns
