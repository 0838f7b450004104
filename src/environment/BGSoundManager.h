// The one sound manager of the game: a music channel (Sources[0]) and an effects channel (Sources[1]),
// each playing one clip at a time. The first manager to start survives every scene load; a copy in a scene
// loaded later removes itself at the end of its first frame.
//
// Callers reach it through `instance`, which may be nullptr (a scene started without one), so use the
// IfPresent helpers or test it first:
//     BGSoundManager::playEffectIfPresent(BGSoundManager::kHorn);
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class AudioSource;

class BGSoundManager : public Component {
    NS_MESSAGES(BGSoundManager, NS_MSG(PlaySound))
    NS_REFS(BGSoundManager, NS_REF(Sources))
public:
    // Effect indices in SoundClips.
    static constexpr int kHorn = 0;
    static constexpr int kBrakeHalt = 1;
    static constexpr int kCrash = 2;
    static constexpr int kButtonClick = 3;
    static constexpr int kDoorOpen = 4;
    static constexpr int kDoorClose = 5;
    // Music indices in BGClip.
    static constexpr int kMenuMusic = 0;
    static constexpr int kGarageMusic = 1;
    static constexpr int kLevelCompleteMusic = 2;
    static constexpr int kLevelFailedMusic = 3;

    // The surviving manager; nullptr before the first starts and after it is gone.
    static BGSoundManager* instance;

    // The audio sources of this object in order, taken at start: 0 music, 1 effects.
    std::vector<Ref<AudioSource>> Sources;
    std::vector<ClipRef> BGClip;
    std::vector<ClipRef> SoundClips;

    BGSoundManager() = default;
    BGSoundManager(const BGSoundManager&) = default;

    void start() override;
    void onDestroy() override;

    // Stops the effects channel and plays SoundClips[clip] on it: a new effect cuts the one playing.
    void PlaySound(int clip);
    // Stops the music channel and plays BGClip[music] on it, looped or once.
    void ChangeBGMusic(int music, bool loop);

    AudioSource* musicChannel() const;
    AudioSource* effectsChannel() const;

    // For the game's callers: each does nothing when there is no manager.
    static void playEffectIfPresent(int clip);
    static void stopEffectsIfPresent();
    static void stopMusicIfPresent();
    static void changeMusicIfPresent(int music, bool loop);
    // The music channel from the start of its clip (the result screens, after choosing their track).
    static void replayMusicIfPresent();
    // Stops the effects channel only while it plays SoundClips[clip] (the horn, when its button is let go).
    static void stopEffectIfPlaying(int clip);
};

} // namespace ns
