// The sound manager and the small sound components, heard through the silent mixer's capture.
#include "environment/AudioRig.h"
#include "environment/ButtonSound.h"
#include "environment/Mute.h"
#include "environment/SoundSettings.h"
#include "environment/dooropencloseSound.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace ns {
namespace {

using test::AudioRig;

// A scene holding the manager, loaded again and again.
struct MenuRig : AudioRig {
    // The scene builder captures this rig, so the rig must stay where it was built. Loading "Menu"
    // a second time calls makeManager() again, which is how the tests get a later copy; "Other"
    // makes no manager at all.
    MenuRig() {
        engine.scenes().add("Menu", [this](Engine&) { makeManager(); });
        engine.scenes().add("Other", [](Engine& e) { e.createObject("Nothing"); });
        engine.scenes().loadSceneNow("Menu");
        run(0.1f);
    }
    // Counts what the engine finds instead of reading the static instance, so a copy left in the
    // scene would show up here.
    int managers() { return static_cast<int>(engine.findObjectsOfType<BGSoundManager>().size()); }
};

TEST(BGSoundManager, SurvivesSceneLoadsAndALaterCopyRemovesItself) {
    MenuRig r;
    BGSoundManager* first = BGSoundManager::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Sources.size(), 2u);
    EXPECT_TRUE(first->musicChannel()->isPlaying());

    // "Other" creates no manager, so the one counted after this load must have been carried over
    // from "Menu".
    r.engine.scenes().loadScene("Other");
    r.run(0.5f);
    EXPECT_EQ(BGSoundManager::instance, first);
    EXPECT_EQ(r.managers(), 1);
    // By now the rig has run for about 0.6 s. The two short runs below add 0.2 s, so a track that
    // had started again would stand far below this value.
    const float musicAt = first->musicChannel()->time();

    r.engine.scenes().loadScene("Menu");
    r.run(0.1f); // the copy's first frame, then its removal
    r.run(0.1f);
    EXPECT_EQ(BGSoundManager::instance, first);
    EXPECT_EQ(r.managers(), 1);
    // The running manager's music went on: it did not start again.
    EXPECT_GT(first->musicChannel()->time(), musicAt);
    EXPECT_TRUE(first->musicChannel()->isPlaying());
}

// What the effects channel alone makes of `clip` from its start, for comparison.
std::vector<float> effectAlone(const char* clip, float seconds) {
    // A separate rig with one source and no manager. Its capture is cleared after the first frame,
    // so the samples begin at play(). The vector is returned by value and outlives the rig.
    AudioRig solo;
    AudioSource& s = solo.engine.createObject("Solo").addComponent<AudioSource>();
    s.clip = solo.bank.clip(clip);
    solo.run(1.f / 60.f);
    solo.mixer.clearCapture();
    s.play();
    solo.run(seconds);
    return solo.mixer.capture();
}

TEST(BGSoundManager, ANewEffectCutsTheOneThatIsPlaying) {
    AudioRig r;
    GameObject& m = r.makeManager();
    r.run(1.f / 60.f);
    auto* manager = m.getComponent<BGSoundManager>();
    // The comparisons below are sample for sample, so any music left in the mix would make them
    // fail.
    manager->musicChannel()->stop();
    r.mixer.clearCapture();

    // Two in one frame: only the second is heard.
    manager->PlaySound(BGSoundManager::kButtonClick);
    // Both calls come before a frame is run. If the click were mixed in, or the horn started late,
    // the capture would differ from the horn alone.
    manager->PlaySound(BGSoundManager::kHorn);
    r.run(0.5f);
    EXPECT_EQ(r.mixer.capture(), effectAlone(SoundBank::kHorn, 0.5f));

    // A horn sounded during a crash: from that frame on only the horn.
    manager->PlaySound(BGSoundManager::kCrash);
    r.run(0.3f);
    // Index of the first sample mixed after the next call, used below to slice the capture at the
    // moment the horn takes over.
    const std::size_t hornFrom = r.mixer.capture().size();
    manager->PlaySound(BGSoundManager::kHorn);
    r.run(0.5f);
    // The capture holds 0.5 s of horn and then 0.3 s of crash, so the window from 0.55 to 0.75 s
    // lies wholly inside the crash.
    EXPECT_GT(test::rms(r.heard(0.55f, 0.2f)), 0.05); // the crash was heard
    const std::vector<float> after(r.mixer.capture().begin() + static_cast<std::ptrdiff_t>(hornFrom),
                                   r.mixer.capture().end());
    // Equality from the first sample shows that the crash leaves no tail and that the horn starts
    // from its beginning.
    EXPECT_EQ(after, effectAlone(SoundBank::kHorn, 0.5f));
}

