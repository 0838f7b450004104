/*
 * Plays the main menu with taps, keys and game time, and reads the outcome from the scene's name,
 * the objects that can be found and the recorded system requests. Tests that press something first
 * let 3.5 s pass, because the title and the buttons come in over time. Play and the mode button
 * lead on only after a fade of about a second, so those tests also run time after the press.
 */
#include "ScreensFixture.h"

#include "frontend/Menu.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using nstest::Screens;

TEST_F(Screens, PlayFadesOutAndOpensTheGarageASecondLater) {
    prefs->setString("IsgameStarted", "true");
    open("Menu");
    seconds(3.5f);
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_NE(ns::SceneFader::instance, nullptr);
    // The load comes one second after the tap: at 0.9 s the menu is still there, nearly faded out,
    // and at 0.9 + 0.2 = 1.1 s the garage is open.
    seconds(0.9f);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_GT(ns::SceneFader::instance->alpha(), 0.9f);
    seconds(0.2f);
    EXPECT_EQ(scene(), "TrainSelection");
}

TEST_F(Screens, ASecondPlayDuringTheFadeLoadsNothingMore) {
    prefs->setString("IsgameStarted", "true");
    open("Menu");
    int loads = 0;
    // Registered after the menu has opened, so that the menu's own load is not counted.
    engine.scenes().onLoadRequested([&](const std::string&) { ++loads; });
    seconds(3.5f);
    ASSERT_TRUE(tap("PlayButton"));
    seconds(0.3f);
    // Key and tap both come 0.3 s into the fade. The tap's result is not checked, since only the
    // number of loads matters.
    press(ns::Key::Enter);
    tap("PlayButton");
    seconds(1.5f);
    EXPECT_EQ(scene(), "TrainSelection");
    EXPECT_EQ(loads, 1);
}

TEST_F(Screens, ANewPlayersPlayAndModeButtonsBothLeadToTheTutorial) {
    // A store without "IsgameStarted" marks the new player. The second round uses the same store,
    // so it relies on the flag still being unset after the first one has reached Level0.
    for (const char* button : {"PlayButton", "ModesButton"}) {
        SCOPED_TRACE(button);
        open("Menu");
        seconds(3.5f);
        ASSERT_TRUE(tap(button));
        seconds(1.1f);
        EXPECT_EQ(scene(), "Loading");
        EXPECT_EQ(ns::Loading::LevelToGO, "Level0");
        ns::GameObject* tip = engine.find("InfoText");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getComponent<ns::Text>()->text, "Note : Tutorial Level");
        frames(101);
        EXPECT_EQ(scene(), "Level0");
    }
}

TEST_F(Screens, TheTitleComesInAndTheButtonsRiseIntoPlace) {
    open("Menu");
    auto* menu = engine.findObjectOfType<ns::Menu>();
    ns::GameObject* play = engine.find("PlayButton");
    // The buttons start kButtonDrop below their place, so the resting height has to be worked out
    // before any time passes.
    const float rest = play->transform().position().y + ns::Menu::kButtonDrop;
    EXPECT_EQ(engine.find("TitleSetup"), nullptr);
    seconds(2.1f);
    EXPECT_TRUE(menu->tweenDone);
    EXPECT_NE(engine.find("TitleSetup"), nullptr);
    // This button grows from scale 0 instead of rising, and at 2.1 s, with the title already in,
    // it has not begun to show.
    EXPECT_NEAR(engine.find("MoreGamesButton")->transform().localScale().x, 0.f, 0.01f);
    seconds(1.5f);
    EXPECT_NEAR(play->transform().position().y, rest, 0.01f);
    seconds(1.5f);
    EXPECT_NEAR(engine.find("MoreGamesButton")->transform().localScale().x, 1.f, 0.05f);
}

TEST_F(Screens, TheQuitDialogAsksFirstAndStaysAtScaleNothingWhenClosed) {
    open("Menu");
    seconds(3.5f);
    press(ns::Key::Q);
    ns::GameObject* exit = engine.find("ExitPage");
    ASSERT_NE(exit, nullptr);
    EXPECT_FLOAT_EQ(exit->transform().localScale().x, 1.f);
    EXPECT_EQ(engine.find("TitleCam"), nullptr);
    press(ns::Key::N);
    // Closing shrinks the dialog to scale 0 but leaves it active. The active flag therefore cannot
    // tell open from closed; the scale does.
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_FLOAT_EQ(exit->transform().localScale().x, 0.f);
    EXPECT_NE(engine.find("TitleCam"), nullptr);
    // Its keys do nothing while it is put away; asked again, it quits.
    press(ns::Key::Y);
    EXPECT_FALSE(ns::SystemServices::of(engine).quitRequested());
    ASSERT_TRUE(tap("QuitButton"));
    ASSERT_TRUE(tap("YesButton"));
    EXPECT_TRUE(ns::SystemServices::of(engine).quitRequested());
}

TEST_F(Screens, AKeyDoesNotPressAButtonCoveredByAPanel) {
    open("Menu");
    seconds(3.5f);
    // A panel over the menu, as a dialog of another screen piece would be.
    ns::GameObject& cover = engine.createObject("Cover", engine.find("MenuCanvas"));
    auto& rt = cover.addComponent<ns::RectTransform>();
    // Anchors from zero to one with no extra size stretch the panel over its whole parent, and the
    // Image gives it something for a pointer to hit.
    rt.setAnchors(ns::Vec2::zero(), ns::Vec2::one());
    rt.sizeDelta = ns::Vec2::zero();
    cover.addComponent<ns::Image>();
    frames(1);
    press(ns::Key::S);
    EXPECT_EQ(engine.find("SettingsPanel"), nullptr);
    engine.destroy(cover);
    frames(1);
    // The same key works once the cover is gone, which shows that the cover was what held it back.
    press(ns::Key::S);
    EXPECT_NE(engine.find("SettingsPanel"), nullptr);
}
