// The screens between levels as a player sees them, drawn through the game's own window: the menu, its
// settings panel, the loading screen, a completed level with its stars and a failed one with its headline.
// Each must be a real picture; the stars must show gold where they were earned, grey where not. Set
// NS_PICTURES_DIR to keep the pictures (PNG) for a look by eye.
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "frontend/Loading.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

using namespace ns;

namespace {

// The window, the game's Screen and each capture share this size, which is what lets a rectangle
// from screenRect be used directly as pixel positions in the picture.
constexpr int kWidth = 1280, kHeight = 800;

// The window is made on the first call and kept until the process ends, so all tests in this file
// draw into the same one. Vsync is off so that a swap need not wait for the display.
Window& window() {
    static std::unique_ptr<Window> w = [] {
        Window::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.title = "front-end pictures";
        return std::make_unique<Window>(o);
    }();
    return *w;
}

// Each test gets its own engine, prefs and renderers; only the window is shared.
class ScreenPictures : public ::testing::Test {
protected:
    void SetUp() override {
        window();
        Engine::Options o;
        o.realtime = Time::Realtime::Frames;
        engine = std::make_unique<Engine>(o);
        app::GameSetup::Options setup = app::GameSetup::defaults();
        setup.prefs = {{"IsgameStarted", std::string("true")}};
        setup.quietLinks = true;
        const app::GameSetup::Installed systems = app::GameSetup::install(*engine, setup);
        keys = systems.keys;
        systems.screen->setSize(kWidth, kHeight);
        // The claimed rewards must be in the prefs before a test loads the menu.
        takeTodaysRewards();
        app::registerGameScenes(*engine);
        // The texture set comes first because both renderers are built on a reference to it.
        textures = std::make_unique<TextureSet>(engine->log());
        scene = std::make_unique<SceneRenderer>(*textures, engine->log());
        app::WindowedRunner::addGameSkies(*scene, *textures);
        ui = std::make_unique<UiRenderer>(*textures);
    }
    // Taken down in the reverse of the building order: the renderers refer to the texture set, and
    // the texture set and scene renderer were given the engine's log, so the engine goes last.
    void TearDown() override {
        ui.reset();
        scene.reset();
        textures.reset();
        engine.reset();
    }
    // The day's bonus and reward were claimed earlier today, so the menu opens on its own buttons.
    void takeTodaysRewards() {
        // BonusAnchorDay and PlayDate below are worked out from this same moment, so the fixed
        // clock and the stored dates agree. If they drifted apart, the menu could see a new day
        // and offer rewards over its buttons.
        const auto now = Clock::fromCalendar(2027, 1, 10, 9);
        engine->clock().setFixed(now);
        PrefStore& prefs = PrefsSystem::of(*engine);
        // Only the first entry spells out std::pair. The list's type is deduced from it and the
        // plain braces after it follow, so it has to stay written that way.
        for (const auto& [key, value] : {std::pair{"TempForMonth", 1},
                                         {"MonthNumber", 1},
                                         {"TotalDays", 10},
                                         {"DifferentDate", 0},
                                         {"Previousvalue", 1},
                                         {"CallTheDailyBonus", 0},
                                         {"Dailyy7", 1},
                                         {"RewardDay", 1},
                                         {"RewardClaimed", 1},
                                         {"Time1", 1}})
            prefs.setInt(key, value);
        prefs.setInt("BonusAnchorDay", static_cast<int>(Clock::dayNumber(now)));
        prefs.setString("PlayDate", Clock::formatUtc(now));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(1.f / 60.f);
    }
    // The interface is drawn after the scene so that it lies on top, and the capture comes before
    // the swap, after which the back buffer can't be relied on. No engine frame runs here, so
    // drawing doesn't move the game on.
    Screenshot draw(const std::string& name) {
        scene->render(*engine, kWidth, kHeight);
        ui->draw(*engine, kWidth, kHeight);
        Screenshot shot = Screenshot::capture(kWidth, kHeight);
        window().swap();
        if (const char* dir = std::getenv("NS_PICTURES_DIR"); dir && *dir)
            shot.savePng(std::filesystem::path(dir) / (name + ".png"));
        return shot;
    }
    // Puts a result in place as if a level had just ended, without playing one. Call it before
    // loading the result scene. The fail reason is stored even when failed is false.
    void finish(int level, int stars, bool failed, FailType why) {
        LevelResult r;
        r.scene = "Level" + std::to_string(level);
        r.CurLevel = level;
        r.LevelStars = stars;
        r.TotalXP = 450;
        r.failed = failed;
        r.failTyepe = why;
        TrainController::instance.keep(r);
    }
    // The average colour inside a UI element's rectangle.
    Color inside(const Screenshot& s, GameObject* o) {
        // The element needs a RectTransform and must be large enough for its middle to cover a
        // pixel, since the pixel count is the divisor below.
        const Rect r = o->getComponent<RectTransform>()->screenRect(*engine->system<Screen>());
        double cr = 0, cg = 0, cb = 0;
        int n = 0;
        // Only the middle 30 per cent each way is averaged, which keeps edges and background out:
        // an element 100 pixels wide at x = 200 is read from 235 to 264.
        for (int y = int(r.y + r.height * 0.35f); y < int(r.y + r.height * 0.65f); ++y)
            for (int x = int(r.x + r.width * 0.35f); x < int(r.x + r.width * 0.65f); ++x) {
                // Screen points count up from the bottom and picture rows down from the top, so in
                // an 800-row picture y = 0 reads row 799.
                const Color c = s.pixel(x, s.height() - 1 - y);
                cr += c.r, cg += c.g, cb += c.b, ++n;
            }
        return {float(cr / n), float(cg / n), float(cb / n)};
    }

