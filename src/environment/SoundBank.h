// The game's sounds, synthesised when first asked for and kept for the engine's life: the horn, the brake
// squeals, the crash, the button click, the doors, the engine and running-train loops, and the music.
// Nothing is loaded from disk. Scene builders wire the sound manager with musicClips() and effectClips(),
// which are in the order the game asks for them by index.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/System.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Engine;

class SoundBank : public System {
public:
    static constexpr int kSampleRate = 22050;

    // Effects.
    static constexpr const char* kHorn = "Horn";           // two-tone, 330 and 415 Hz
    static constexpr const char* kBrakeHalt = "BrakeHalt"; // the brake button's halt: air and squeal
    static constexpr const char* kBrake = "BRAKE";         // the slider's brake squeal
    static constexpr const char* kCrash = "Crash";
    static constexpr const char* kButtonClick = "ButtonClick";
    static constexpr const char* kDoorOpen = "DoorOpen";
    static constexpr const char* kDoorClose = "DoorClose";
    // Train loops.
    static constexpr const char* kEngineIdle = "EngineIdle";
    static constexpr const char* kTrainRunning = "TrainRunning"; // 110 Hz hum with a wheel beat every second
    static constexpr const char* kTrainRunningRain = "TrainRunningRain";
    // In the world.
    static constexpr const char* kCrossingBell = "CrossingBell";       // two strikes a second, looped
    static constexpr const char* kPlatformChatter = "PlatformChatter"; // voices waiting on a platform
    // Music.
    static constexpr const char* kMusicMenu = "MusicMenu";
    static constexpr const char* kMusicGarage = "MusicGarage";
    static constexpr const char* kMusicLevelComplete = "MusicLevelComplete";
    static constexpr const char* kMusicLevelFailed = "MusicLevelFailed";

    // The fundamental of the running loops at pitch 1, in Hz.
    static constexpr float kRunningHum = 110.f;
    // The crossing bell's strike note, in Hz.
    static constexpr float kBellStrike = 1250.f;

    // This engine's SoundBank; a std::logic_error naming it when the game set-up did not install one.
    static SoundBank& of(Engine& engine);

    // The clip of that name; throws std::invalid_argument naming it (and the names there are) otherwise.
    ClipRef clip(std::string_view name);
    // The same, but a clip that cannot be made is logged (once per name) and comes back as nullptr, which
    // every source takes as silence: the game goes on without that sound.
    ClipRef clipOrNull(std::string_view name);
    static const std::vector<std::string>& names();
    // Makes those of these clips not made yet side by side, one worker thread each (every recipe is pure, so
    // the clips are the same as made one by one): a scene's sounds cost about the longest one's time, not the
    // sum. Unknown names and recipes that fail are left to clip() and clipOrNull() to report.
    void prepare(std::initializer_list<std::string_view> wanted);

    // Music by index: 0 menu, 1 garage (looped), 2 level complete, 3 level failed.
    std::vector<ClipRef> musicClips();
    // Effects by index: 0 horn, 1 brake halt, 2 crash, 3 button click, 4 door opening, 5 door closing.
    std::vector<ClipRef> effectClips();

private:
    std::map<std::string, ClipRef, std::less<>> made_;
    std::set<std::string, std::less<>> failed_;
};

} // namespace ns
