// The level map played as a player plays it: drags along the map, taps on its stations through the map
// camera, the popup's buttons and the keys; the outcome read from the screen, the store and the loading
// screen's destination.
#include "FrontEndFixture.h"

#include "frontend/LevelButton.h"
#include "frontend/LevelSelection.h"
#include "frontend/Loading.h"
#include "frontend/ObjectivePopUp.h"
#include "level/LevelTables.h"
#include "level/TrainController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/FreeGiftCountDown.h"

#include <cmath>

namespace {

using fetest::FrontEnd;

ns::LevelSelection& map(FrontEnd& f) {
    return *f.obj("LevelSelection").getComponent<ns::LevelSelection>();
}
ns::LevelButton& button(FrontEnd& f, int level) {
    return *f.obj("LevelButton" + std::to_string(level)).getComponent<ns::LevelButton>();
}
ns::ObjectivePopUp* popup(FrontEnd& f) {
    ns::GameObject* o = map(f).Objective.get();
    return o ? o->getComponent<ns::ObjectivePopUp>() : nullptr;
}
std::string textOf(FrontEnd& f, const std::string& name) {
    auto* t = f.obj(name).getComponentInChildren<ns::Text>();
    return t ? t->text : "";
}
// Which of a button's pictures show: stars, padlock, "Soon".
int starsShown(FrontEnd& f, int level) {
    int n = 0;
    for (ns::GameObject* star : button(f, level).StarImages)
        n += star->activeSelf() ? 1 : 0;
    return n;
}
bool padlockShown(FrontEnd& f, int level) {
    return button(f, level).LockImg.get()->activeSelf();
}
float camX(FrontEnd& f) {
    return f.obj("MapCamera").transform().position().x;
}

TEST(LevelMap, FirstVisitUnlocksLevelOneRunsTheMarkerThereAndOpensItsObjective) {
    FrontEnd f;
    f.open("LevelSelection");
    EXPECT_EQ(f.prefs().getInt("LevelsUnlocked"), 1);
    EXPECT_EQ(f.prefs().getIntList("StarsSaved"), std::vector<std::int32_t>(50, 0));
    EXPECT_TRUE(button(f, 1).unLocked);
    EXPECT_FALSE(padlockShown(f, 1));
    for (int level = 2; level <= 20; ++level)
        EXPECT_TRUE(padlockShown(f, level)) << level;
    EXPECT_FALSE(f.shown("ObjectivePopUp"));
    f.frames(2.1f);
    ASSERT_TRUE(f.shown("ObjectivePopUp"));
    EXPECT_EQ(textOf(f, "LevelText"), "Level 1");
    EXPECT_EQ(textOf(f, "StartStationText"), "Fairfield");
    const ns::Vec3 marker = f.obj("Train").transform().position();
    EXPECT_NEAR(ns::Vec3::distance(marker, ns::LevelSelectionBuilder::stationAt(1)), 0.f, 0.05f);
    EXPECT_NEAR(camX(f), ns::LevelSelectionBuilder::stationAt(1).x, 0.05f);
    EXPECT_EQ(ns::ObjectivePopUp::instance.get(), popup(f));
}

// Stored stars out of 0..3 are brought into range (and written back); buttons of locked levels show the
// padlock and no stars.
TEST(LevelMap, ButtonsShowStoredStarsClampedAndPadlocksBeyondTheUnlockedLevels) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 3);
    std::vector<std::int32_t> stars(50, 0);
    stars[0] = 3, stars[1] = 9, stars[2] = -4, stars[3] = 2;
    f.prefs().setIntList("StarsSaved", stars);
    f.open("LevelSelection");
    EXPECT_EQ(starsShown(f, 1), 3);
    EXPECT_EQ(starsShown(f, 2), 3);
    EXPECT_EQ(starsShown(f, 3), 0);
    EXPECT_EQ(starsShown(f, 4), 0) << "locked: no stars whatever is stored";
    EXPECT_TRUE(padlockShown(f, 4));
    const auto after = f.prefs().getIntList("StarsSaved");
    ASSERT_EQ(after.size(), 50u);
    EXPECT_EQ(after[1], 3);
    EXPECT_EQ(after[2], 0);
    // A short list is padded to 50.
    FrontEnd g;
    g.prefs().setIntList("StarsSaved", {2, 1});
    g.open("LevelSelection");
    EXPECT_EQ(g.prefs().getIntList("StarsSaved").size(), 50u);
    EXPECT_EQ(starsShown(g, 1), 2);
}

