/*
 * Moves the sound settings between the preference store and the audio system. Getters read the
 * store on each call; the one copy kept outside it is Mute::mute, which apply() refreshes and
 * setMuted() leaves alone. Stored percentages become gains from 0 to 1 on their way to a bus.
 */
#include "environment/SoundSettings.h"

#include "environment/Mute.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"

#include <algorithm>

namespace ns {

namespace {

int storedVolume(Engine& engine, const char* key) {
    PrefStore& prefs = PrefsSystem::of(engine);
    // The key is tested first because a stored 0 is a real choice and must not be taken for a
    // missing value.
    if (!prefs.hasKey(key)) return SoundSettings::kDefaultVolume;
    return std::clamp(prefs.getInt(key), 0, 100);
}

float gain(int percent) {
    return static_cast<float>(percent) / 100.f;
}

} // namespace

int SoundSettings::musicVolume(Engine& engine) {
    return storedVolume(engine, kMusicVolumeKey);
}

int SoundSettings::effectsVolume(Engine& engine) {
    return storedVolume(engine, kEffectsVolumeKey);
}

bool SoundSettings::muted(Engine& engine) {
    return PrefsSystem::of(engine).getInt(kMutedKey) != 0;
}

void SoundSettings::apply(Engine& engine) {
    AudioSystem& audio = AudioSystem::of(engine);
    audio.setBusVolume(AudioBus::Music, gain(musicVolume(engine)));
    audio.setBusVolume(AudioBus::Effects, gain(effectsVolume(engine)));
    Mute::mute = muted(engine);
    audio.setMuted(Mute::mute);
}

void SoundSettings::setMusicVolume(Engine& engine, int percent) {
    // Clamped before both uses so that the stored and the heard volume agree: 130 is stored as 100
    // and played at gain 1.
    percent = std::clamp(percent, 0, 100);
    PrefsSystem::of(engine).setInt(kMusicVolumeKey, percent);
    AudioSystem::of(engine).setBusVolume(AudioBus::Music, gain(percent));
}

void SoundSettings::setEffectsVolume(Engine& engine, int percent) {
    percent = std::clamp(percent, 0, 100);
    PrefsSystem::of(engine).setInt(kEffectsVolumeKey, percent);
    AudioSystem::of(engine).setBusVolume(AudioBus::Effects, gain(percent));
}

void SoundSettings::setMuted(Engine& engine, bool muted) {
    PrefsSystem::of(engine).setInt(kMutedKey, muted ? 1 : 0);
    AudioSystem::of(engine).setMuted(muted);
}

} // namespace ns