    // Declared first so that it is destroyed last, the same order TearDown follows.
    std::unique_ptr<Engine> engine;
    KeyInput* keys = nullptr;
    std::unique_ptr<TextureSet> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
};

// Judges a picture by the number of its colours, the spread of its brightness and its average
// brightness. A cleared screen has one colour and no spread, so it fails whatever that colour is.
void expectRealPicture(const Screenshot& s, const std::string& what) {
    std::set<std::uint32_t> colours;
    double sum = 0, sq = 0;
    int n = 0;
    // Every 16th pixel each way is enough: 1280 by 800 gives 80 * 50 = 4000 samples.
    for (int y = 0; y < s.height(); y += 16)
        for (int x = 0; x < s.width(); x += 16) {
            const Color c = s.pixel(x, y);
            // Each channel is cut to 0..31 and packed into 5 bits, so nearly equal shades count as
            // one colour. Pure red becomes 31 << 10 = 31744.
            colours.insert(std::uint32_t(c.r * 31) << 10 | std::uint32_t(c.g * 31) << 5 | std::uint32_t(c.b * 31));
            const double l = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
            sum += l, sq += l * l, ++n;
        }
    // Rounding can take the variance of a flat picture just below zero, and max keeps the square
    // root from returning NaN.
    const double mean = sum / n, sd = std::sqrt(std::max(0.0, sq / n - mean * mean));
    EXPECT_GT(colours.size(), 12u) << what << ": nearly flat";
    EXPECT_GT(sd, 0.03) << what << ": no contrast";
    EXPECT_GT(mean, 0.04) << what << ": nearly black";
}

} // namespace

TEST_F(ScreenPictures, TheMenuAndItsSettingsPanel) {
    engine->scenes().loadSceneNow("Menu");
    frames(260); // the title and the buttons are in place
    Screenshot menu = draw("menu");
    expectRealPicture(menu, "menu");
    // The key is held for one frame so that the game sees the press, then released; the half
    // second after it lets the panel settle.
    keys->pressKey(Key::S);
    frames(1);
    keys->releaseKey(Key::S);
    frames(30);
    ASSERT_NE(engine->find("SettingsPanel"), nullptr);
    expectRealPicture(draw("settings"), "settings");
}

TEST_F(ScreenPictures, TheLoadingScreenHalfway) {
    // Set before the scene loads, because this is the level the loading screen leads to.
    Loading::LevelToGO = "Level1";
    engine->scenes().loadSceneNow("Loading");
    // About half of the 102 frames that PauseScreenTest allows for the whole loading screen.
    frames(50);
    Screenshot s = draw("loading");
    expectRealPicture(s, "loading");
    // The bar's filled half is gold, its empty half is not.
    GameObject* bar = engine->find("Bar");
    const Rect r = bar->getComponent<RectTransform>()->screenRect(*engine->system<Screen>());
    // Sampling at a quarter and three quarters of the width leaves room in the timing: any fill
    // between those two points passes.
    const Color filled = s.pixel(int(r.x + r.width * 0.25f), s.height() - 1 - int(r.y + r.height * 0.5f));
    const Color empty = s.pixel(int(r.x + r.width * 0.75f), s.height() - 1 - int(r.y + r.height * 0.5f));
    EXPECT_GT(filled.r, 0.8f);
    // Gold is told by red standing well above blue, which white or grey, with nearly equal
    // channels, can't do.
    EXPECT_GT(filled.r - filled.b, 0.4f);
    EXPECT_LT(empty.r - empty.b, 0.3f);
}

TEST_F(ScreenPictures, ACompletedLevelShowsItsEarnedStarsInGold) {
    PrefsSystem::of(*engine).setInt("LevelsUnlocked", 2);
    // Two stars for level 2. The TimeOut is only there to fill the parameter, as the level did not
    // fail.
    finish(2, 2, false, FailType::TimeOut);
    engine->scenes().loadSceneNow("LevelComplete");
    frames(150);
    Screenshot s = draw("level_complete");
    expectRealPicture(s, "level complete");
    for (int i = 1; i <= 3; ++i) {
        const Color c = inside(s, engine->find(("StarSlot" + std::to_string(i)).c_str()));
        SCOPED_TRACE(i);
        // Slots 1 and 2 are earned and slot 3 is not. A gold of (0.9, 0.7, 0.2) gives 0.7 and
        // passes the first check, while an even grey gives 0 and passes the second.
        if (i <= 2)
            EXPECT_GT(c.r - c.b, 0.4f) << "gold";
        else
            EXPECT_LT(c.r - c.b, 0.2f) << "grey";
    }
}

TEST_F(ScreenPictures, AFailedLevelSaysWhy) {
    finish(3, 0, true, FailType::Crashed);
    engine->scenes().loadSceneNow("LevelFail");
    frames(90);
    Screenshot s = draw("level_fail");
    expectRealPicture(s, "level fail");
    // The headline is drawn in its red: red pixels inside its rectangle.
    GameObject* msg = engine->find("Msg");
    const Rect r = msg->getComponent<RectTransform>()->screenRect(*engine->system<Screen>());
    int red = 0;
    for (int y = int(r.y); y < int(r.y + r.height); y += 2)
        for (int x = int(r.x); x < int(r.x + r.width); x += 2) {
            const Color c = s.pixel(x, s.height() - 1 - y);
            // The limits on green and blue keep white and yellow pixels from counting as red.
            if (c.r > 0.8f && c.g < 0.6f && c.b < 0.5f) ++red;
        }
    // Every second pixel each way is read, a quarter of them all, so 50 hits stand for roughly 200
    // red pixels, more than a few stray ones.
    EXPECT_GT(red, 50);
}
