// Cost of sound: one 60 Hz frame of the software mixer with 16 voices playing (capturing, as the sound
// tests do, and not, as headless runs do), and synthesising every clip of the sound bank at start.
#include "environment/SoundBank.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

void mixFrames(benchmark::State& state) {
    ns::Engine engine;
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
        ns::SoundBank& bank = ns::SoundBank::of(engine);
        for (const std::string& name : ns::SoundBank::names())
            benchmark::DoNotOptimize(bank.clip(name).get());
    }
}
BENCHMARK(synthesiseBank)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
