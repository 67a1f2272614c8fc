// The cost of a frame's sound: ranking every playing source at the listener and handing out the voices.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

void BM_AudioFrame(benchmark::State& state) {
    eng::World world;
    eng::AudioOptions options;
    options.device = eng::AudioOptions::Device::Loopback;
    auto& audio = world.AddModule(std::make_unique<eng::Audio>(options));
    eng::SoundClip clip;
    clip.SetSamples(std::vector<int16_t>(44100, 1000), 44100, 1);
    eng::Random& random = world.random();
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = world.CreateObject("Source").Add<eng::AudioSource>();
        s.transform().SetPosition({random.Range(-300.0f, 300.0f), 0, random.Range(-300.0f, 300.0f)});
        s.clip = &clip;
        s.spatial = true;
        s.loop = true;
        s.Play();
        sources.push_back(&s);
    }
    std::vector<float> out(800 * 2);
    for (auto _ : state) {
        // Sources move every frame, so that the loudest keep changing.
        for (auto* s : sources)
            s->transform().Translate({1, 0, 0});
        world.Frame(1.0 / 60);
        audio.RenderLoopback(out.data(), 800);
    }
    state.counters["voices"] = audio.voicesInUse();
}
BENCHMARK(BM_AudioFrame)->Arg(32)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
