// The level-complete screen as a player meets it: a level has just ended, the screen opens, pays and keeps
// the progress; its buttons lead on.
#include "ScreensFixture.h"

#include "frontend/LevelComplete.h"
#include "platform/ui/Text.h"

using nstest::Screens;

namespace {

std::string text(ns::Engine& e, const char* name) {
    ns::GameObject* o = e.find(name);
    return o ? o->getComponent<ns::Text>()->text : "<none>";
}

// Counts by each star's own active flag. The open scene must hold a LevelComplete, because the
// result of the search is used without a check.
int shownStars(ns::Engine& e) {
    int n = 0;
    for (ns::GameObject* star : e.findObjectOfType<ns::LevelComplete>()->Stars)
        if (star->activeSelf()) ++n;
    return n;
}

} // namespace

TEST(LevelCompleteReward, CoinsScaleWithTheStarsInSinglePrecision) {
    struct Case {
        int money, stars, paid;
    };
    // Three stars pay the whole sum, two 75 %, one 50 % and none a third. Fractions are cut off:
    // 999 at two stars is 749.25 and pays 749. The 300 at no stars must come to exactly 100, which
    // a factor of 0.333 would cut to 99. Counts outside 0..3 go to the nearer end, so -2 pays like
    // 0 and 9 like 3.
    const Case cases[] = {{1000, 3, 1000}, {1000, 2, 750}, {1000, 1, 500},  {1000, 0, 333}, {300, 0, 100},
                          {999, 2, 749},   {600, 2, 450},  {1000, -2, 333}, {1000, 9, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(ns::LevelComplete::scaledReward(c.money, c.stars), c.paid) << c.money << " at " << c.stars;
}

TEST_F(Screens, ACompletedLevelPaysKeepsTheBestStarsAndUnlocksTheNext) {
    prefs->setString("IsgameStarted", "true");
    prefs->setInt("TotalMoney", 40);
    prefs->setInt("LevelsUnlocked", 2);
    // Level n has its stars at index n - 1. Level 1 starts with its best of 3 here, so that the
    // one-star replay further down has something it could wrongly lower.
    std::vector<std::int32_t> stars(50, 0);
    stars[0] = 3;
    prefs->setIntList("StarsSaved", stars);

    // Level, stars and XP are handed over before the screen opens, because the screen pays and
    // stores while it opens. Level 2 is also the highest one unlocked, so completing it raises the
    // count to 3.
    finishLevel(2, 2, 410);
    open("LevelComplete");
    // Level 2 pays 600 for three stars: 450 for two.
    EXPECT_EQ(prefs->getInt("TotalMoney"), 40 + 450);
    EXPECT_EQ(prefs->getIntList("StarsSaved")[1], 2);
    EXPECT_EQ(prefs->getIntList("StarsSaved")[0], 3);
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 3);
    EXPECT_EQ(text(engine, "XPText"), ": 410");
    EXPECT_EQ(text(engine, "RewardText"), ": 450");
    // The stars come in one by one: the second at 0.8 s.
    seconds(0.6f);
    EXPECT_EQ(shownStars(engine), 1);
    // Now 0.6 + 0.4 = 1.0 s have passed, beyond the second star's 0.8 s. The further second below
    // shows that the third star, which was not earned, does not follow.
    seconds(0.4f);
    EXPECT_EQ(shownStars(engine), 2);
    seconds(1.f);
    EXPECT_EQ(shownStars(engine), 2);

    // Played again with one star: paid for one, the two stars stay, nothing more unlocks.
    finishLevel(1, 1, 100);
    open("LevelComplete");
    // Level 1 is worth 500 for three stars, so one star adds half of that, 250, to the 490 already
    // there.
    EXPECT_EQ(prefs->getInt("TotalMoney"), 40 + 450 + 250);
    EXPECT_EQ(prefs->getIntList("StarsSaved")[0], 3);
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 3);

    ASSERT_TRUE(tap("NextButton"));
    frames(1);
    EXPECT_EQ(scene(), "TrainSelection");
}

TEST_F(Screens, TheLastLevelCompletedStoresTwentyOneUnlocked) {
    prefs->setString("IsgameStarted", "true");
    prefs->setInt("LevelsUnlocked", 20);
    // Level 20 is the last one, yet the count still goes one past it: 21 means that all twenty are
    // done. The store held no coins before, so the 2400 read below is the level's full pay for
    // three stars.
    finishLevel(20, 3, 2000);
    open("LevelComplete");
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 21);
    EXPECT_EQ(prefs->getInt("TotalMoney"), 2400);
}

TEST_F(Screens, TheTutorialCompletedStartsTheGameWithAHundredCoins) {
    // Level 0 is the tutorial, and "IsgameStarted" is not yet stored, as for a new player. The
    // screen sets that flag, unlocks level 1 and shows 80 XP, not the 265 handed in here.
    finishLevel(0, 3, 265);
    open("LevelComplete");
    EXPECT_EQ(prefs->getString("IsgameStarted"), "true");
    EXPECT_EQ(prefs->getInt("TotalMoney"), 100);
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 1);
    // The list keeps level n at index n - 1, so level 0 has no place in it and the list is not
    // even created.
    EXPECT_FALSE(prefs->hasKey("StarsSaved"));
    EXPECT_EQ(text(engine, "XPText"), ": 80");
    EXPECT_EQ(text(engine, "RewardText"), ": 100");
    seconds(1.2f);
    EXPECT_EQ(shownStars(engine), 3);
}

