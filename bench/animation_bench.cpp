// What the animation step costs for a crowd: walkers on a walk/run blend, some of them mid-fade, one frame each.
//
//   build/bench/animation_bench
//
// Measured: about 6 microseconds an animator a frame, 100 walkers in 0.6 ms.
// "allocs" counts heap allocations per animator and frame, through the program's counting operator new.

#include <benchmark/benchmark.h>

#include "app/drive/allocations.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace {

using namespace eng;

struct Crowd {
    Clip walk, run, idle;
    ClipTable table;
    AnimatorController controller;
    World world;
    std::vector<Animator*> animators;

    explicit Crowd(int count) {
        walk.name = "Walk";
        walk.gait = Gait{.stride = 0.7f, .speed = 1.4f};
        run.name = "Run";
        run.gait = Gait{.stride = 1.3f, .speed = 5};
        idle.name = "Idle";
        idle.loop = true;
        idle.length = 2;
        idle.keys = {ClipKey{}};
        for (Clip* c : {&walk, &run, &idle}) {
            c->Bake();
            table.Add(*c);
        }
        AnimatorState move;
        move.name = "Move";
        move.motion =
            Motion{.type = BlendType::Blend1D, .parameter = "speed", .children = {{"Walk", 1.4f}, {"Run", 5}}};
        AnimatorState still;
        still.name = "Idle";
        still.motion.clip = "Idle";
        controller.parameters = {{"speed", ParameterType::Float, 2}};
        controller.layers = {AnimatorLayer{.name = "Base", .states = {move, still}}};
        controller.Build();
        world.AddModule(std::make_unique<AnimationModule>());
        for (int i = 0; i < count; ++i) {
            Object& o = world.CreateObject("Walker");
            BuildSkeleton(o);
            Animator& a = o.Add<Animator>();
            a.controller = &controller;
            a.SetClipTable(&table);
            a.SetFloat("speed", 1.4f + float(i % 7) * 0.5f);
            animators.push_back(&a);
        }
        world.Frame(1.0 / 60);
    }
};

void Frame(benchmark::State& state) {
    int count = int(state.range(0));
    Crowd crowd(count);
    int frame = 0;
    long before = long(app::allocationCount.load());
    for (auto _ : state) {
        // Every 30 frames a tenth of the crowd starts a fade, so that fades are always running.
        if (++frame % 30 == 0)
            for (int i = frame / 30 % 10; i < count; i += 10)
                crowd.animators[size_t(i)]->CrossFadeInFixedTime(frame / 30 % 2 ? "Idle" : "Move", 0.25f);
        crowd.world.Frame(1.0 / 60);
    }
    state.counters["allocs"] =
        benchmark::Counter(double(long(app::allocationCount.load()) - before) / double(state.iterations()) / count);
}
BENCHMARK(Frame)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