TEST(BGSoundManager, HornAndBrakeSoundAsTheLevelControllerCallsThem) {
    AudioRig r;
    r.makeManager();
    r.run(1.f / 60.f);
    // With the music stopped, the tones measured below come from the effects channel alone.
    BGSoundManager::stopMusicIfPresent();
    // The capture is not cleared in this test, so every window is given relative to this moment.
    const float t = r.capturedSeconds();
    BGSoundManager::playEffectIfPresent(BGSoundManager::kHorn);
    r.run(0.6f);
    // The horn runs from t to t + 0.6. The window from t + 0.2 to t + 0.5 keeps clear of both
    // ends.
    const auto horn = r.heard(t + 0.2f, 0.3f);
    const double low = test::toneAmplitude(horn, r.mixer.outputRate(), 330.0);
    EXPECT_GT(low, 0.1);
    // The horn is recognised by two tones of nearly equal strength: the ratio of their amplitudes
    // may be off by 15 percent.
    EXPECT_NEAR(test::toneAmplitude(horn, r.mixer.outputRate(), 415.3) / low, 1.0, 0.15);

    BGSoundManager::playEffectIfPresent(BGSoundManager::kBrakeHalt);
    r.run(0.3f);
    // The brake starts at t + 0.6 and runs 0.3 s, so t + 0.65 to t + 0.85 holds brake sound and
    // none of the time before the change.
    EXPECT_GT(test::rms(r.heard(t + 0.65f, 0.2f)), 0.05);
    // The brake's squeal, not the horn, now.
    EXPECT_LT(test::toneAmplitude(r.heard(t + 0.65f, 0.2f), r.mixer.outputRate(), 330.0), low * 0.1);
    BGSoundManager::stopEffectsIfPresent();
    const float quiet = r.capturedSeconds();
    r.run(0.3f);
    // Exactly zero can be asked for because the music was stopped earlier and the effects just
    // now, so no source is left to mix.
    EXPECT_EQ(test::rms(r.heard(quiet, 0.3f)), 0.0);
}

TEST(BGSoundManager, ChangeBGMusicPlaysTheTrackLoopedOrOnce) {
    AudioRig r;
    auto* manager = r.makeManager().getComponent<BGSoundManager>();
    r.run(1.f / 60.f);
    manager->ChangeBGMusic(BGSoundManager::kGarageMusic, true);
    EXPECT_EQ(manager->musicChannel()->clip->name(), SoundBank::kMusicGarage);
    EXPECT_TRUE(manager->musicChannel()->loop);
    // Running half a second past the clip's length takes it over its end, where a track that did
    // not loop would have stopped.
    r.run(manager->musicChannel()->clip->length() + 0.5f);
    EXPECT_TRUE(manager->musicChannel()->isPlaying());

    manager->ChangeBGMusic(BGSoundManager::kLevelFailedMusic, false);
    // Read before another frame runs: the new track stands at its start although the garage track
    // was well under way on the same channel.
    EXPECT_NEAR(manager->musicChannel()->time(), 0.f, 1e-6f);
    r.run(manager->musicChannel()->clip->length() + 0.2f);
    EXPECT_FALSE(manager->musicChannel()->isPlaying());

    // Indexes above and below the valid range must be reported in the log instead of being used to
    // pick a clip.
    manager->ChangeBGMusic(7, true);
    manager->PlaySound(-1);
    EXPECT_TRUE(r.engine.log().contains("no music track 7"));
    EXPECT_TRUE(r.engine.log().contains("no sound effect -1"));
}