// A stored count that is no level count is repaired before anything indexes with it.
TEST(LevelMap, UnlockedCountOutOfRangeIsRepairedAndTheMapComesToASaneLevel) {
    struct Case {
        int stored, repaired, shown;
    };
    for (const Case c : {Case{0, 1, 1}, Case{-7, 1, 1}, Case{21, 21, 20}, Case{500, 21, 20}}) {
        FrontEnd f;
        f.prefs().setInt("LevelsUnlocked", c.stored);
        f.open("LevelSelection");
        f.frames(2.1f);
        EXPECT_EQ(f.prefs().getInt("LevelsUnlocked"), c.repaired) << c.stored;
        EXPECT_EQ(map(f).LevelToGo, c.shown) << c.stored;
        EXPECT_EQ(textOf(f, "LevelText"), "Level " + std::to_string(c.shown)) << c.stored;
        EXPECT_EQ(button(f, 20).unLocked, c.repaired == 21) << c.stored;
    }
}

TEST(LevelMap, DragMovesTheMapWithTheFingerAndItGlidesToRestWithinItsEnds) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 10);
    f.open("LevelSelection");
    const float start = camX(f);
    f.drag({900.f, 400.f}, {500.f, 400.f}); // finger to the left: the map follows, the camera goes right
    const float released = camX(f);
    EXPECT_GT(released, start);
    f.frames(3.f);
    EXPECT_GT(camX(f), released) << "glides on after release";
    const float rest = camX(f);
    f.frames(1.f);
    EXPECT_NEAR(camX(f), rest, 0.01f);
    for (int i = 0; i < 6; ++i)
        f.drag({100.f, 400.f}, {1200.f, 400.f});
    f.frames(3.f);
    EXPECT_FLOAT_EQ(camX(f), ns::LevelSelection::kCamMinX);
}

TEST(LevelMap, TapOpensAnUnlockedLevelAtRestButNotALockedOneNorOneWhileGliding) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 2);
    f.open("LevelSelection");
    f.tapWorld("LevelButton1");
    ASSERT_TRUE(f.shown("ObjectivePopUp"));
    EXPECT_EQ(ns::LevelSelection::LevelSelected, 1);
    EXPECT_EQ(textOf(f, "LevelText"), "Level 1");
    f.frames(2.5f); // still open: the timed opening leaves an open popup as it is
    EXPECT_EQ(textOf(f, "LevelText"), "Level 1");
    f.click("CloseButton");
    EXPECT_FALSE(f.shown("ObjectivePopUp"));
    f.tapWorld("LevelButton3"); // locked
    EXPECT_FALSE(f.shown("ObjectivePopUp"));
    // A drag that ends on a station, the map still moving, is no tap.
    const ns::Vec3 p = ns::Camera::main(f.engine)->worldToScreenPoint(f.obj("LevelButton2").transform().position());
    f.drag({p.x + 30.f, p.y}, {p.x, p.y}, 3);
    EXPECT_GT(std::fabs(map(f).xDif), ns::LevelSelection::kTapStillness);
    EXPECT_FALSE(f.shown("ObjectivePopUp"));
    f.frames(3.f);
    f.tapWorld("LevelButton2");
    ASSERT_TRUE(f.shown("ObjectivePopUp"));
    EXPECT_EQ(textOf(f, "LevelText"), "Level 2");
}

TEST(LevelMap, PlaySendsTheLoadingScreenToTheLevelOnlyWhenItIsUnlockedAndBuilt) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 3);
    f.open("LevelSelection");
    f.frames(2.1f);
    // Level 3 is unlocked, but this build has scenes for levels 1 and 2 only.
    EXPECT_EQ(textOf(f, "LevelText"), "Level 3");
    EXPECT_TRUE(f.shown("UnavailableText"));
    EXPECT_FALSE(f.obj("PlayButton").getComponent<ns::Button>()->interactable);
    ns::Loading::LevelToGO = "Menu";
    f.click("PlayButton");
    popup(f)->GotoLeve();
    EXPECT_FALSE(f.requested("Loading"));
    // Level 4 is locked: padlock, a half-transparent play button, and nothing happens.
    f.click("RightButton");
    EXPECT_EQ(textOf(f, "LevelText"), "Level 4");
    EXPECT_TRUE(f.shown("LockImage"));
    EXPECT_FLOAT_EQ(f.obj("PlayButton").getComponent<ns::Image>()->color.a, 0.5f);
    popup(f)->GotoLeve();
    map(f).GotoLevl(4);
    map(f).GotoLevl(3);
    EXPECT_FALSE(f.requested("Loading"));
    EXPECT_EQ(ns::Loading::LevelToGO, "Menu");
    // Level 2: played.
    f.click("LeftButton");
    f.click("LeftButton");
    EXPECT_EQ(textOf(f, "LevelText"), "Level 2");
    EXPECT_FALSE(f.shown("LockImage"));
    EXPECT_FALSE(f.shown("UnavailableText"));
    f.click("PlayButton");
    EXPECT_TRUE(f.requested("Loading"));
    EXPECT_EQ(ns::Loading::LevelToGO, "Level2");
}

