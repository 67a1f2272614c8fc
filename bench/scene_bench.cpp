// What a frame of the scene runtime costs, and what raising events and resuming routines allocate.
//
//   build/scene_bench
//
// Frame/0 is a scene of busy objects and routines with every kind of wait; Frame/1 adds 20,000 inactive objects,
// Frame/2 20,000 components without a per-frame hook. Their times should stay within 10 % of Frame/0. "allocs" counts
// heap allocations per iteration, through the program's counting operator new.

#include <benchmark/benchmark.h>

#include "app/drive/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/scene/event.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

// The standard library's temporary buffers use the forms that return null instead of throwing.

namespace {

using namespace eng;

constexpr int kBusyObjects = 1000;
constexpr int kRoutines = 200;
constexpr int kExtra = 20000;

/// Work every frame, as a moving prop would do.
class Spinner : public Component {
public:
    float angle = 0;
    void OnUpdate() override {
        angle += 90 * world().time().deltaTime;
        if (angle > 360) angle -= 360;
    }
};

/// Settings and nothing per frame, like most components.
class Settings : public Component {
public:
    float value = 1;
};

class Pulser : public Component {
public:
    int beats = 0;
    Routine Pulse() {
        for (;;) {
            co_await NextFrame();
            ++beats;
        }
    }
    /// Every kind of wait in turn.
    Routine Wander() {
        for (;;) {
            co_await EndOfFrame();
            co_await NextFixedStep();
            co_await Seconds(0.05);
            co_await Until([this] { return beats >= 0; });
            ++beats;
        }
    }
    void Hear(int n) { beats += n; }
};

void BuildBusyScene(World& world) {
    for (int i = 0; i < kBusyObjects; ++i)
        world.CreateObject("busy").Add<Spinner>();
    for (int i = 0; i < kRoutines; ++i) {
        Pulser& p = world.CreateObject("pulse").Add<Pulser>();
        p.StartRoutine(i % 2 ? p.Pulse() : p.Wander());
    }
}

void AddExtra(World& world, int kind) {
    for (int i = 0; i < kExtra; ++i) {
        if (kind == 1) {
            Object& o = world.CreateObject("asleep");
            o.SetActive(false);
            o.Add<Spinner>();
        } else if (kind == 2) {
            world.CreateObject("still").Add<Settings>();
        }
    }
}

void Frame(benchmark::State& state) {
    World world;
    BuildBusyScene(world);
    AddExtra(world, int(state.range(0)));
    for (int i = 0; i < 100; ++i)
        world.Frame(1.0 / 60.0);
    long before = long(app::allocationCount.load());
    for (auto _ : state)
        world.Frame(1.0 / 60.0);
    state.counters["allocs"] =
        benchmark::Counter(double(long(app::allocationCount.load()) - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void RaiseEvent(benchmark::State& state) {
    World world;
    Event<int> event;
    for (int i = 0; i < 10; ++i)
        event.Add(&world.CreateObject("ear").Add<Pulser>(), &Pulser::Hear);
    int heard = 0;
    event.Add([&heard](int n) { heard += n; });
    long before = long(app::allocationCount.load());
    for (auto _ : state)
        event.Raise(1);
    state.counters["allocs"] =
        benchmark::Counter(double(long(app::allocationCount.load()) - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(RaiseEvent);

void ResumeRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < kRoutines; ++i) {
        Pulser& p = world.CreateObject("pulse").Add<Pulser>();
        p.StartRoutine(p.Pulse());
    }
    RoutineScheduler& routines = world.routines();
    auto step = [&] {
        ++routines.clock.frame;
        routines.ResumeFrameWaits();
    };
    for (int i = 0; i < 10; ++i)
        step();
    long before = long(app::allocationCount.load());
    for (auto _ : state)
        step();
    state.counters["allocs"] =
        benchmark::Counter(double(long(app::allocationCount.load()) - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(ResumeRoutines);

}  // namespace

BENCHMARK_MAIN();
