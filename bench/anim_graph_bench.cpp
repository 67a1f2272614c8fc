// What the animation graph over the animator costs a crowd: 100 walkers on a walk/run blend, alone (Graph/0), with
// an animation graph each and nothing playing on it (Graph/1), and with a tenth of them clapping on a masked
// looping clip and a tenth waving on one-shot clips that come and go (Graph/2).
//
//   build/bench/anim_graph_bench
//
// Measured with the machine under heavy load: 0.73, 0.77 and 0.81 ms a frame; the graph adds no allocation.
// "allocs" counts heap allocations per walker and frame, through the program's counting operator new.

#include <benchmark/benchmark.h>

#include "app/drive/allocations.h"

#include <memory>
#include <vector>

#include "core/animation/anim_graph.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace {

using namespace eng;

constexpr int kWalkers = 100;

struct Crowd {
    Clip walk, run, wave, clap;
    ClipTable table;
    AnimatorController controller;
    World world;
    std::vector<QM_Core::AnimGraph*> graphs;

    explicit Crowd(bool withGraph) {
        walk.name = "Walk";
        walk.gait = Gait{.stride = 0.7f, .speed = 1.4f};
        run.name = "Run";
        run.gait = Gait{.stride = 1.3f, .speed = 5};
        wave.name = "Wave";
        wave.keys = {ClipKey{}, ClipKey{.time = 0.5f, .rightHand = Vec3(0.4f, 1.6f, 0.1f)}, ClipKey{.time = 1}};
        clap.name = "Clap";
        clap.loop = true;
        clap.length = 0.5f;
        clap.keys = {
            ClipKey{.leftHand = Vec3(-0.26f, 1.22f, 0.3f), .rightHand = Vec3(0.26f, 1.22f, 0.3f)},
            ClipKey{.time = 0.25f, .leftHand = Vec3(-0.04f, 1.24f, 0.36f), .rightHand = Vec3(0.04f, 1.24f, 0.36f)}};
        for (Clip* c : {&walk, &run, &wave, &clap}) {
            c->Bake();
            table.Add(*c);
        }
        AnimatorState move;
        move.name = "Move";
        move.motion =
            Motion{.type = BlendType::Blend1D, .parameter = "speed", .children = {{"Walk", 1.4f}, {"Run", 5}}};
        controller.parameters = {{"speed", ParameterType::Float, 2}};
        controller.layers = {AnimatorLayer{.name = "Base", .states = {move}}};
        controller.Build();
        world.AddModule(std::make_unique<AnimationModule>());
        for (int i = 0; i < kWalkers; ++i) {
            Object& o = world.CreateObject("Walker");
            BuildSkeleton(o);
            Animator& a = o.Add<Animator>();
            a.controller = &controller;
            a.SetClipTable(&table);
            a.SetFloat("speed", 1.4f + float(i % 7) * 0.5f);
            if (withGraph) graphs.push_back(&o.Add<QM_Core::AnimGraph>());
        }
        world.Frame(1.0 / 60);
    }
};

void Graph(benchmark::State& state) {
    const int mode = int(state.range(0));
    Crowd crowd(mode > 0);
    if (mode == 2)
        for (size_t i = 0; i < crowd.graphs.size(); i += 10)
            crowd.graphs[i]->PlayLoopingAnimation(&crowd.clap, nullptr, QM_Core::Mask::Arm);
    int frame = 0;
    long before = long(app::allocationCount.load());
    for (auto _ : state) {
        if (mode == 2 && ++frame % 30 == 0)
            for (size_t i = size_t(frame / 30 % 10); i < crowd.graphs.size(); i += 10)
                crowd.graphs[i]->Crossfade(&crowd.wave);
        crowd.world.Frame(1.0 / 60);
    }
    state.counters["allocs"] =
        benchmark::Counter(double(long(app::allocationCount.load()) - before) / double(state.iterations()) / kWalkers);
}
BENCHMARK(Graph)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
