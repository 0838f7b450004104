// The garage played as a player plays it: clicks on its buttons, drags on the view, keys; the outcome read
// from the screen and the store (and, for a buy, from the store's file with SQLite itself).
#include "FrontEndFixture.h"

#include "ads/AdManager.h"
#include "frontend/OrbitCamera.h"
#include "frontend/TrainSelection.h"
#include "level/TrainController.h"
#include "platform/ui/Text.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using fetest::FrontEnd;

std::string textOf(FrontEnd& f, const std::string& name) {
    auto* t = f.obj(name).getComponentInChildren<ns::Text>();
    return t ? t->text : "";
}

// What the player sees of ownership: the continue button for an owned locomotive, the price and buy for a
// locked one, never both.
void expectOwnedShown(FrontEnd& f, bool owned) {
    EXPECT_EQ(f.shown("ContinueButton"), owned);
    EXPECT_EQ(f.shown("BuyButton"), !owned);
    EXPECT_EQ(f.shown("PriceParent"), !owned);
    EXPECT_EQ(f.shown("PriceText"), !owned);
}

TEST(Garage, FirstOpeningOwnsLocomotiveOneAndContinuesToTheMap) {
    FrontEnd f;
    f.open("TrainSelection");
    EXPECT_EQ(f.prefs().getInt("TrainStatus1"), 1);
    EXPECT_EQ(f.prefs().getInt("SelTrain"), 1);
    EXPECT_TRUE(f.shown("Train1"));
    EXPECT_FALSE(f.shown("Train2"));
    EXPECT_FALSE(f.shown("PrevButton"));
    EXPECT_TRUE(f.shown("NextButton"));
    expectOwnedShown(f, true);
    EXPECT_EQ(textOf(f, "MoneyText"), "0");
    f.click("ContinueButton");
    EXPECT_TRUE(f.requested("LevelSelection"));
    EXPECT_EQ(f.prefs().getInt("SelTrain"), 1);
}

