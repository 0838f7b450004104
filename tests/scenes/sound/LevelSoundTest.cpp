// The sound every level scene places, and a level heard as a player meets it: through the keys, with the
// silent mixer's capture.
#include "app/GameSetup.h"
#include "cameras/CameraEars.h"
#include "environment/BGSoundManager.h"
#include "environment/Mute.h"
#include "environment/SoundBank.h"
#include "environment/dooropencloseSound.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SignalProbe.h"
#include "scenes/hud/KeyedLevel.h"
#include "scenes/sound/SceneSound.h"
#include "trackside/CrossingBell.h"
#include "trackside/HornZone.h"
#include "trackside/ParkingSpot.h"
#include "train/AiTrainSound.h"
#include "train/TrainSound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace ns {
namespace {

std::vector<std::string> levelScenes() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(hudtest::KeyedLevel::levels()))
        if (std::regex_match(f.path().filename().string(), std::regex("Level[0-9]+\\.json")))
            names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LevelSound, EveryLevelPlacesTheManagerTheEarsEachTrainsSoundAndTheWorldsSounds) {
    const auto names = levelScenes();
    ASSERT_GE(names.size(), 2u);
    for (const std::string& scene : names) {
        SCOPED_TRACE(scene);
        Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        PrefsSystem::of(engine).setInt("IsgameStarted", 1);
        LevelScenes::registerLevels(engine, hudtest::KeyedLevel::levels());
        engine.scenes().loadScene(scene);
        engine.frame(1.f / 60.f); // the scene loads
        engine.frame(1.f / 60.f); // its components start

        EXPECT_EQ(engine.findObjectsOfType<BGSoundManager>().size(), 1u);
        ASSERT_NE(BGSoundManager::instance, nullptr);
        EXPECT_EQ(BGSoundManager::instance->SoundClips.size(), 6u);
        EXPECT_FALSE(BGSoundManager::instance->musicChannel()->isPlaying()) << "a level has no music";
        GameObject* ears = engine.find("Ears");
        ASSERT_NE(ears, nullptr);
        EXPECT_NE(ears->getComponent<AudioListener>(), nullptr);
        EXPECT_NE(ears->getComponent<CameraEars>(), nullptr);

        GameObject* trains = engine.find("PlayerTrains");
        ASSERT_NE(trains, nullptr);
        int fitted = 0;
        for (Transform* t : trains->transform().children()) {
            auto* sound = t->gameObject().getComponentInChildren<TrainSound>(true);
            ASSERT_NE(sound, nullptr) << t->gameObject().name();
            auto sources = sound->gameObject().getComponents<AudioSource>();
            ASSERT_EQ(sources.size(), 2u);
            EXPECT_EQ(sources[0]->clip->name(), SoundBank::kEngineIdle);
            // In the rain the chosen train runs with the rain's running sound.
            const GameObject* rain = engine.find("Rain");
            const bool wet = sound == TrainSound::instance && rain && rain->activeInHierarchy();
            EXPECT_EQ(sources[1]->clip->name(), wet ? SoundBank::kTrainRunningRain : SoundBank::kTrainRunning);
            EXPECT_NE(sound->trainWithRain, nullptr);
            ++fitted;
        }
        EXPECT_EQ(fitted, 6);
        ASSERT_NE(TrainSound::instance, nullptr);
        EXPECT_TRUE(TrainSound::instance->idleSource()->isPlaying()) << "the chosen train idles at the start";

        for (HornZone* crossing : engine.findObjectsOfType<HornZone>()) {
            EXPECT_NE(crossing->gameObject().getComponent<CrossingBell>(), nullptr);
            auto* bell = crossing->gameObject().getComponent<AudioSource>();
            ASSERT_NE(bell, nullptr);
            EXPECT_EQ(bell->spatialBlend, 1.f);
        }
        for (AiTrainSound* ai : engine.findObjectsOfType<AiTrainSound>())
            EXPECT_EQ(ai->gameObject().getComponent<AudioSource>()->spatialBlend, 1.f);
        for (ParkingSpot* spot : engine.findObjectsOfType<ParkingSpot>()) {
            GameObject* people = spot->Chars.get();
            ASSERT_NE(people, nullptr);
            auto* chatter = people->getComponent<AudioSource>();
            ASSERT_NE(chatter, nullptr);
            EXPECT_TRUE(chatter->isPlaying());
            EXPECT_EQ(chatter->spatialBlend, 1.f);
        }
        GameObject* door = TrainController::instance->DoorButton.get();
        ASSERT_NE(door, nullptr);
        EXPECT_NE(door->getComponent<dooropencloseSound>(), nullptr);
        GameObject* pause = TrainController::instance->PausePanel.get();
        ASSERT_NE(pause, nullptr);
        auto* toggle = pause->getComponentInChildren<Mute>(true);
        ASSERT_NE(toggle, nullptr) << "the pause screen's sound switch";
        EXPECT_EQ(toggle->gameObject().name(), "SoundButton");
    }
}

