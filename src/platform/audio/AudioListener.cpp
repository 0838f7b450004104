/*
 * Ties the listener component to its engine's AudioSystem: enabling appends it to the list whose
 * last entry places the sounds, and disabling takes it out again.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace ns {

float AudioListener::volume(Engine& engine) {
    return AudioSystem::of(engine).masterVolume();
}

void AudioListener::setVolume(Engine& engine, float volume) {
    AudioSystem::of(engine).setMasterVolume(volume);
}

void AudioListener::onEnable() {
    AudioSystem::of(engine()).addListener(*this);
}

void AudioListener::onDisable() {
    AudioSystem::of(engine()).removeListener(*this);
}

} // namespace ns
