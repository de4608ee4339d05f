// Mixing cost per game frame.
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// One 1/60 s frame of output at 44.1 kHz.
constexpr std::size_t kFrameFrames = AudioMixer::kSampleRate / 60;

// Mixes one frame with `voices` looping voices on distinct sources, half of them at a pitch other than
// 1 and from 22.05 kHz clips so the interpolation path is what gets measured.
void BM_MixVoices(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    AudioMixer mixer;
    std::vector<float> samples(44100);
    std::uint32_t seed = 1;
    for (float& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    auto full = AudioClip::fromSamples("noise44", 1, 44100, samples);
    auto half = AudioClip::fromSamples("noise22", 1, 22050, samples);
    for (int i = 0; i < voices; ++i) {
        auto source = mixer.createSource();
        mixer.setClip(source, i % 2 ? half : full);
        mixer.setLoop(source, true);
        mixer.setVolume(source, 0.5f);
        mixer.setPitch(source, i % 2 ? 1.1f : 1.0f);
        mixer.play(source);
    }
    std::vector<std::int16_t> out(kFrameFrames * AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.mix(std::span<std::int16_t>(out));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * voices * static_cast<std::int64_t>(kFrameFrames));
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(32)->Arg(128);

} // namespace

BENCHMARK_MAIN();