// Level 12 of tables with 630 s and 1000 XP: picture 2, 10:30, the three star targets.
TEST(LevelMap, PopupShowsTheWorkedExampleOfTheTables) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 21);
    f.open("LevelSelection");
    ns::ObjectivePopUp& p = *popup(f);
    p.tables.TotalTime[11] = 630;
    p.tables.maxXP[11] = 1000;
    map(f).Objective.get()->setActive(true);
    p.ShowObjective(12);
    EXPECT_EQ(textOf(f, "TimeText"), "10:30");
    EXPECT_EQ(textOf(f, "Star1Target"), "333XP");
    EXPECT_EQ(textOf(f, "Star2Target"), "666XP");
    EXPECT_EQ(textOf(f, "Star3Target"), "1000XP");
    EXPECT_EQ(f.obj("LevelImage").getComponent<ns::Image>()->sprite, "level_picture_2");
    EXPECT_EQ(ns::ObjectivePopUp::timeText(300), "5:00");
    EXPECT_EQ(ns::ObjectivePopUp::timeText(75), "1:15");
}

// The popup's tables stay readable for the levels after the map is gone; the live pointer does not dangle.
TEST(LevelMap, PopupTablesOutliveTheMapScene) {
    FrontEnd f;
    f.open("LevelSelection");
    f.frames(2.1f);
    const int expected = popup(f)->tables.totalTimeOf(5);
    f.open("Menu");
    EXPECT_EQ(ns::ObjectivePopUp::instance.get(), nullptr);
    ASSERT_TRUE(ns::ObjectivePopUp::instance.hasTables());
    EXPECT_EQ(ns::ObjectivePopUp::instance.tables().totalTimeOf(5), expected);
    EXPECT_EQ(ns::ObjectivePopUp::instance.tables().startStationOf(1), "Fairfield");
}

TEST(LevelMap, KeysStepTheLevelPlayCloseAndGoBack) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 2);
    f.open("LevelSelection");
    f.press(ns::Key::Left); // opens the popup at the preselected level, then steps down
    ASSERT_TRUE(f.shown("ObjectivePopUp"));
    EXPECT_EQ(textOf(f, "LevelText"), "Level 1");
    f.press(ns::Key::Right);
    EXPECT_EQ(textOf(f, "LevelText"), "Level 2");
    f.frames(0.6f);
    EXPECT_NEAR(camX(f), ns::LevelSelectionBuilder::stationAt(2).x, 0.05f);
    f.press(ns::Key::Backspace);
    EXPECT_FALSE(f.shown("ObjectivePopUp"));
    f.press(ns::Key::Enter);
    ASSERT_TRUE(f.shown("ObjectivePopUp"));
    f.press(ns::Key::Enter);
    EXPECT_EQ(ns::Loading::LevelToGO, "Level2");
    EXPECT_TRUE(f.requested("Loading"));

    FrontEnd g;
    ns::TrainController::mouseOverUI = true;
    g.open("LevelSelection");
    EXPECT_FALSE(ns::TrainController::mouseOverUI);
    g.press(ns::Key::Backspace);
    EXPECT_TRUE(g.requested("TrainSelection"));
}

} // namespace

namespace {

// The free-gift clock's flag brings the gift up over the map, which then holds still; claiming pays 500.
TEST(LevelMap, FreeGiftComesUpWhenTheClockRanOutBlocksTheMapAndPaysOnClaim) {
    FrontEnd f;
    f.prefs().setInt("LevelsUnlocked", 10);
    f.prefs().setInt("TotalMoney", 250);
    f.open("LevelSelection");
    f.frames(1.2f);
    EXPECT_FALSE(f.shown("FreeGift"));
    ns::FreeGiftCountDown::FreeGiftWon = true;
    f.frames(1.2f);
    ASSERT_TRUE(f.shown("FreeGift"));
    EXPECT_FALSE(ns::FreeGiftCountDown::FreeGiftWon);
    const float before = camX(f);
    f.drag({900.f, 300.f}, {300.f, 300.f});
    f.frames(1.f);
    EXPECT_FLOAT_EQ(camX(f), before);
    f.frames(1.f);
    f.click("ClaimButton");
    EXPECT_FALSE(f.shown("FreeGift"));
    EXPECT_EQ(f.prefs().getInt("TotalMoney"), 750);
    EXPECT_EQ(textOf(f, "MoneyText"), "750");
    f.frames(2.f);
    EXPECT_FALSE(f.shown("FreeGift")) << "one gift per run-out of the clock";
}

} // namespace
