/*
 * Loads a small level scene over and over and checks what the weather component did to the render
 * settings, the scene's objects and a shared material. Each load rebuilds the scene and runs one
 * frame, in which a roll from 1 to 9 picks the look, unless the level asks for snow. The look sets
 * sky, sun, fog and the shown objects, and the tint object then colours the wall by the static
 * brightnessHigh. The rig's switches are read while the scene is built, so a test must set them
 * before load().
 */
#include "app/GameSetup.h"
#include "environment/ChangingWeather.h"
#include "environment/colorhandling.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace ns {
namespace {

using Look = ChangingWeather::Look;

// Rain and clear day must leave this value alone. It differs from the 0.0002 of evening and the
// 0.0004 of snow, so an unwanted write would show.
constexpr float kSceneFogDensity = 0.0125f;

// A level scene with its sun, rain and snow objects, a tinted material and the weather.
struct LevelRig {
    // Must stay declared before the systems: members are initialised in order of declaration, and
    // install() needs a finished engine.
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    MaterialRef wall = makeMaterial("Wall");
    bool snowLevel = false;
    bool tintFirst = true; // the tint object is made before the weather object
    // Null leaves the sun out of the scene.
    const char* sunName = "Directional light";

    explicit LevelRig(std::uint64_t seed = 7) : engine(Engine::Options{seed}) {
        // Captures the rig and not copies of its switches, so a change takes effect at the next
        // load. The rig must not move while the scene is registered.
        engine.scenes().add("Level1", [this](Engine& e) {
            // Set on every load, since an earlier evening or snow look may have changed the
            // density.
            RenderSettings::of(e).fogDensity = kSceneFogDensity;
            if (sunName) e.createObject(sunName);
            if (tintFirst) e.createObject("Wall").addComponent<colorhandling>().myMat = wall;
            GameObject& w = e.createObject("Weather");
            auto& weather = w.addComponent<ChangingWeather>();
            weather.RainSkybox = "SkyRain";
            weather.SnowSkybox = "SkySnow";
            weather.EveningSkybox = "SkyEvening";
            weather.NrmlSkyBox = "SkyDay";
            weather.snowLevel = snowLevel;
            for (const char* n : {"Rain1", "Rain2"})
                weather.rain.push_back(&e.createObject(n));
            weather.snow.push_back(&e.createObject("Snow1"));
            if (!tintFirst) e.createObject("Wall").addComponent<colorhandling>().myMat = wall;
        });
        engine.scenes().add("Menu", [](Engine& e) { e.createObject("Title"); });
    }
    // Loads the level and runs its first frame.
    ChangingWeather& load() {
        // The returned reference belongs to the scene just loaded, so it must not be kept past the
        // next load.
        engine.scenes().loadSceneNow("Level1");
        engine.frame(1.f / 60.f);
        return *engine.findObjectOfType<ChangingWeather>();
    }
    // Takes the first object of that name. A name that is not in the scene gives false, the same
    // as a hidden object.
    bool active(const char* name) {
        for (GameObject* o : engine.objects())
            if (o->name() == name) return o->activeSelf();
        return false;
    }
};

TEST(ChangingWeather, NineThousandRollsComeOutTwoFourThree) {
    // A fixed seed keeps the counts the same from run to run, so the test cannot fail by chance
    // now and then.
    LevelRig r(20240611);
    std::map<Look, int> seen;
    for (int i = 0; i < 9000; ++i)
        ++seen[r.load().look()];
    // Expected 2000, 4000, 3000; the bounds are about four standard deviations.
    EXPECT_NEAR(seen[Look::Rain], 2000, 160);
    // For example, the deviation here is sqrt(9000 * 4/9 * 5/9), about 47, and four of them make
    // about 189.
    EXPECT_NEAR(seen[Look::Evening], 4000, 190);
    EXPECT_NEAR(seen[Look::ClearDay], 3000, 180);
    EXPECT_EQ(seen[Look::Snow], 0);
    EXPECT_EQ(seen[Look::None], 0);
}

TEST(ChangingWeather, EachLookSetsItsSkySunFogAndObjects) {
    struct Want {
        const char* sky;
        float sunIntensity;
        Color sun, fog;
        float fogDensity;
        bool rainShown, bright;
    };
    const std::map<Look, Want> table = {
        {Look::Rain,
         {"SkyRain", 0.3f, {0.611f, 0.611f, 0.611f}, {0.447f, 0.445f, 0.423f}, kSceneFogDensity, true, false}},
        {Look::Evening, {"SkyEvening", 0.5f, {1.f, 0.8f, 0.5f}, {0.6908f, 0.521f, 0.2f}, 0.0002f, false, false}},
        {Look::ClearDay,
         {"SkyDay", 1.f, {0.972f, 0.964f, 0.862f}, {0.717f, 0.725f, 0.729f}, kSceneFogDensity, false, true}},
    };
    LevelRig r;
    std::map<Look, int> checked;
    // Stops once all three looks have been seen. The cap of 200 turns a look that does not come up
    // into a failure at the final check instead of an endless loop.
    for (int i = 0; i < 200 && checked.size() < 3; ++i) {
        ChangingWeather& w = r.load();
        // Rolls 1 and 2 give rain, 3 to 6 evening and 7 to 9 a clear day. Asserting the look first
        // also ensures that table.at() finds an entry.
        const Look want = w.roll() <= 2 ? Look::Rain : w.roll() <= 6 ? Look::Evening : Look::ClearDay;
        ASSERT_EQ(w.look(), want) << "roll " << w.roll();
        ASSERT_GE(w.roll(), 1);
        ASSERT_LE(w.roll(), 9);
        const Want& x = table.at(w.look());
        const RenderSettings& rs = RenderSettings::of(r.engine);
        SCOPED_TRACE(x.sky);
        EXPECT_EQ(rs.skybox, x.sky);
        // Floats are compared exactly, which holds because the look's values are in place by the
        // first frame and are not blended in.
        EXPECT_EQ(rs.sunIntensity, x.sunIntensity);
        EXPECT_EQ(rs.sunColor, x.sun);
        EXPECT_EQ(rs.fogColor, x.fog);
        EXPECT_EQ(rs.fogDensity, x.fogDensity);
        EXPECT_EQ(rs.sun, r.engine.find("Directional light")->id());
        EXPECT_EQ(r.active("Rain1"), x.rainShown);
        EXPECT_EQ(r.active("Rain2"), x.rainShown);
        EXPECT_FALSE(r.active("Snow1"));
        EXPECT_EQ(ChangingWeather::brightnessHigh, x.bright);
        EXPECT_EQ(r.wall->color, x.bright ? Color(1, 1, 1, 1) : Color(0.4f, 0.4f, 0.4f, 1));
        // Both flags stay false even when the look is rain, so code that wants the current weather
        // has to ask look().
        EXPECT_FALSE(w.isRain);
        EXPECT_FALSE(w.isSnow);
        ++checked[w.look()];
    }
    EXPECT_EQ(checked.size(), 3u);
}

TEST(ChangingWeather, TheTintSeesThisLevelsRollWhicheverStartsFirst) {
    for (bool tintFirst : {true, false}) {
        LevelRig r(99);
        r.tintFirst = tintFirst;
        // Both outcomes must turn up; a run of one brightness could not tell this level's roll
        // from the one before.
        bool sawBright = false, sawDark = false;
        for (int i = 0; i < 40; ++i) {
            ChangingWeather& w = r.load();
            const bool bright = w.look() == Look::ClearDay;
            // Had the tint been applied before the roll, the wall would show the previous level's
            // brightness whenever the two differ.
            EXPECT_EQ(r.wall->color, bright ? Color(1, 1, 1, 1) : Color(0.4f, 0.4f, 0.4f, 1));
            (bright ? sawBright : sawDark) = true;
        }
        EXPECT_TRUE(sawBright && sawDark);
    }
}

TEST(ChangingWeather, ALevelThatAsksForSnowGetsSnow) {
    LevelRig r;
    r.snowLevel = true;
    // Thirty loads, because a single one could not show that the snow switch overrides the roll.
    for (int i = 0; i < 30; ++i) {
        ChangingWeather& w = r.load();
        ASSERT_EQ(w.look(), Look::Snow);
        const RenderSettings& rs = RenderSettings::of(r.engine);
        EXPECT_EQ(rs.skybox, "SkySnow");
        EXPECT_EQ(rs.sunIntensity, 0.45f);
        EXPECT_EQ(rs.sunColor, Color(0.611f, 0.611f, 0.611f));
        EXPECT_EQ(rs.fogColor, Color(0.611f, 0.611f, 0.611f));
        EXPECT_EQ(rs.fogDensity, 0.0004f);
        EXPECT_TRUE(r.active("Snow1"));
        EXPECT_FALSE(r.active("Rain1"));
        EXPECT_FALSE(ChangingWeather::brightnessHigh);
        EXPECT_EQ(r.wall->color, Color(0.4f, 0.4f, 0.4f, 1));
    }
}

TEST(ChangingWeather, TheLowerCaseSunWinsAndAMissingSunIsReported) {
    LevelRig both;
    both.engine.scenes().add("Both", [](Engine& e) {
        // The upper-case object is made first, so a search that took the first match of either
        // spelling would pick the wrong one.
        e.createObject("Directional Light");
        e.createObject("Directional light");
        e.createObject("Weather").addComponent<ChangingWeather>();
    });
    both.engine.scenes().loadSceneNow("Both");
    both.engine.frame(1.f / 60.f);
    ASSERT_NE(both.engine.findObjectOfType<ChangingWeather>(), nullptr);
    ASSERT_NE(both.engine.find("Directional light"), nullptr);
    EXPECT_EQ(both.engine.findObjectOfType<ChangingWeather>()->dirlight.get(), both.engine.find("Directional light"));

    LevelRig upper;
    upper.sunName = "Directional Light";
    const GameObject* taken = upper.load().dirlight;
    ASSERT_NE(upper.engine.find("Directional Light"), nullptr);
    EXPECT_EQ(taken, upper.engine.find("Directional Light"));

    LevelRig none;
    none.sunName = nullptr;
    ChangingWeather& w = none.load();
    EXPECT_TRUE(none.engine.log().contains("has no \"Directional light\""));
    EXPECT_NE(w.look(), Look::None); // the sky and fog still follow the roll
    EXPECT_FALSE(RenderSettings::of(none.engine).skybox.empty());
    // With no sun object to adjust, the intensity is expected to be 1 whichever look came up.
    EXPECT_EQ(RenderSettings::of(none.engine).sunIntensity, 1.f);
}

TEST(ChangingWeather, TheLookLastsTheLevelAndLeavesWithIt) {
    LevelRig r;
    ChangingWeather& w = r.load();
    // A copy, since the settings are compared with it after they may have changed.
    const std::string sky = RenderSettings::of(r.engine).skybox;
    // Two seconds of frames, enough to show a look that is rolled or applied again while the level
    // runs.
    for (int i = 0; i < 120; ++i)
        r.engine.frame(1.f / 60.f);
    EXPECT_EQ(RenderSettings::of(r.engine).skybox, sky);
    w.rollOnce(); // already rolled: nothing changes
    EXPECT_EQ(RenderSettings::of(r.engine).skybox, sky);

    // brightnessHigh stays through the menu; the material keeps its tint too.
    const bool bright = ChangingWeather::brightnessHigh;
    const Color tint = r.wall->color;
    r.engine.scenes().loadSceneNow("Menu");
    r.engine.frame(1.f / 60.f);
    EXPECT_EQ(ChangingWeather::brightnessHigh, bright);
    EXPECT_EQ(r.wall->color, tint);
    // The menu builder sets no sky or fog, so what is read here are the defaults that come back
    // with a scene change.
    EXPECT_EQ(RenderSettings::of(r.engine).skybox, "");
    EXPECT_EQ(RenderSettings::of(r.engine).fogDensity, RenderSettings().fogDensity);
}

} // namespace
} // namespace ns