TEST(BGSoundManager, CallersWithoutAManagerAreSkipped) {
    AudioRig r;
    GameObject& ui = r.engine.createObject("Button");
    auto& click = ui.addComponent<ButtonSound>();
    auto& door = ui.addComponent<dooropencloseSound>();
    click.onPointerClick({});
    door.onPointerClick({});
    // A click that finds no manager leaves the flag as it was, so the door's state does not run
    // ahead of the sounds played.
    EXPECT_FALSE(door.isopen);
    BGSoundManager::playEffectIfPresent(BGSoundManager::kHorn);
    BGSoundManager::stopEffectsIfPresent();
    BGSoundManager::stopMusicIfPresent();
    r.run(0.1f);
    EXPECT_EQ(r.mixer.playingVoices(), 0);
}

TEST(BGSoundManager, ButtonClicksAndTheDoorButtonAlternatesOpenAndClose) {
    AudioRig r;
    auto* manager = r.makeManager().getComponent<BGSoundManager>();
    GameObject& ui = r.engine.createObject("DoorButton");
    auto& click = ui.addComponent<ButtonSound>();
    auto& door = ui.addComponent<dooropencloseSound>();
    r.run(1.f / 60.f);
    click.onPointerClick({});
    EXPECT_EQ(manager->effectsChannel()->clip->name(), SoundBank::kButtonClick);
    EXPECT_TRUE(manager->effectsChannel()->isPlaying());
    // The flag starts false, so the first click opens. After three clicks, open, close, open, it
    // is true.
    for (const char* expected : {SoundBank::kDoorOpen, SoundBank::kDoorClose, SoundBank::kDoorOpen}) {
        door.onPointerClick({});
        EXPECT_EQ(manager->effectsChannel()->clip->name(), expected);
        EXPECT_TRUE(manager->effectsChannel()->isPlaying());
    }
    EXPECT_TRUE(door.isopen);
}

TEST(Mute, PressingTwiceRestoresExactlyFullVolumeAndSilenceIsHeard) {
    AudioRig r;
    auto* manager = r.makeManager().getComponent<BGSoundManager>();
    GameObject& button = r.engine.createObject("SoundToggle");
    auto& icon = button.addComponent<Image>();
    // Differs from both toggle sprites, so the checks below prove that the toggle replaced it.
    icon.sprite = "scene-icon";
    auto& toggle = button.addComponent<Mute>();
    toggle.muteSprite = "muted";
    toggle.unmuteSprite = "sound-on";
    toggle.musicSprite = &icon;
    r.run(0.2f);
    // A volume other than 1 shows that unmuting sets full volume and does not bring back the
    // earlier 0.37.
    AudioListener::setVolume(r.engine, 0.37f);

    toggle.taggleMute();
    EXPECT_TRUE(Mute::mute);
    EXPECT_EQ(AudioListener::volume(r.engine), 0.f);
    EXPECT_EQ(icon.sprite, "muted");
    EXPECT_TRUE(r.engine.log().contains("mute"));
    const float t = r.capturedSeconds();
    r.run(0.3f);
    EXPECT_EQ(test::rms(r.heard(t, 0.3f)), 0.0);
    EXPECT_TRUE(manager->musicChannel()->isPlaying()); // muted, not stopped

    toggle.taggleMute();
    EXPECT_FALSE(Mute::mute);
    EXPECT_EQ(AudioListener::volume(r.engine), 1.f);
    EXPECT_EQ(icon.sprite, "sound-on");
    r.run(0.3f);
    // Muted sound fills t to t + 0.3, so this window covers the run after the second press.
    EXPECT_GT(test::rms(r.heard(t + 0.3f, 0.3f)), 0.01);
}

TEST(Mute, StaysAcrossSceneLoadsSharedByEveryToggle) {
    MenuRig r;
    // This toggle has no icon or sprites set, so pressing it must also work without them.
    r.engine.scenes().add("Garage", [](Engine& e) {
        GameObject& b = e.createObject("SoundToggle");
        b.addComponent<Mute>();
    });
    r.engine.scenes().loadScene("Garage");
    r.run(0.1f);
    r.engine.findObjectOfType<Mute>()->taggleMute();
    // Loading the scene again replaces the toggle object, which is why it is looked up afresh
    // below. The muted state is static and does not go with it.
    r.engine.scenes().loadScene("Garage");
    r.run(0.1f);
    EXPECT_TRUE(Mute::mute);
    EXPECT_EQ(AudioListener::volume(r.engine), 0.f);
    r.engine.findObjectOfType<Mute>()->taggleMute(); // a new toggle: it unmutes
    EXPECT_EQ(AudioListener::volume(r.engine), 1.f);
}

