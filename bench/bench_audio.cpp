// Cost of sound: one 60 Hz frame of the software mixer with 16 voices playing (capturing, as the sound
// tests do, and not, as headless runs do), synthesising every clip of the sound bank at start, and the
// sound system's own work on the main thread per frame with 32 sources playing (each source's settings
// handed to the backend, placed against a moving listener), on OpenAL Soft (its null output: the device
// mixes on its own thread) and on the silent mixer. Target: under 0.2 ms a frame.
#include "app/GameSetup.h"
#include "environment/SoundBank.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

void mixFrames(benchmark::State& state) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::ClipRef clip = ns::SoundBank::of(engine).clip(ns::SoundBank::kTrainRunning);
    ns::NullAudioBackend mixer;
    mixer.setCapturing(state.range(0) != 0);
    for (int i = 0; i < 16; ++i) {
        const ns::VoiceId v = mixer.createVoice();
        mixer.setClip(v, clip);
        mixer.setParams(v, {0.5f, 0.6f + 0.05f * static_cast<float>(i), true, {}});
        mixer.play(v);
    }
    for (auto _ : state) {
        mixer.advance(1.0 / 60.0);
        if (mixer.capture().size() > 1u << 22) mixer.clearCapture();
        benchmark::DoNotOptimize(mixer.capture().data());
    }
}
BENCHMARK(mixFrames)->Arg(1)->Arg(0)->ArgName("capturing");

void synthesiseBank(benchmark::State& state) {
    for (auto _ : state) {
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        ns::SoundBank& bank = ns::SoundBank::of(engine);
        for (const std::string& name : ns::SoundBank::names())
            benchmark::DoNotOptimize(bank.clip(name).get());
    }
}
BENCHMARK(synthesiseBank)->Unit(benchmark::kMillisecond);

} // namespace

// 32 looped sources around the line, all 3D and playing, their pitch and volume moving every frame as the
// train's and the AI trains' do, and the listener moving with the view.
void soundSystemFrame(benchmark::State& state, bool openal) {
    std::unique_ptr<ns::AudioBackend> backend;
    if (openal) {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        std::string why;
        backend = ns::OpenALBackend::open(&why);
        if (!backend) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    ns::Engine engine;
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    auto held = std::make_shared<std::unique_ptr<ns::AudioBackend>>(std::move(backend));
    setup.sound = [held](ns::Log&) { return std::move(*held); };
    ns::app::GameSetup::install(engine, setup);
    auto& audio = ns::AudioSystem::of(engine);
    ns::SoundBank& bank = ns::SoundBank::of(engine);
    const ns::ClipRef clips[] = {bank.clip(ns::SoundBank::kTrainRunning), bank.clip(ns::SoundBank::kEngineIdle),
                                 bank.clip(ns::SoundBank::kCrossingBell), bank.clip(ns::SoundBank::kPlatformChatter)};
    ns::GameObject& ears = engine.createObject("Ears");
    ears.addComponent<ns::AudioListener>();
    std::vector<ns::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        ns::GameObject& o = engine.createObject("Source" + std::to_string(i));
        o.transform().setPosition({static_cast<float>(i % 4) * 20.f - 30.f, 0.f, static_cast<float>(i) * 25.f});
        auto& s = o.addComponent<ns::AudioSource>();
        s.clip = clips[i % 4];
        s.loop = true;
        s.spatialBlend = i < 2 ? 0.5f : 1.f;
        s.play();
        sources.push_back(&s);
    }
    engine.frame(1.f / 60.f);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float t = static_cast<float>(frame) / 60.f;
        ears.transform().setPosition({0.f, 3.f, std::fmod(t * 20.f, 800.f)});
        for (std::size_t i = 0; i < sources.size(); ++i) {
            sources[i]->pitch = 0.6f + 0.4f * std::sin(t + static_cast<float>(i));
            sources[i]->volume = 0.5f + 0.3f * std::cos(t + static_cast<float>(i));
        }
        audio.lateUpdate();
    }
    if (auto* mixer = audio.softwareMixer()) state.counters["playing"] = mixer->playingVoices();
}
BENCHMARK_CAPTURE(soundSystemFrame, openal, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(soundSystemFrame, silentMixer, false)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
