/*
 * Keeps one manager in instance and plays music and effects on two audio sources told apart by
 * their position. start claims instance and fills Sources, which the channel getters read; with
 * too few sources they return nullptr and requests for that channel do nothing. The static helpers
 * go through instance, so callers need not test it, and onDestroy gives it up.
 */
#include "environment/BGSoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"

#include <string>
#include <vector>

namespace ns {

BGSoundManager* BGSoundManager::instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("BGSoundManager", [] { BGSoundManager::instance = nullptr; });

void BGSoundManager::start() {
    gameObject().dontDestroyOnLoad();
    if (instance && instance != this)
        engine().destroy(gameObject()); // a copy from a scene loaded again: the first one stays
    else
        instance = this;
    const std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    Sources.assign(sources.begin(), sources.end());
    // Too few sources is logged but not fatal: with one, music still plays and effects are
    // dropped; with none, both channels are silent.
    if (Sources.size() < 2)
        engine().log().error("BGSoundManager on \"" + gameObject().name() +
                             "\": needs 2 audio sources (music, effects), has " + std::to_string(Sources.size()));
    if (AudioSource* music = musicChannel()) music->play();
}

void BGSoundManager::onDestroy() {
    // The test matters when a surplus copy is destroyed: it must not clear the pointer to the
    // manager that stays.
    if (instance == this) instance = nullptr;
}

AudioSource* BGSoundManager::musicChannel() const {
    return Sources.empty() ? nullptr : Sources[0];
}

AudioSource* BGSoundManager::effectsChannel() const {
    return Sources.size() < 2 ? nullptr : Sources[1];
}

void BGSoundManager::PlaySound(int clip) {
    AudioSource* fx = effectsChannel();
    if (!fx) return;
    // Checked before the channel is touched, so a bad index leaves the current effect playing.
    // With 6 clips, 0 to 5 pass and 6 is logged and refused.
    if (clip < 0 || static_cast<std::size_t>(clip) >= SoundClips.size()) {
        engine().log().error("BGSoundManager.PlaySound: no sound effect " + std::to_string(clip) + " (there are " +
                             std::to_string(SoundClips.size()) + ")");
        return;
    }
    fx->stop();
    fx->clip = SoundClips[static_cast<std::size_t>(clip)];
    fx->play();
}

void BGSoundManager::ChangeBGMusic(int music, bool loop) {
    AudioSource* channel = musicChannel();
    if (!channel) return;
    // As with effects, a bad index leaves the current track and its loop flag as they were.
    if (music < 0 || static_cast<std::size_t>(music) >= BGClip.size()) {
        engine().log().error("BGSoundManager.ChangeBGMusic: no music track " + std::to_string(music) + " (there are " +
                             std::to_string(BGClip.size()) + ")");
        return;
    }
    channel->stop();
    channel->clip = BGClip[static_cast<std::size_t>(music)];
    channel->loop = loop;
    channel->play();
}

void BGSoundManager::playEffectIfPresent(int clip) {
    if (instance) instance->PlaySound(clip);
}

void BGSoundManager::stopEffectsIfPresent() {
    if (instance)
        if (AudioSource* fx = instance->effectsChannel()) fx->stop();
}

void BGSoundManager::stopMusicIfPresent() {
    if (instance)
        if (AudioSource* music = instance->musicChannel()) music->stop();
}

void BGSoundManager::changeMusicIfPresent(int music, bool loop) {
    if (instance) instance->ChangeBGMusic(music, loop);
}

void BGSoundManager::replayMusicIfPresent() {
    // Neither clip nor loop is set here, so the track last chosen through ChangeBGMusic plays
    // again with its own loop setting.
    if (instance)
        if (AudioSource* music = instance->musicChannel()) music->play();
}

void BGSoundManager::stopEffectIfPlaying(int clip) {
    // The index has to be checked here because SoundClips is read directly below; unlike in
    // PlaySound, a bad one is ignored without a log entry.
    if (!instance || clip < 0 || static_cast<std::size_t>(clip) >= instance->SoundClips.size()) return;
    AudioSource* fx = instance->effectsChannel();
    // Comparing clips protects a newer effect: if a door sound with another clip has replaced the
    // horn, letting go of the horn button does not cut it.
    if (fx && fx->isPlaying() && fx->clip == instance->SoundClips[static_cast<std::size_t>(clip)]) fx->stop();
}

} // namespace ns
