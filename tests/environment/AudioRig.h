// An engine whose silent mixer keeps what it mixes, for the game's sound tests.
#pragma once

#include "app/GameSetup.h"
#include "environment/BGSoundManager.h"
#include "environment/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SignalProbe.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace ns::test {

struct AudioRig {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    AudioSystem& audio = AudioSystem::of(engine);
    NullAudioBackend& mixer = *audio.softwareMixer();
    SoundBank& bank = SoundBank::of(engine);

    explicit AudioRig(Engine::Options options = {}) : engine(options) { mixer.setCapturing(true); }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.f)); i < n; ++i)
            engine.frame(1.f / 60.f);
    }
    std::size_t at(float seconds) const { return static_cast<std::size_t>(seconds * mixer.outputRate()); }
    // What was heard from `from` seconds (since the capture began) for `seconds`.
    std::vector<float> heard(float from, float seconds) const { return slice(mixer.capture(), at(from), at(seconds)); }
    float capturedSeconds() const { return static_cast<float>(mixer.capture().size()) / mixer.outputRate(); }

    // A sound manager as the scene builders make it: music and effects sources, the bank's clips.
    GameObject& makeManager(const char* name = "BGSound") {
        GameObject& o = engine.createObject(name);
        AudioSource& music = o.addComponent<AudioSource>();
        music.clip = bank.clip(SoundBank::kMusicMenu);
        music.loop = true;
        o.addComponent<AudioSource>();
        auto& m = o.addComponent<BGSoundManager>();
        m.BGClip = bank.musicClips();
        m.SoundClips = bank.effectClips();
        return o;
    }
};

} // namespace ns::test