TEST(Mute, AMutedGameStaysSilentThroughAPauseAndItsEnd) {
    AudioRig r;
    r.makeManager();
    GameObject& button = r.engine.createObject("SoundToggle");
    auto& toggle = button.addComponent<Mute>();
    r.run(0.2f);
    toggle.taggleMute();
    // The level's pause silences the listener and its end sets it back to 1: the game stays muted.
    AudioListener::setVolume(r.engine, 0.f);
    // Muting has to be held apart from the listener's volume; were it just a volume of 0, this
    // call would bring the sound back.
    AudioListener::setVolume(r.engine, 1.f);
    const float t = r.capturedSeconds();
    r.run(0.3f);
    EXPECT_EQ(test::rms(r.heard(t, 0.3f)), 0.0);
    toggle.taggleMute();
    r.run(0.3f);
    EXPECT_GT(test::rms(r.heard(t + 0.3f, 0.3f)), 0.01);
}

TEST(SoundSettings, MuteAndVolumesAreKeptAcrossStartsAndActOnTheChannels) {
    const auto store = std::filesystem::temp_directory_path() / ("ns_sound_" + std::to_string(::getpid()) + ".db");
    {
        // The inner block destroys the first engine before the second one opens the same file, so
        // the values below must come from the store.
        AudioRig first;
        PrefsSystem::of(first.engine).open(store);
        SoundSettings::setMusicVolume(first.engine, 40);
        SoundSettings::setEffectsVolume(first.engine, 130); // clamped
        first.engine.createObject("SoundToggle").addComponent<Mute>().taggleMute();
    }
    // A new start: its engine begins with the run's switch false until the store is read.
    AudioRig again;
    PrefsSystem::of(again.engine).open(store);
    SoundSettings::apply(again.engine);
    EXPECT_TRUE(Mute::mute);
    // The static switch and the engine's own audio state are checked separately, because apply()
    // has to bring both into line with the store.
    EXPECT_TRUE(again.audio.muted());
    EXPECT_EQ(SoundSettings::musicVolume(again.engine), 40);
    EXPECT_EQ(SoundSettings::effectsVolume(again.engine), 100);
    // Stored volumes run from 0 to 100 and the bus takes a factor, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(again.audio.busVolume(AudioBus::Music), 0.4f);

    // Unmuted, the music channel is heard at its stored volume against the effects at theirs.
    again.engine.createObject("SoundToggle").addComponent<Mute>().taggleMute();
    AudioSource* music = again.makeManager().getComponents<AudioSource>()[0];
    // No frame has run since the manager was made, so the test puts its first source on the music
    // bus itself.
    music->bus = AudioBus::Music;
    music->clip = again.bank.clip(SoundBank::kEngineIdle); // steady, to compare loudness
    again.run(0.5f);
    const double music40 = test::rms(again.heard(0.1f, 0.4f));
    SoundSettings::setMusicVolume(again.engine, 80);
    again.run(0.5f);
    // Going from 40 to 80 doubles the factor, 0.4 to 0.8, so the loudness should double. The
    // window from 0.6 to 1.0 s lies in the second run.
    EXPECT_NEAR(test::rms(again.heard(0.6f, 0.4f)) / music40, 2.0, 0.3);
    SoundSettings::setMusicVolume(again.engine, 0);
    again.run(0.3f);
    EXPECT_EQ(test::rms(again.heard(1.05f, 0.2f)), 0.0);
    std::filesystem::remove(store);
}

TEST(BGSoundManager, LettingGoOfTheHornCutsItButNoOtherEffect) {
    AudioRig r;
    BGSoundManager* manager = r.makeManager().getComponent<BGSoundManager>();
    r.run(0.1f);
    manager->PlaySound(BGSoundManager::kHorn);
    r.run(0.5f);
    BGSoundManager::stopEffectIfPlaying(BGSoundManager::kHorn);
    EXPECT_FALSE(manager->effectsChannel()->isPlaying());
    manager->PlaySound(BGSoundManager::kCrash);
    // The crash is now the current effect, so a late release of the horn must leave it alone.
    BGSoundManager::stopEffectIfPlaying(BGSoundManager::kHorn);
    EXPECT_TRUE(manager->effectsChannel()->isPlaying());
}

} // namespace
} // namespace ns