TEST(Garage, BuyingLocomotiveTwoChargesItsPriceOnceAndKeepsItInTheStoreFile) {
    const auto db = std::filesystem::temp_directory_path() / ("ns_garage_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(db);
    {
        FrontEnd f;
        ASSERT_TRUE(f.prefs().open(db));
        f.prefs().setInt("TotalMoney", 1500);
        f.open("TrainSelection");
        f.click("NextButton");
        f.frames(0.7f);
        EXPECT_TRUE(f.shown("Train2"));
        EXPECT_FALSE(f.shown("Train1"));
        expectOwnedShown(f, false);
        EXPECT_EQ(textOf(f, "PriceText"), "1000");
        f.click("BuyButton");
        EXPECT_EQ(f.prefs().getInt("TotalMoney"), 500);
        EXPECT_EQ(textOf(f, "MoneyText"), "500");
        expectOwnedShown(f, true);
        // A second buy of the owned locomotive (the key, and the operation itself) takes nothing.
        f.press(ns::Key::B);
        ns::TrainSelection::instance->BuyTrain();
        EXPECT_EQ(f.prefs().getInt("TotalMoney"), 500);
        f.click("ContinueButton");
        EXPECT_TRUE(f.requested("LevelSelection"));
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto intOf = [&](const char* key) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        const long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -999;
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(intOf("TotalMoney"), 500);
    EXPECT_EQ(intOf("TrainStatus2"), 1);
    EXPECT_EQ(intOf("SelTrain"), 2);
    sqlite3_close(raw);
    std::filesystem::remove(db);
}

TEST(Garage, ABalanceShortOfThePriceBuysNothingAndAnExactOneLeavesZero) {
    for (int money : {999, 1000}) {
        FrontEnd f;
        f.prefs().setInt("TotalMoney", money);
        f.open("TrainSelection");
        f.press(ns::Key::Right);
        f.click("BuyButton");
        const bool bought = money >= 1000;
        EXPECT_EQ(f.prefs().getInt("TotalMoney"), bought ? 0 : money);
        EXPECT_EQ(f.prefs().hasKey("TrainStatus2"), bought);
        EXPECT_EQ(f.shown("NoticeText"), !bought);
        expectOwnedShown(f, bought);
        // The continue key does nothing for a locomotive still locked.
        f.press(ns::Key::Enter);
        EXPECT_EQ(f.requested("LevelSelection"), bought);
    }
}

// A stored selection that is not a locomotive would index past the six models: shown and stored as 1.
TEST(Garage, StoredSelectionOutsideOneToSixIsRepairedToOne) {
    for (int bad : {0, 7, -3, 1000}) {
        FrontEnd f;
        f.prefs().setInt("SelTrain", bad);
        f.open("TrainSelection");
        EXPECT_TRUE(f.shown("Train1")) << bad;
        EXPECT_EQ(f.prefs().getInt("SelTrain"), 1) << bad;
        EXPECT_TRUE(f.engine.log().contains("\"SelTrain\"")) << bad;
    }
    FrontEnd f;
    f.prefs().setString("SelTrain", "four");
    f.open("TrainSelection");
    EXPECT_TRUE(f.shown("Train1"));
    EXPECT_EQ(f.prefs().getInt("SelTrain"), 1);
}

// A damaged ownership value (2) shows the continue button, and that button then works: one test for both.
TEST(Garage, ShownOwnershipAndContinueAgreeOnADamagedStatus) {
    FrontEnd f;
    f.prefs().setInt("SelTrain", 3);
    f.prefs().setInt("TrainStatus3", 2);
    f.open("TrainSelection");
    EXPECT_TRUE(f.shown("Train3"));
    expectOwnedShown(f, true);
    f.click("ContinueButton");
    EXPECT_TRUE(f.requested("LevelSelection"));
    EXPECT_EQ(f.prefs().getInt("SelTrain"), 3);
    EXPECT_EQ(f.prefs().getInt("TrainStatus3"), 1);
}

TEST(Garage, PagingStopsAtBothEndsAndTheKeysPageToo) {
    FrontEnd f;
    f.open("TrainSelection");
    for (int i = 0; i < 8; ++i)
        f.press(ns::Key::Right);
    EXPECT_EQ(ns::TrainSelection::instance->index, 6);
    EXPECT_TRUE(f.shown("Train6"));
    EXPECT_FALSE(f.shown("NextButton"));
    EXPECT_TRUE(f.shown("PrevButton"));
    f.click("PrevButton");
    EXPECT_EQ(ns::TrainSelection::instance->index, 5);
    for (int i = 0; i < 8; ++i)
        f.press(ns::Key::A);
    EXPECT_EQ(ns::TrainSelection::instance->index, 1);
    f.click("BackButton");
    EXPECT_TRUE(f.requested("Menu"));
}

// A drag swings the camera sideways within its arc, also when the last level ended with a finger on one of
// its controls (the flag that says so is cleared when the garage loads); a drag that starts on a button
// leaves the camera alone.
TEST(Garage, DragSwingsTheCameraWithinItsArcEvenAfterALevelLeftTheControlFlagSet) {
    FrontEnd f;
    ns::TrainController::mouseOverUI = true;
    f.open("TrainSelection");
    EXPECT_FALSE(ns::TrainController::mouseOverUI);
    f.frames(2.f); // the opening drift dies out
    auto* orbit = f.obj("GarageCamera").getComponent<ns::OrbitCamera>();
    const float before = orbit->x;
    f.drag({400.f, 250.f}, {900.f, 250.f});
    f.frames(1.f);
    EXPECT_GT(orbit->x, before + 3.f);
    EXPECT_LE(orbit->x, ns::OrbitCamera::kGarageYawMax);
    for (int i = 0; i < 4; ++i)
        f.drag({100.f, 250.f}, {1200.f, 250.f});
    f.frames(1.f);
    EXPECT_FLOAT_EQ(orbit->x, ns::OrbitCamera::kGarageYawMax);
    for (int i = 0; i < 6; ++i)
        f.drag({1200.f, 250.f}, {100.f, 250.f});
    f.frames(1.f);
    EXPECT_FLOAT_EQ(orbit->x, ns::OrbitCamera::kGarageYawMin);
    // The camera looks at the locomotive from its distance whatever the swing.
    const ns::Vec3 cam = f.obj("GarageCamera").transform().position();
    const ns::Vec3 target = f.obj("CamTarget").transform().position();
    EXPECT_NEAR(ns::Vec3::distance(cam, target), ns::TrainSelectionBuilder::kCameraDistance, 0.01f);

    const float atRest = orbit->x;
    auto* next = f.obj("NextButton").getComponent<ns::RectTransform>();
    const ns::Rect r = next->screenRect(f.screen);
    f.drag({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, {200.f, 400.f});
    f.frames(1.f);
    EXPECT_FLOAT_EQ(orbit->x, atRest);
}

} // namespace

namespace {

// The video button is there only when the run has an ad manager; a video watched to the end pays 500 once
// (the manager's credit) and the balance on screen shows it at once.
TEST(Garage, RewardedVideoButtonNeedsTheAdManagerAndAWatchedVideoPaysOnceOnScreen) {
    {
        FrontEnd f;
        f.open("TrainSelection");
        EXPECT_FALSE(f.shown("VideoButton"));
    }
    FrontEnd f;
    f.prefs().setInt("TotalMoney", 100);
    f.engine.createObject("AdManager").addComponent<ns::AdManager>();
    f.open("TrainSelection");
    EXPECT_TRUE(f.shown("VideoButton"));
    f.click("VideoButton"); // no SDK in this run: nothing is shown and nothing paid
    EXPECT_EQ(f.prefs().getInt("TotalMoney"), 100);
    ns::AdManager::creditReward(f.engine);
    EXPECT_EQ(f.prefs().getInt("TotalMoney"), 600);
    EXPECT_EQ(textOf(f, "MoneyText"), "600");
}

} // namespace

namespace {

// After release the swing coasts, losing a tenth of its speed each frame; a second finger stops it at once.
TEST(Garage, SwingCoastsAfterReleaseAndASecondFingerStopsIt) {
    FrontEnd f;
    f.open("TrainSelection");
    f.frames(2.f);
    auto* orbit = f.obj("GarageCamera").getComponent<ns::OrbitCamera>();
    f.input.touchBegan(0, {300.f, 250.f});
    f.frame();
    for (int i = 1; i <= 6; ++i) {
        f.input.touchMoved(0, {300.f + 25.f * float(i), 250.f});
        f.frame();
    }
    f.input.touchEnded(0, {450.f, 250.f});
    f.frame();
    const float d0 = orbit->DiffValue.x;
    ASSERT_GT(d0, 0.f);
    f.frame();
    EXPECT_NEAR(orbit->DiffValue.x, d0 * 0.9f, 1e-6f);
    const float coasting = orbit->x;
    f.frame();
    EXPECT_GT(orbit->x, coasting);
    f.input.touchBegan(0, {300.f, 250.f});
    f.input.touchBegan(1, {700.f, 250.f});
    f.frame();
    EXPECT_EQ(orbit->DiffValue.x, 0.f);
    const float stopped = orbit->x;
    f.frame();
    EXPECT_EQ(orbit->x, stopped);
    EXPECT_FLOAT_EQ(ns::OrbitCamera::ClampAngle(370.f, -20.f, 80.f), 10.f);
    EXPECT_FLOAT_EQ(ns::OrbitCamera::ClampAngle(-370.f, -20.f, 80.f), -10.f);
}

} // namespace