// Level1 with the keys and the mixer's capture: the engine idles at the opening stop, the door key sounds
// the doors, the horn sounds while its key is held and stops when it is let go, and the pause is silent.
TEST(LevelSound, Level1HeardThroughTheKeys) {
    hudtest::KeyedLevel l(1);
    NullAudioBackend& mixer = *AudioSystem::of(l.engine).softwareMixer();
    mixer.setCapturing(true);
    const int rate = mixer.outputRate();
    auto seconds = [&] { return static_cast<float>(mixer.capture().size()) / static_cast<float>(rate); };
    auto heard = [&](float from, float length) {
        return test::slice(mixer.capture(), static_cast<std::size_t>(from * rate),
                           static_cast<std::size_t>(length * rate));
    };
    ASSERT_TRUE(l.until([&] { return l.shown(l.c->DoorButton); }, 30.f));
    BGSoundManager* manager = BGSoundManager::instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_GT(test::rms(heard(seconds() - 0.5f, 0.5f)), 0.01) << "the engine idles while the train stands";
    l.tapKey(Key::E);
    EXPECT_EQ(manager->effectsChannel()->clip->name(), SoundBank::kDoorOpen);
    EXPECT_TRUE(manager->effectsChannel()->isPlaying());
    ASSERT_TRUE(l.until([&] { return l.shown(l.c->DoorButton) && l.c->DoorCanbeClosed; }, 30.f));
    l.tapKey(Key::E);
    EXPECT_EQ(manager->effectsChannel()->clip->name(), SoundBank::kDoorClose);
    ASSERT_TRUE(l.until([&] { return l.shown(l.c->HUD) && l.shown(l.c->UIControlles); }, 10.f));

    // The horn: 0.8 s held, then let go; its 415 Hz tone is there while held and gone after.
    l.until([] { return false; }, 2.f);
    const float pressed = seconds();
    l.keys.pressKey(Key::H);
    l.until([] { return false; }, 0.8f);
    l.keys.releaseKey(Key::H);
    l.until([] { return false; }, 1.5f);
    const double held = test::toneAmplitude(heard(pressed + 0.2f, 0.5f), rate, 415.3);
    const double after = test::toneAmplitude(heard(pressed + 1.1f, 1.f), rate, 415.3);
    EXPECT_GT(held, 0.05);
    EXPECT_LT(after, held * 0.02);

    // Paused: nothing is heard; resumed: the train is heard again.
    l.tapKey(Key::P);
    ASSERT_EQ(l.c->State, Gamestate::Paused);
    const float pause = seconds();
    l.until([] { return false; }, 1.f);
    EXPECT_EQ(test::rms(heard(pause, 1.f)), 0.0);
    l.tapKey(Key::P);
    const float resumed = seconds();
    l.until([] { return false; }, 1.f);
    EXPECT_GT(test::rms(heard(resumed + 0.1f, 0.8f)), 0.01);
}

} // namespace
} // namespace ns

namespace ns {
namespace {

// Level1's first crossing: the bell rings from the gates' lowering, is heard from the crossing as the train
// comes, and stops when the gates rise behind the train.
TEST(LevelSound, Level1sFirstCrossingRingsWhileItsGatesAreDown) {
    hudtest::KeyedLevel l(1);
    l.boardWithKeys();
    CrossingBell* bell = nullptr;
    for (CrossingBell* b : l.engine.findObjectsOfType<CrossingBell>())
        if (b->gameObject().name() == "HornZone Mill Lane") bell = b;
    ASSERT_NE(bell, nullptr);
    // A steady part throttle, well inside the limits.
    l.keys.pressKey(Key::W);
    l.until([&] { return l.c->Scon->CurSpeed > 35.f; }, 60.f);
    l.keys.releaseKey(Key::W);
    ASSERT_TRUE(l.until([&] { return bell->ringing(); }, 400.f)) << "the gates never came down";
    NullAudioBackend& mixer = *AudioSystem::of(l.engine).softwareMixer();
    mixer.setCapturing(true);
    GameObject* arm = bell->getComponent<HornZone>()->Gate1.get();
    ASSERT_NE(arm, nullptr);
    ASSERT_TRUE(l.until([&] { return !bell->ringing(); }, 120.f)) << "the bell never stopped";
    // Heard growing as the train came up to the crossing: its first second against its last.
    const auto& heard = mixer.capture();
    const std::size_t second = static_cast<std::size_t>(mixer.outputRate());
    ASSERT_GT(heard.size(), 3 * second);
    const double first = test::toneAmplitude(test::slice(heard, 0, second), mixer.outputRate(), SoundBank::kBellStrike);
    const double last = test::toneAmplitude(test::slice(heard, heard.size() - second, second), mixer.outputRate(),
                                            SoundBank::kBellStrike);
    EXPECT_GT(last, first * 2.0);
    EXPECT_TRUE(l.until([&] { return arm->transform().eulerAngles().z > 80.f; }, 3.f)) << "stopped, gates still down";
}

} // namespace
} // namespace ns
