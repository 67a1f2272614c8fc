// Generating the island from its plan, for growing numbers of blocks: the layout alone, then the whole scene
// (meshes, colliders, places) in a world with physics, then the navigation mesh baked over it.

#include <benchmark/benchmark.h>

#include <memory>

#include "art/city/city_builder.h"
#include "art/city/city_layout.h"
#include "art/city/city_plan.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace art {
namespace {

CityPlan PlanOf(int blocks) {
    CityPlan plan;
    plan.blocksX = plan.blocksZ = blocks;
    return plan;
}

void LayOut(benchmark::State& state) {
    CityPlan plan = PlanOf(int(state.range(0)));
    size_t pieces = 0;
    for (auto _ : state) {
        CityLayout layout = LayOutCity(plan);
        pieces = layout.pieces.size();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(LayOut)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

/// The scene a city builder makes: every renderer, collider and place, in a world with physics.
void BuildScene(benchmark::State& state) {
    auto asset = std::make_unique<CityPlanAsset>();
    asset->plan = PlanOf(int(state.range(0)));
    size_t objects = 0;
    for (auto _ : state) {
        eng::World world;
        world.AddModule(std::make_unique<eng::Physics>());
        eng::Object& city = world.CreateObject("City");
        city.SetActive(false);
        city.Add<CityBuilder>().plan = asset.get();
        city.SetActive(true);
        objects = world.ObjectCount();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BuildScene)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

void BakeNavigation(benchmark::State& state) {
    auto asset = std::make_unique<CityPlanAsset>();
    asset->plan = PlanOf(int(state.range(0)));
    eng::World world;
    world.AddModule(std::make_unique<eng::Physics>());
    auto& navigation = world.AddModule(std::make_unique<eng::Navigation>());
    eng::Object& city = world.CreateObject("City");
    city.SetActive(false);
    city.Add<CityBuilder>().plan = asset.get();
    city.SetActive(true);
    for (auto _ : state)
        navigation.BakeScene(world);
    state.counters["polygons"] = double(navigation.mesh().PolygonCount());
}
BENCHMARK(BakeNavigation)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace art

BENCHMARK_MAIN();
