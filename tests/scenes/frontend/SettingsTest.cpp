/*
 * Changes settings through the menu's panel by key and touch, then checks each change in three
 * places: the stored preference, the running system it controls and the caption on screen. The
 * first test goes on to a second engine to show that stored values take effect there. The second
 * starts from unusable stored values and expects both the panel and the store to end up with valid
 * ones.
 */
#include "ScreensFixture.h"
#include "app/GameSetup.h"

#include "environment/Mute.h"
#include "frontend/GameSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using nstest::Screens;

namespace {
// Neither lookup is checked for null, so the settings panel must be open when this is called.
std::string caption(ns::Engine& e, const char* button) {
    return e.find(button)->getComponentInChildren<ns::Text>()->text;
}
} // namespace

TEST_F(Screens, SettingsAreKeptAppliedAtOnceAndAtTheNextStart) {
    open("Menu");
    seconds(3.5f);
    press(ns::Key::S);
    ASSERT_NE(engine.find("SettingsPanel"), nullptr);
    // A match at position 0 makes this a starts-with check, so text after the setting's value is
    // allowed.
    EXPECT_EQ(caption(engine, "FpsButton").rfind("Frame rate: Hidden", 0), 0u);
    EXPECT_EQ(caption(engine, "QualityButton").rfind("Graphics: Auto", 0), 0u);
    ns::GameObject* readout = engine.find(ns::GameSettings::kReadoutName);
    ASSERT_NE(readout, nullptr);
    EXPECT_FALSE(readout->getComponent<ns::OverlayText>()->enabled());

    // Two steps take the music from 100 to 80, so each press is worth 10.
    press(ns::Key::Num1); // music down a step
    press(ns::Key::Num1);
    press(ns::Key::U);                 // sound off
    press(ns::Key::F);                 // fullscreen
    press(ns::Key::G);                 // graphics: low
    press(ns::Key::R);                 // frame rate shown
    ASSERT_TRUE(tap("EffectsSlider")); // a tap in the middle of the slider
    EXPECT_EQ(prefs->getInt("MusicVolume"), 80);
    // The tap lands at the slider's centre, and the tolerance of 2 allows for rounding where the
    // handle falls.
    EXPECT_NEAR(prefs->getInt("EffectsVolume"), 50, 2);
    EXPECT_EQ(prefs->getInt("Muted"), 1);
    EXPECT_EQ(prefs->getInt("Fullscreen"), 1);
    EXPECT_EQ(prefs->getInt("GraphicsQuality"), 0);
    EXPECT_EQ(prefs->getInt("ShowFps"), 1);
    EXPECT_TRUE(ns::Mute::mute);
    // Muting silences the listener but leaves the stored music volume at 80.
    EXPECT_FLOAT_EQ(ns::AudioListener::volume(engine), 0.f);
    EXPECT_TRUE(ns::DisplaySettings::of(engine).fullscreen);
    EXPECT_TRUE(readout->getComponent<ns::OverlayText>()->enabled());
    EXPECT_EQ(caption(engine, "MusicValue"), "80");
    EXPECT_EQ(caption(engine, "QualityButton").rfind("Graphics: Low", 0), 0u);
    press(ns::Key::Backspace);
    EXPECT_EQ(engine.find("SettingsPanel"), nullptr);
    EXPECT_NE(engine.find("AllButns"), nullptr);

    // The next start: a new game on the same store.
    // Its engine starts the named statics afresh: the run's mute switch is false until the store is read.
    ns::Engine next;
    ns::app::GameSetup::install(next);
    EXPECT_FALSE(ns::Mute::mute);
    // The second engine has its own store, so the saved values are copied across by hand before
    // they are applied.
    auto& store = ns::PrefsSystem::of(next);
    for (const char* key : {"Muted", "Fullscreen", "ShowFps"})
        store.setInt(key, prefs->getInt(key));
    ns::GameSettings::applyStored(next);
    EXPECT_TRUE(ns::Mute::mute);
    EXPECT_TRUE(ns::DisplaySettings::of(next).fullscreen);
}

TEST_F(Screens, BadSettingsShowDefaultsAndArePutRight) {
    // One value above the range, one of the wrong type and one negative: the volumes become 100
    // and the switch becomes 0.
    prefs->setInt("MusicVolume", 500);
    prefs->setString("EffectsVolume", "loud");
    prefs->setInt("ShowFps", -3);
    open("Menu");
    seconds(3.5f);
    press(ns::Key::S);
    EXPECT_EQ(caption(engine, "MusicValue"), "100");
    EXPECT_EQ(caption(engine, "EffectsValue"), "100");
    EXPECT_EQ(prefs->getInt("MusicVolume"), 100);
    EXPECT_EQ(prefs->getInt("EffectsVolume"), 100);
    EXPECT_EQ(prefs->getInt("ShowFps"), 0);
    EXPECT_FLOAT_EQ(engine.find("MusicSlider")->getComponent<ns::Slider>()->value(), 100.f);
}
