// Baking and using the navigation mesh of a 600 m city: blocks of buildings, raised pavements, street props.

#include <benchmark/benchmark.h>

#include <cmath>

#include <filesystem>
#include <memory>

#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// The ground loops step by kBlock from -300 to 300, so kCity must stay a whole multiple of kBlock:
// 600 / 40 gives 15 cells a side, 225 in all. Otherwise the last row would run past the edge.
constexpr float kCity = 600;    ///< m, square
constexpr float kBlock = 40;    ///< m between street centres
constexpr float kStreet = 12;   ///< m wide
constexpr float kPavement = 3;  ///< m wide, 0.15 m high

// The fixed seed and the order of the draws decide the city. Adding, removing or moving a random
// call shifts the heights and props that follow, and results no longer compare with earlier runs.
NavGeometry City() {
    NavGeometry g;
    Random random(7);
    const float half = kCity / 2;
    // Ground in 40 m pieces.
    for (float x = -half; x < half; x += kBlock)
        for (float z = -half; z < half; z += kBlock)
            g.AddQuad({x, 0, z}, {x, 0, z + kBlock}, {x + kBlock, 0, z + kBlock}, {x + kBlock, 0, z});
    for (float x = -half; x < half; x += kBlock) {
        for (float z = -half; z < half; z += kBlock) {
            const Vec3 centre(x + kBlock / 2, 0, z + kBlock / 2);
            // Half extents, as AddBox takes them: lot is (40 - 12) / 2 = 14, so a pavement is 28 m
            // wide and leaves 6 m of street on each side of its cell, 12 m between neighbours.
            const float lot = (kBlock - kStreet) / 2;
            g.AddBox(centre + Vec3(0, 0.075f, 0), {lot, 0.075f, lot});
            const float building = lot - kPavement;
            const float height = random.Range(8.0f, 40.0f);
            g.AddBox(centre + Vec3(0, height / 2, 0), {building, height / 2, building});
            for (int i = 0; i < 12; ++i) {  // lamps, benches, bins along the pavement
                const float along = random.Range(-lot, lot);
                // Props stand 13.4 m from the block's centre line, on the strip between the
                // building's wall at 11 m and the kerb at 14 m.
                const float side = random.Chance(0.5f) ? lot - 0.6f : -(lot - 0.6f);
                const Vec3 at = random.Chance(0.5f) ? Vec3(along, 0, side) : Vec3(side, 0, along);
                const Vec3 size = random.Chance(0.3f) ? Vec3(0.9f, 0.25f, 0.3f) : Vec3(0.15f, 2.5f, 0.15f);
                // Raised by the pavement's 0.15 m plus the prop's own half height, so that its
                // base rests on the pavement: a post of half height 2.5 is centred at 2.65.
                g.AddBox(centre + at + Vec3(0, 0.15f + size.y, 0), size);
            }
        }
    }
    return g;
}

// Built on first use and shared by the benchmarks here, so that baking, loading, path finding and
// agents work on identical geometry.
const NavGeometry& CityGeometry() {
    static const NavGeometry city = City();
    return city;
}

void BM_BakeCity(benchmark::State& state) {
    NavBakeSettings settings;
    settings.threads = int(state.range(0));
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Bake(CityGeometry(), settings);
        polygons = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = double(CityGeometry().TriangleCount());
    state.counters["polygons"] = polygons;
}
// A fixed count of two keeps the library from repeating a slow bake until its minimum time is
// reached.
BENCHMARK(BM_BakeCity)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LoadCityFromCache(benchmark::State& state) {
    const std::string file = (std::filesystem::temp_directory_path() / "zorv_bench_city.navmesh").string();
    auto baked = NavMesh::Bake(CityGeometry(), {});
    baked->Save(file);
    for (auto _ : state) {
        // Hashing the whole input is timed on purpose with the load, since the key is derived from
        // the geometry and settings. Both must match those of the bake above.
        const uint64_t key = HashBakeInput(CityGeometry(), {});
        auto mesh = NavMesh::Load(file, key);
        benchmark::DoNotOptimize(mesh);
    }
    // The size must be read before the file is removed, because this overload of file_size throws
    // when the file is missing.
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadCityFromCache)->Unit(benchmark::kMillisecond);

void BM_PathAcrossCity(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles on an
    // iteration count, and each call would otherwise bake the city again.
    static auto mesh = NavMesh::Bake(CityGeometry(), {});
    NavPath path;
    for (auto _ : state) {
        // Street corner to opposite street corner, about 833 m in a straight line. The outermost
        // pavements begin 294 m from the centre.
        mesh->FindPath({-295, 0, -294}, {294, 0, 295}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = double(path.corners.size());
}
BENCHMARK(BM_PathAcrossCity)->Unit(benchmark::kMicrosecond);

void BM_StepAgents(benchmark::State& state) {
    World world;
    Navigation& nav = world.AddModule(std::make_unique<Navigation>());
    nav.Bake(CityGeometry());
    Random random(3);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        Object& o = world.CreateObject("Agent");
        o.transform().SetPosition({random.Range(-290.0f, 290.0f), 0, -294});
        agents.push_back(&o.Add<NavAgent>());
    }
    // The first frame with the new agents runs before the timed loop, so their start-up is left
    // out of the result.
    world.Frame(1.0 / 60);
    for (NavAgent* a : agents)
        a->SetDestination({random.Range(-290.0f, 290.0f), 0, 294});
    for (auto _ : state)
        world.Frame(1.0 / 60);
}
BENCHMARK(BM_StepAgents)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ChaseAMovingTarget(benchmark::State& state) {
    World world;
    Navigation& nav = world.AddModule(std::make_unique<Navigation>());
    nav.Bake(CityGeometry());
    Random random(5);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        Object& o = world.CreateObject("Chaser");
        o.transform().SetPosition({random.Range(-290.0f, -200.0f), 0, -294});
        agents.push_back(&o.Add<NavAgent>());
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        // The target circles at a radius of 40 m and 0.1 radians a second, so it moves 4 m/s,
        // about 7 cm a frame. Each chaser therefore gets a new destination every frame, and that
        // call is timed with the step.
        const Vec3 target(-240 + 40 * std::cos(t * 0.1f), 0, -294 + 40 * std::sin(t * 0.1f));
        for (NavAgent* a : agents)
            a->SetDestination(target);
        world.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_ChaseAMovingTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
