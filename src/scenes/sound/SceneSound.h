// The sound a scene builder places: the sound manager (every scene places one; the first of the run
// survives and later copies remove themselves), button clicks and the mute toggle.
//
//     SceneSound::placeManager(engine, BGSoundManager::kMenuMusic); // the start-up scene and the menu
//     SceneSound::addClick(playButton.gameObject());
//     SceneSound::addMuteToggle(soundButton, *soundButton.getComponent<Image>());
#pragma once

namespace ns {

class BGSoundManager;
class Engine;
class GameObject;
class Image;
class Mute;
class ButtonSound;

class SceneSound {
public:
    static constexpr int kNoMusic = -1;
    static constexpr const char* kManagerName = "BGSoundManager";
    // The mute toggle's icons.
    static constexpr const char* kSoundOnSprite = "sound_on";
    static constexpr const char* kSoundOffSprite = "sound_off";
    // The effects channel's volume: the effects are mixed over the train and the world, not above them.
    static constexpr float kEffectsVolume = 0.8f;
    static constexpr float kMusicVolume = 0.6f;

    // The object "BGSoundManager": a music channel (looped, with track `startMusic` as its clip, heard only
    // when this manager is the run's first) and an effects channel, with the sound bank's clips. Also brings
    // the engine's sound in line with the stored settings (mute, volumes).
    static BGSoundManager& placeManager(Engine& engine, int startMusic = kNoMusic);
    // A button's click sound.
    static ButtonSound& addClick(GameObject& button);
    // A mute toggle on a button: clicking it calls taggleMute; `icon` shows the current state.
    static Mute& addMuteToggle(GameObject& button, Image& icon);
};

} // namespace ns
