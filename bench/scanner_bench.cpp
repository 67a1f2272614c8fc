// What the environment scanner's checks cost, in a yard of 400 walls, platforms and gaps on a floor.
//
//   build/bench/scanner_bench
//
// ObstacleQuick is the one box cast locomotion makes every frame at a ledge; ObstacleFull the whole check that
// parkour and climbing make before an action (at most 21 queries); JumpSearch the landing search of a predictive
// jump (up to 22 arc samples of 4 casts, then the candidates' checks). The obstacle checks are made from in front
// of each obstacle, facing it, the jump search from near the far end of each top, facing the drop. "allocs" counts heap
// allocations per check: the obstacle check should make none.

#include <benchmark/benchmark.h>

#include "app/drive/allocations.h"

#include <memory>
#include <random>
#include <vector>

#include "core/sensing/environment_scanner.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

using eng::Vec3;
using QM_ThirdPerson::EnvironmentScanner;

/// Rows of obstacles of random heights and depths, with a place in front of each.
struct Yard {
    eng::World world;
    EnvironmentScanner* scanner = nullptr;
    std::vector<Vec3> spots;
    std::vector<Vec3> tops;

    Yard() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.layers().SetName(11, "Ledge");
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 4; ++z)
                Box({x * 40.0f + 20, -0.5f, z * 40.0f + 20}, {40, 1, 40});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> height(0.4f, 3), depth(0.3f, 4);
        for (int i = 0; i < 400; ++i) {
            Vec3 spot{4.0f + float(i % 20) * 7.5f, 0, 4.0f + float(i / 20) * 7.5f};
            float h = height(random), d = depth(random);
            Box(spot + Vec3(0, h / 2, 0.5f + d / 2), {2, h, d});
            spots.push_back(spot);
            tops.push_back(spot + Vec3(0, h, 0.2f + d));
        }
        eng::Object& hero = world.CreateObject("Hero");
        hero.SetLayer(6);
        scanner = &hero.Add<EnvironmentScanner>();
        world.Frame(1.0f / 60);
    }
    void Box(Vec3 centre, Vec3 size) {
        auto& box = world.CreateObject("Box").Add<eng::BoxCollider>();
        box.transform().SetPosition(centre);
        box.size = size;
    }
    void StandAt(const std::vector<Vec3>& places, size_t i) {
        scanner->transform().SetPosition(places[i % places.size()]);
    }
};

Yard& TheYard() {
    static Yard yard;
    return yard;
}

template <class Check>
void Run(benchmark::State& state, bool fromTops, Check check) {
    Yard& yard = TheYard();
    const std::vector<Vec3>& places = fromTops ? yard.tops : yard.spots;
    size_t i = 0;
    long found = 0;
    uint64_t before = app::allocationCount.load();
    for (auto _ : state) {
        yard.StandAt(places, i++);
        found += check(*yard.scanner);
    }
    state.counters["allocs"] = double(app::allocationCount.load() - before) / double(state.iterations());
    state.counters["found%"] = 100.0 * double(found) / double(state.iterations());
}

void ObstacleQuick(benchmark::State& state) {
    Run(state, false, [](EnvironmentScanner& s) { return s.ObstacleCheck(false, 1).forwardHitFound; });
}
void ObstacleFull(benchmark::State& state) {
    Run(state, false, [](EnvironmentScanner& s) { return s.ObstacleCheck(true, 1).ledgeHitFound; });
}
void JumpSearch(benchmark::State& state) {
    Run(state, true, [](EnvironmentScanner& s) { return s.FindPointToJump({0, 0, 1}, 4.5f, 1, false).jumpPointFound; });
}

BENCHMARK(ObstacleQuick);
BENCHMARK(ObstacleFull);
BENCHMARK(JumpSearch);

}  // namespace

BENCHMARK_MAIN();
