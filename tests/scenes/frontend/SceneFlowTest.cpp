// The pieces that carry the player from scene to scene: the start-up hand-over, the loading bar, the one
// screen fader and the kept objects that do not pile up.
#include "ScreensFixture.h"

#include "frontend/GameSettings.h"
#include "frontend/Loading.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using nstest::Screens;

// Drives scene changes by running frames at a sixtieth of a second and reading the active scene's
// name. The open helper already runs one frame, so every frame count here starts from one.
// Preferences and the static destination are set before a scene opens.
TEST_F(Screens, TheStartUpSceneHandsOverToTheMenuAfterOneSecond) {
    open("StartUp");
    seconds(0.9f);
    EXPECT_EQ(scene(), "StartUp");
    seconds(0.2f);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Screens, TheLoadingBarFillsAPercentAFrameThenOpensTheDestination) {
    prefs->setString("IsgameStarted", "true");
    ns::Loading::LevelToGO = "Level2";
    open("Loading");
    ns::GameObject* bar = engine.find("Bar");
    EXPECT_NEAR(bar->getComponent<ns::Image>()->fillAmount(), 0.01f, 1e-6f);
    const std::string tip = engine.find("InfoText")->getComponent<ns::Text>()->text;
    EXPECT_TRUE(tip == ns::Loading::tip(0) || tip == ns::Loading::tip(1) || tip == ns::Loading::tip(2)) << tip;
    // The bar gains 0.01 a frame: open ran the first, so 98 more make 99 frames and 0.99, still
    // short of the hand-over.
    frames(98);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_NEAR(bar->getComponent<ns::Image>()->fillAmount(), 0.99f, 1e-5f);
    frames(2);
    EXPECT_EQ(scene(), "Level2");
}

TEST_F(Screens, ALoadingScreenNoOneSentOpensTheMenu) {
    open("Loading");
    // No destination is set here, so the fallback is what gets loaded.
    frames(101);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Screens, OneFaderAndOneReadoutLiveThroughEveryScene) {
    open("StartUp");
    ns::SceneFader* first = ns::SceneFader::instance;
    ASSERT_NE(first, nullptr);
    // Menu comes up three times because re-entering a scene is where a second kept object would
    // appear.
    for (const char* s : {"Menu", "Loading", "Menu", "LevelComplete", "LevelFail", "Menu"}) {
        open(s);
        frames(1);
        EXPECT_EQ(ns::SceneFader::instance, first) << s;
        int faders = 0, readouts = 0;
        for (ns::GameObject* o : engine.objects()) {
            if (o->getComponent<ns::SceneFader>()) ++faders;
            if (o->name() == ns::GameSettings::kReadoutName) ++readouts;
        }
        EXPECT_EQ(faders, 1) << s;
        EXPECT_EQ(readouts, 1) << s;
    }
    // Every screen fades in from black.
    open("Menu");
    // Only one frame has run since the load, so the fade has barely begun.
    EXPECT_GT(first->alpha(), 0.5f);
    seconds(1.f);
    EXPECT_LT(first->alpha(), 0.01f);
}
