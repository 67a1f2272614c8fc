// What the walkers' step costs at the High tier's count of twenty, and at ten times that.
//
//   build/bench/pedestrian_bench
//
// WalkStep runs the walk step over flat arrays as the pedestrian manager does once a physics step: Arg(0) is the
// walker count, Arg(1) the helper threads beside the calling one (0: the calling thread alone), in batches sized as
// on an eight-core machine.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/drive/allocations.h"
#include "city/pedestrians/job_workers.h"
#include "city/pedestrians/walk_job.h"
#include "engine/math/random.h"

namespace {

using namespace Trov::PedestrianSystem::Internal;

void WalkBatch(const void* context, int begin, int end) {
    const auto& job = *static_cast<const WalkJob*>(context);
    for (int i = begin; i < end; ++i)
        job.Execute(i);
}

void WalkStep(benchmark::State& state) {
    int count = int(state.range(0));
    eng::Random random(7);
    std::vector<eng::Vec3> targets, positions, forwards, cameras{eng::Vec3(0), eng::Vec3(30, 0, 40)};
    for (int i = 0; i < count; ++i) {
        positions.push_back(random.InsideUnitSphere() * 150.0f);
        targets.push_back(positions.back() + random.InsideUnitSphere() * 8.0f);
        forwards.push_back(eng::Normalized(random.InsideUnitSphere()));
    }
    std::vector<float> angles(size_t(count), 0);
    auto needs = std::make_unique<bool[]>(size_t(count));
    auto ready = std::make_unique<bool[]>(size_t(count));
    WalkJob job;
    job.TargetWaypointPosition = targets;
    job.AllBotsPosition = positions;
    job.ForwardDirection = forwards;
    job.CameraPositions = cameras;
    job.DistanceToRemove = 125 * 125;
    job.CurrentAngle = angles;
    job.NeedsWaypoint = std::span<bool>(needs.get(), size_t(count));
    job.ReadyToRemove = std::span<bool>(ready.get(), size_t(count));
    JobWorkers workers(int(state.range(1)));
    int batch = count / 8 + 1;  // As the manager sizes it on an eight-core machine.
    long before = long(app::allocationCount.load());
    for (auto _ : state) {
        workers.Run(count, batch, &WalkBatch, &job);
        benchmark::DoNotOptimize(angles.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(double(long(app::allocationCount.load()) - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WalkStep)->Args({20, 0})->Args({20, 3})->Args({200, 0})->Args({200, 3})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
