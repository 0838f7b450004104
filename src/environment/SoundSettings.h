// The player's sound settings, kept in the store so they hold across starts: the mute switch ("Muted",
// 0/1) and the volumes of the music and of everything else ("MusicVolume", "EffectsVolume", 0..100, 100
// when missing). Each setter writes its key and applies it at once; apply() brings the engine's sound in
// line with the store (the scene builders call it when they place the sound manager).
#pragma once

namespace ns {

class Engine;

class SoundSettings {
public:
    static constexpr const char* kMutedKey = "Muted";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    static constexpr int kDefaultVolume = 100;

    // Mute::mute and the two mix groups' volumes from the store.
    static void apply(Engine& engine);

    // 0..100; a stored value outside that is clamped.
    static int musicVolume(Engine& engine);
    static int effectsVolume(Engine& engine);
    static bool muted(Engine& engine);

    // Clamped to 0..100, stored, and heard from the next frame.
    static void setMusicVolume(Engine& engine, int percent);
    static void setEffectsVolume(Engine& engine, int percent);
    // Stores the switch and silences (or frees) all sound; Mute::mute is the caller's to keep.
    static void setMuted(Engine& engine, bool muted);
};

} // namespace ns
