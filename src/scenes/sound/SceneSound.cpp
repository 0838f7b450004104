/*
 * Places the sound objects that scenes have in common: the manager with its two channels, click
 * sounds and the mute toggle. Both placeManager and addMuteToggle apply the stored sound settings
 * before doing anything else, so what they set up starts from the current state. The clips come
 * from the engine's SoundBank and are handed to the manager as lists.
 */
#include "scenes/sound/SceneSound.h"

#include "environment/BGSoundManager.h"
#include "environment/ButtonSound.h"
#include "environment/Mute.h"
#include "environment/SoundBank.h"
#include "environment/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <cstddef>

namespace ns {

BGSoundManager& SceneSound::placeManager(Engine& engine, int startMusic) {
    SoundSettings::apply(engine);
    SoundBank& bank = SoundBank::of(engine);
    // The music and the effects made side by side.
    bank.prepare({SoundBank::kMusicMenu, SoundBank::kMusicGarage, SoundBank::kMusicLevelComplete,
                  SoundBank::kMusicLevelFailed, SoundBank::kHorn, SoundBank::kBrakeHalt, SoundBank::kCrash,
                  SoundBank::kButtonClick, SoundBank::kDoorOpen, SoundBank::kDoorClose});
    GameObject& o = engine.createObject(kManagerName);
    auto& music = o.addComponent<AudioSource>();
    music.bus = AudioBus::Music;
    music.loop = true;
    music.volume = kMusicVolume;
    auto& effects = o.addComponent<AudioSource>();
    // The effects source gets no clip and no loop here; its clips are in the manager's SoundClips.
    effects.volume = kEffectsVolume;
    auto& manager = o.addComponent<BGSoundManager>();
    manager.BGClip = bank.musicClips();
    manager.SoundClips = bank.effectClips();
    // The sign is tested before the cast, because -1 as a size_t would become a huge index.
    // kNoMusic or a number past the list leaves the music without a clip.
    if (startMusic >= 0 && static_cast<std::size_t>(startMusic) < manager.BGClip.size())
        music.clip = manager.BGClip[static_cast<std::size_t>(startMusic)];
    return manager;
}

ButtonSound& SceneSound::addClick(GameObject& button) {
    // Asking twice for the same button returns the first component, so a click is not doubled.
    if (auto* existing = button.getComponent<ButtonSound>()) return *existing;
    return button.addComponent<ButtonSound>();
}

// Call this once per button: unlike addClick it does not look for an existing toggle, and each
// call adds another listener.
Mute& SceneSound::addMuteToggle(GameObject& button, Image& icon) {
    SoundSettings::apply(button.engine());
    auto& toggle = button.addComponent<Mute>();
    toggle.muteSprite = kSoundOffSprite;
    toggle.unmuteSprite = kSoundOnSprite;
    toggle.musicSprite = &icon;
    // The scene's icon is the state the run is in (mute holds across scenes and starts).
    icon.sprite = Mute::mute ? kSoundOffSprite : kSoundOnSprite;
    Engine* engine = &button.engine();
    const ObjectId self = button.id();
    // The listener keeps the object's id, not a reference, and resolves it at each click, so a
    // click after the object is gone does nothing.
    if (auto* b = button.getComponent<Button>())
        b->onClick.addListener([engine, self] {
            if (GameObject* o = engine->resolve(self))
                if (auto* m = o->getComponent<Mute>()) m->taggleMute();
        });
    else
        engine->log().error("SceneSound: the mute toggle \"" + button.name() + "\" has no Button to click");
    return toggle;
}

} // namespace ns
