/*
 * Feeds argument lists straight to parseCommandLine and checks what comes back, without starting a
 * run. A list that parses fills the result's options; a rejected one leaves options empty and
 * explains itself in error. The typing of a preference's value is also checked on its own, through
 * parsePrefValue. The tests share no state, so their order does not matter.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using ns::app::parseCommandLine;

TEST(CommandLine, ParsesEveryRunnerOption) {
    auto r = parseCommandLine({"--headless", "--scene", "Level1", "--autopilot", "--prefs", "/tmp/s.db", "--pref",
                               "IsgameStarted=true", "--pref", "SelTrain=3", "--seed", "42", "--until",
                               "LevelComplete,LevelFail", "--max-seconds", "12.5"});
    // Stops the test here when parsing failed, since the next line dereferences options; the
    // parser's own message is printed.
    ASSERT_TRUE(r.options) << r.error;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.prefsPath, "/tmp/s.db");
    // Repeated --pref options add up in the order given, and the size must hold before the entries
    // are indexed.
    ASSERT_EQ(o.prefs.size(), 2u);
    EXPECT_EQ(o.prefs[0].first, "IsgameStarted");
    // std::get throws when the variant holds the other type, so these two lines check the type as
    // well: "true" stays a string, "3" becomes an int32_t.
    EXPECT_EQ(std::get<std::string>(o.prefs[0].second), "true");
    EXPECT_EQ(std::get<int32_t>(o.prefs[1].second), 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.until, (std::vector<std::string>{"LevelComplete", "LevelFail"}));
    EXPECT_DOUBLE_EQ(*o.maxSeconds, 12.5);
}

TEST(CommandLine, AutopilotInputIsTouchOrKeys) {
    auto keys = parseCommandLine({"--headless", "--autopilot-input", "keys"});
    ASSERT_TRUE(keys.options) << keys.error;
    // --autopilot was not passed: naming an input is enough to switch the autopilot on.
    EXPECT_TRUE(keys.options->autopilot);
    EXPECT_TRUE(keys.options->autopilotKeys);
    auto touch = parseCommandLine({"--autopilot-input", "touch"});
    ASSERT_TRUE(touch.options) << touch.error;
    EXPECT_FALSE(touch.options->autopilotKeys);
    auto bad = parseCommandLine({"--autopilot-input", "feet"});
    EXPECT_FALSE(bad.options);
    // The message has to quote the rejected value, so naming the option alone would fail here.
    EXPECT_NE(bad.error.find("feet"), std::string::npos) << bad.error;
}

TEST(CommandLine, QualityIsHighOrLowForOneRun) {
    for (const char* q : {"high", "low"}) {
        auto r = parseCommandLine({"--scene", "Level1", "--quality", q, "--screenshot", "a.png"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->quality, q);
    }
    auto none = parseCommandLine({"--scene", "Level1"});
    ASSERT_TRUE(none.options) << none.error;
    EXPECT_TRUE(none.options->quality.empty());
}

TEST(CommandLine, PrefValueIsIntegerOnlyWhenTheWholeTextIsOne) {
    // 2147483647 is the largest int32_t; one more must stay text, neither wrapped nor clamped.
    // "12abc" and " 4" catch a parser that stops at the first bad character or skips leading
    // blanks.
    struct Case {
        const char* text;
        bool isInt;
        int32_t value;
    } cases[] = {{"0", true, 0},           {"-7", true, -7},    {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}, {"12abc", false, 0}, {"", false, 0},
                 {"true", false, 0},       {"1.5", false, 0},   {" 4", false, 0}};
    for (const auto& c : cases) {
        auto v = ns::app::parsePrefValue(c.text);
        EXPECT_EQ(std::holds_alternative<int32_t>(v), c.isInt) << c.text;
        if (c.isInt)
            EXPECT_EQ(std::get<int32_t>(v), c.value) << c.text;
        else
            EXPECT_EQ(std::get<std::string>(v), c.text);
    }
}

TEST(CommandLine, MalformedOptionsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--scene"}, "--scene"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--max-seconds", "soon"}, "--max-seconds"},
        {{"--max-seconds", "-3"}, "--max-seconds"},
        // Past what the runner can count: a run that would end at once with no frames.
        {{"--max-seconds", "1e308"}, "--max-seconds"},
        {{"--max-seconds", "1.6e14"}, "--max-seconds"},
        {{"--max-seconds", "inf"}, "--max-seconds"},
        {{"--max-seconds", "nan"}, "--max-seconds"},
        {{"--pref", "novalue"}, "--pref"},
        {{"--pref", "=5"}, "--pref"},
        {{"--until", "A,,B"}, "--until"},
        {{"--frames", "3"}, "--frames"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames"},
        {{"--quality", "ultra"}, "--quality"},
        {{"--quality"}, "--quality"},
        {{"--check-levels", "--trains", "7"}, "--trains"},
        {{"--check-levels", "--trains", "1,,2"}, "--trains"},
        {{"--trains", "2"}, "--trains"},
        {{"--check-levels", "--mistakes", "sleepy"}, "sleepy"},
        {{"--mistakes", "none"}, "--mistakes"},
    };
    // The first argument only labels a failure; the text looked for can belong to a later one, as
    // with "--check-levels --trains 7". Some rows hold a good value in the wrong company:
    // "--mistakes none" is refused here but accepted below, after --check-levels.
    for (const auto& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLine, CheckLevelsNarrowsToSomeLocomotivesAndMistakes) {
    auto r = parseCommandLine({"--check-levels", "a.json", "--trains", "3,1", "--mistakes", "wrongbranch,nostop"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->checkFiles, (std::vector<std::string>{"a.json"}));
    // The order typed is kept, not sorted.
    EXPECT_EQ(r.options->checkTrains, (std::vector<int>{3, 1}));
    EXPECT_EQ(r.options->checkMistakes, (std::vector<std::string>{"wrongbranch", "nostop"}));
    auto none = parseCommandLine({"--check-levels", "--mistakes", "none"});
    ASSERT_TRUE(none.options) << none.error;
    // "none" gives a list that is present but empty, while leaving --mistakes out gives no list at
    // all, as the last check shows. Code reading checkMistakes must keep the two apart.
    EXPECT_TRUE(none.options->checkMistakes && none.options->checkMistakes->empty());
    auto all = parseCommandLine({"--check-levels"});
    ASSERT_TRUE(all.options) << all.error;
    EXPECT_TRUE(all.options->checkTrains.empty());
    EXPECT_FALSE(all.options->checkMistakes);
}
