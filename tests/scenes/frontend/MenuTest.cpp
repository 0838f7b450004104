#include "ScreensFixture.h"

#include "frontend/Menu.h"

using nstest::Screens;

TEST_F(Screens, PlayFadesOutAndOpensTheGarageASecondLater) {
    prefs->setString("IsgameStarted", "true");
    open("Menu");
    seconds(3.5f);
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_NE(ns::SceneFader::instance, nullptr);
    seconds(0.9f);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_GT(ns::SceneFader::instance->alpha(), 0.9f);
    seconds(0.2f);
    EXPECT_EQ(scene(), "TrainSelection");
}