TEST_F(Screens, OpeningTheScreenAgainForTheSameLevelPaysNothingMore) {
    prefs->setString("IsgameStarted", "true");
    prefs->setInt("LevelsUnlocked", 1);
    finishLevel(1, 3, 600);
    open("LevelComplete");
    EXPECT_EQ(prefs->getInt("TotalMoney"), 500);
    // Going away and coming back without another finishLevel is the point here: the first opening
    // uses the result up, so the second finds nothing to pay and shows ": 0".
    open("Menu");
    open("LevelComplete");
    EXPECT_EQ(prefs->getInt("TotalMoney"), 500);
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 2);
    EXPECT_EQ(text(engine, "RewardText"), ": 0");
}

TEST_F(Screens, TheRatingPromptComesOnceAfterLevelTenAndPaysForARating) {
    prefs->setString("IsgameStarted", "true");
    prefs->setInt("LevelsUnlocked", 10);
    finishLevel(10, 3, 900);
    open("LevelComplete");
    // Read after the screen has paid for level 10, so that the difference checked below is the
    // rating's 1000 coins alone.
    const int before = prefs->getInt("TotalMoney");
    // The first press of next brings up the prompt instead of leaving, and "Rate" is stored at
    // once, before the player has answered.
    ASSERT_TRUE(tap("NextButton"));
    EXPECT_EQ(scene(), "LevelComplete");
    EXPECT_EQ(prefs->getInt("Rate"), 1);
    ASSERT_NE(engine.find("RatePanel"), nullptr);
    press(ns::Key::R); // rate: 1000 coins and the store's page, opened safely
    EXPECT_EQ(prefs->getInt("TotalMoney"), before + 1000);
    EXPECT_EQ(engine.find("RatePanel"), nullptr);
    ASSERT_EQ(ns::SystemServices::of(engine).openedUrls().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the link begins with https.
    EXPECT_EQ(ns::SystemServices::of(engine).openedUrls()[0].rfind("https://", 0), 0u);
    // A second press of next, and every later screen: straight on to the garage.
    press(ns::Key::Enter);
    frames(1);
    EXPECT_EQ(scene(), "TrainSelection");
    // The count goes back to the value it had before the prompt came, while "Rate" stays 1. The
    // stored mark is then what keeps the prompt from coming a second time.
    prefs->setInt("LevelsUnlocked", 10);
    finishLevel(7, 3, 900);
    open("LevelComplete");
    press(ns::Key::Enter);
    frames(1);
    EXPECT_EQ(scene(), "TrainSelection");
}

TEST_F(Screens, ADamagedStoreShowsSaneValuesAndIsRepaired) {
    prefs->setString("IsgameStarted", "true");
    // Text under a key that is read as a number counts as 0 coins, so level 1 brings the total to
    // 0 + 500.
    prefs->setString("TotalMoney", "lots");
    prefs->setInt("LevelsUnlocked", -4);
    prefs->setIntList("StarsSaved", {3, 9, -1}); // short, and two counts out of 0..3
    finishLevel(1, 7, 600);                      // stars beyond three count as three
    open("LevelComplete");
    EXPECT_EQ(prefs->getInt("TotalMoney"), 500);
    // "LevelsUnlocked" put right to 1 and then raised by completing level 1.
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 2);
    const auto stars = prefs->getIntList("StarsSaved");
    // The three stored entries are padded to 50 with zeros, the 9 comes down to 3 and the -1 goes
    // up to 0.
    ASSERT_EQ(stars.size(), 50u);
    EXPECT_EQ(stars[0], 3);
    EXPECT_EQ(stars[1], 3);
    EXPECT_EQ(stars[2], 0);
    EXPECT_EQ(stars[49], 0);
    seconds(1.5f);
    EXPECT_EQ(shownStars(engine), 3);
}

TEST_F(Screens, ALevelOutsideTheTablesPaysNothingAndBreaksNothing) {
    prefs->setString("IsgameStarted", "true");
    prefs->setInt("LevelsUnlocked", 3);
    prefs->setInt("TotalMoney", 5);
    // Level 37 is beyond the twenty levels, though it would still fit the list of 50 stars. Coins
    // and unlocked count must stay as they were, and the home button must still work.
    finishLevel(37, 3, 999);
    open("LevelComplete");
    EXPECT_EQ(prefs->getInt("TotalMoney"), 5);
    EXPECT_EQ(prefs->getInt("LevelsUnlocked"), 3);
    EXPECT_EQ(prefs->getIntList("StarsSaved").size(), 50u);
    EXPECT_TRUE(tap("HomeButton"));
    EXPECT_EQ(scene(), "Menu");
}
