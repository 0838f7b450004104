/*
 * Plays the fail screen through the Screens fixture: a test records a failed level with
 * finishLevel, opens "LevelFail", then reads the headline, the scene or the store. The failure has
 * to be recorded before the scene opens, since the screen shows its reason. Retry leads through
 * the loading screen back to the same level, except after the tutorial, where it leads to the
 * menu.
 */
#include "ScreensFixture.h"

#include "frontend/Loading.h"
#include "platform/ui/Text.h"

using nstest::Screens;

namespace {
std::string text(ns::Engine& e, const char* name) {
    ns::GameObject* o = e.find(name);
    return o ? o->getComponent<ns::Text>()->text : "<none>";
}
} // namespace

TEST_F(Screens, TheFailScreenSaysWhyTheLevelFailed) {
    prefs->setString("IsgameStarted", "true");
    // The 7 matches none of the three named reasons and must fall back to the general headline.
    const std::pair<ns::FailType, const char*> cases[] = {{ns::FailType::TimeOut, "Time Over"},
                                                          {ns::FailType::Crashed, "Train Crashed"},
                                                          {ns::FailType::WrongStation, "Wrong Station"},
                                                          {static_cast<ns::FailType>(7), "Level Failed"}};
    for (auto [why, headline] : cases) {
        finishLevel(2, 0, 0, true, why);
        engine.time().setTimeScale(0.f); // failed while a prompt held the game still
        open("LevelFail");
        EXPECT_EQ(text(engine, "Msg"), headline);
        EXPECT_EQ(engine.time().timeScale(), 1.f);
    }
}

TEST_F(Screens, RetryPlaysTheSameLevelAgainThroughTheLoadingScreen) {
    prefs->setString("IsgameStarted", "true");
    finishLevel(7, 0, 0, true, ns::FailType::Crashed);
    open("LevelFail");
    ASSERT_TRUE(tap("RetryButton"));
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(ns::Loading::LevelToGO, "Level7");
    // The loading screen stays up for a number of frames before it opens the level named in
    // LevelToGO.
    frames(101);
    EXPECT_EQ(scene(), "Level7");
}

TEST_F(Screens, RetryAfterAFailedTutorialCountsItAsPlayedAndGoesToTheMenu) {
    // "IsgameStarted" is left unset, so that the flag found afterwards can only come from the
    // retry.
    finishLevel(0, 0, 0, true, ns::FailType::TimeOut);
    open("LevelFail");
    press(ns::Key::Enter);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(prefs->getString("IsgameStarted"), "true");
    // The next mode selection opens the mode panel, not the tutorial.
    seconds(3.5f);
    press(ns::Key::M);
    EXPECT_EQ(scene(), "Menu");
    ns::GameObject* panel = engine.find("ModeSelectionPanel");
    ASSERT_NE(panel, nullptr);
    // The mode panel takes the place of the main buttons, which can no longer be found while it is
    // up.
    EXPECT_EQ(engine.find("AllButns"), nullptr);
}
