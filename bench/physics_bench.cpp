// What queries and steps cost through the physics wrapper, beside the bare solver calls they wrap.
//
//   build/physics_bench
//
// RaycastWrapped and RaycastBare run the same rays through the same world (a block of 2,000 boxes on a floor),
// likewise the sphere, box and capsule casts and a sphere overlap. The wrapped time should be at most 1.5 times the
// bare one. "allocs" counts heap allocations per query, both through operator new and through the solver's own
// allocator. Step/0 is one physics step of 300 falling and resting boxes; Step/5000 adds 5,000 static colliders far
// from them that nothing touches. Its time should stay within 10 % of Step/0.

#include <benchmark/benchmark.h>

#include "app/drive/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

// std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
// 100 bytes at alignment 16 become (100 + 15) / 16 * 16 = 112. The counter needs no ordering with
// other memory, so relaxed is enough.
void* CountedAlignedAlloc(size_t size, int alignment) {
    app::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::aligned_alloc(size_t(alignment), (size + alignment - 1) / alignment * alignment);
}
// Serves both hook pairs below, since free releases memory from aligned_alloc as well as from
// malloc.
void CountedAlignedFree(void* p) {
    std::free(p);
}
// Calls malloc directly instead of operator new, which counts by itself and would count the same
// allocation twice.
void* CountedAlloc(size_t size) {
    app::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

/// Before any solver object exists, so that everything it frees came from these.
struct CountSolverAllocations {
    CountSolverAllocations() {
        // The solver has one pair of hooks for aligned memory and one for plain memory. Both are
        // replaced, and each allocator must keep a matching free function.
        btAlignedAllocSetCustomAligned(CountedAlignedAlloc, CountedAlignedFree);
        btAlignedAllocSetCustom(CountedAlloc, CountedAlignedFree);
    }
} countSolverAllocations;

}  // namespace

namespace {

using namespace eng;

// dir must have unit length: the bare queries find their end point as from + dir * kReach, so a
// longer vector would make them reach further than 50.
struct Ray {
    Vec3 from, dir;
};

/// A block of boxes of many sizes on a floor, and rays through it.
struct City {
    // The order of these members matters: physics is bound to a module that world creates and
    // owns, so world has to be constructed first.
    World world;
    Physics& physics;
    std::vector<Ray> rays;

    City() : physics(world.AddModule(std::make_unique<Physics>())) {
        // With a fixed seed every benchmark builds the same blocks and rays, which is what makes a
        // wrapped time comparable with its bare one.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < 2000; ++i) {
            Object& o = world.CreateObject("Block");
            // Blocks are scattered from -100 to 100 in x and z and from 0 to 10 in height. Their
            // sides run from 1 to 7 and their heights from 1 to 21, so they overlap freely.
            o.transform().SetPose({u(rng) * 200 - 100, u(rng) * 10, u(rng) * 200 - 100}, Euler({0, u(rng) * 90, 0}));
            o.Add<BoxCollider>().size = {1 + u(rng) * 6, 1 + u(rng) * 20, 1 + u(rng) * 6};
        }
        Object& floor = world.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().size = {40, 1, 40};
        // The count is tied to the `& 1023` in the timed loops, which needs a power of two. Change
        // both together, or the loops skip rays or read past the end of the vector.
        for (int i = 0; i < 1024; ++i) {
            Vec3 from(u(rng) * 200 - 100, 1 + u(rng) * 5, u(rng) * 200 - 100);
            // The y part lies between -0.2 and 0 before normalizing, so rays run level or
            // downward, never up.
            Vec3 dir = Normalized(Vec3(u(rng) - 0.5f, -0.2f * u(rng), u(rng) - 0.5f));
            rays.push_back({from, dir});
        }
        // No frame runs in this fixture, so the poses set above are handed to the solver here. The
        // bare queries go straight to the solver and would not see them otherwise.
        physics.SyncTransforms();
    }
};

// Given to the wrapped casts as their maximum distance and used by the bare ones to place the end
// point, so both cover the same length.
constexpr float kReach = 50;

/// Heap allocations per call of `query` over every ray, after one warming pass.
template <class F>
double AllocationsPerQuery(const City& city, F&& query) {
    for (const Ray& r : city.rays)
        query(r);
    // Read after the warming pass, so that buffers kept between calls, such as `found` in
    // OverlapSphereWrapped, have already grown. What is left is the steady cost: 512 allocations
    // over 1,024 rays give 0.5.
    long before = long(app::allocationCount.load());
    for (const Ray& r : city.rays)
        query(r);
    return double(long(app::allocationCount.load()) - before) / double(city.rays.size());
}

void RaycastWrapped(benchmark::State& state) {
    City city;
    RaycastHit hit;
    auto query = [&](const Ray& r) { return city.physics.Raycast(r.from, r.dir, hit, kReach); };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index, so query 1,024 starts again at ray 0. The returned bool adds 0
        // or 1 to hits.
        hits += query(city.rays[i++ & 1023]);
        benchmark::DoNotOptimize(hit);
    }
    // The share of timed queries that hit. Compare it with the bare twin's figure: if the two
    // differ clearly, they are not doing the same work and their times say little.
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

void RaycastBare(benchmark::State& state) {
    City city;
    // Takes the solver's world from inside the wrapper, so the ray meets the very objects the
    // wrapped query does. Converting the vectors is part of the bare time.
    btDiscreteDynamicsWorld& world = city.physics.impl().world;
    auto query = [&](const Ray& r) {
        btVector3 from = ToBt(r.from), to = ToBt(r.from + r.dir * kReach);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        // The result is local to the lambda, so it is kept alive for the optimizer here and not in
        // the timed loop, as the wrapped version does with its hit.
        benchmark::DoNotOptimize(result.m_hitPointWorld);
        return result.hasHit();
    };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state)
        hits += query(city.rays[i++ & 1023]);
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

void SphereCastWrapped(benchmark::State& state) {
    City city;
    RaycastHit hit;
    auto query = [&](const Ray& r) { return city.physics.SphereCast(r.from, 0.3f, r.dir, hit, kReach); };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += query(city.rays[i++ & 1023]);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

void SphereCastBare(benchmark::State& state) {
    City city;
    btDiscreteDynamicsWorld& world = city.physics.impl().world;
    // Must keep the radius that SphereCastWrapped passes. It is built once, outside the query, so
    // only the sweep is timed.
    btSphereShape sphere(0.3f);
    auto query = [&](const Ray& r) {
        // Both ends carry the same rotation, so the sphere is moved without turning.
        btTransform from(btQuaternion::getIdentity(), ToBt(r.from));
        btTransform to(btQuaternion::getIdentity(), ToBt(r.from + r.dir * kReach));
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        world.convexSweepTest(&sphere, from, to, result);
        benchmark::DoNotOptimize(result.m_hitPointWorld);
        return result.hasHit();
    };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state)
        hits += query(city.rays[i++ & 1023]);
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

/// The same sweep through the wrapper or bare, for a box and a capsule.
template <class Wrapped>
void ShapeCastWrapped(benchmark::State& state, Wrapped cast) {
    City city;
    RaycastHit hit;
    // `cast` gets the physics, the ray and the hit to fill, and must return whether it hit
    // something. Being a template parameter, it can be inlined, which keeps the harness from
    // adding an indirect call to the wrapped time.
    auto query = [&](const Ray& r) { return cast(city.physics, r, hit); };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += query(city.rays[i++ & 1023]);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

// The shape is only borrowed, so the caller keeps it alive for the whole run. One rotation serves
// both ends, making the sweep a pure translation.
void ShapeCastBare(benchmark::State& state, const btConvexShape& shape, const btQuaternion& rotation) {
    City city;
    btDiscreteDynamicsWorld& world = city.physics.impl().world;
    auto query = [&](const Ray& r) {
        btTransform from(rotation, ToBt(r.from));
        btTransform to(rotation, ToBt(r.from + r.dir * kReach));
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        world.convexSweepTest(&shape, from, to, result);
        benchmark::DoNotOptimize(result.m_hitPointWorld);
        return result.hasHit();
    };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state)
        hits += query(city.rays[i++ & 1023]);
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

void BoxCastWrapped(benchmark::State& state) {
    ShapeCastWrapped(state, [](Physics& p, const Ray& r, RaycastHit& hit) {
        return p.BoxCast(r.from, {0.3f, 0.9f, 0.2f}, r.dir, hit, Identity(), kReach);
    });
}
void BoxCastBare(benchmark::State& state) {
    // btBoxShape takes half extents, and BoxCastWrapped passes the same three numbers: a box of
    // 0.6 by 1.8 by 0.4.
    btBoxShape box(btVector3(0.3f, 0.9f, 0.2f));
    ShapeCastBare(state, box, btQuaternion::getIdentity());
}
void CapsuleCastWrapped(benchmark::State& state) {
    ShapeCastWrapped(state, [](Physics& p, const Ray& r, RaycastHit& hit) {
        return p.CapsuleCast(r.from - Vec3(0, 0.5f, 0), r.from + Vec3(0, 0.5f, 0), 0.4f, r.dir, hit, kReach);
    });
}
void CapsuleCastBare(benchmark::State& state) {
    // The height here is the distance between the centres of the two end spheres, not the full
    // length. 1.0 matches the wrapped call's points at 0.5 below and above the origin; with radius
    // 0.4 at each end the capsule is 1.8 tall.
    btCapsuleShape capsule(0.4f, 1.0f);
    ShapeCastBare(state, capsule, btQuaternion::getIdentity());
}

void OverlapSphereWrapped(benchmark::State& state) {
    City city;
    // Declared outside the query so that its storage is reused from call to call. The ray's
    // direction plays no part in an overlap.
    std::vector<Collider*> found;
    auto query = [&](const Ray& r) { return city.physics.OverlapSphere(r.from, 2, found) > 0; };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state)
        hits += query(city.rays[i++ & 1023]);
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

/// The solver's own overlap test: a contact test of a sphere object against the world.
void OverlapSphereBare(benchmark::State& state) {
    City city;
    btDiscreteDynamicsWorld& world = city.physics.impl().world;
    btSphereShape sphere(2);
    btCollisionObject probe;
    // The probe keeps a pointer to the sphere without owning it, so the sphere is declared first
    // and outlives it. The probe is never added to the world; contactTest accepts it as it is.
    probe.setCollisionShape(&sphere);
    struct AnyContact : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Setting the flag does not end the test: the solver goes on to report further
            // contacts, so the bare time covers every touching object.
            found = true;
            return 0;
        }
    };
    auto query = [&](const Ray& r) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(r.from)));
        // A fresh callback for each query, because `found` is never reset.
        AnyContact result;
        world.contactTest(&probe, result);
        return result.found;
    };
    state.counters["allocs"] = AllocationsPerQuery(city, query);
    size_t i = 0, hits = 0;
    for (auto _ : state)
        hits += query(city.rays[i++ & 1023]);
    state.counters["hit%"] = 100.0 * hits / state.iterations();
}

/// 300 boxes dropped in a heap, stepped until they settle, plus `extra` static colliders far away.
void Step(benchmark::State& state) {
    World world;
    Physics& physics = world.AddModule(std::make_unique<Physics>());
    Object& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.Add<BoxCollider>().size = {40, 1, 40};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 300; ++i) {
        Object& o = world.CreateObject("Crate");
        // Crates start in a column 10 wide, each 0.3 above the one before, from 1 up to 1 + 299 *
        // 0.3 = 90.7, so they land over many steps instead of at once.
        o.transform().SetPosition({u(rng) * 10 - 5, 1 + i * 0.3f, u(rng) * 10 - 5});
        o.Add<BoxCollider>();
        o.Add<RigidBody>();
    }
    for (int i = 0; i < state.range(0); ++i) {
        Object& o = world.CreateObject("Static");
        // Rows of 70, spaced 3 apart; the integer division picks the row. Collider 4,999 is at x =
        // 1000 + 29 * 3 = 1087 in row 71, z = 213, far from crates that start within 5 of the
        // origin.
        o.transform().SetPosition({1000 + (i % 70) * 3.0f, 0, (i / 70) * 3.0f});
        o.Add<BoxCollider>();
    }
    // The first frame, which meets all the new objects at once, stays outside the timing.
    world.Frame(0.02);
    for (auto _ : state)
        world.Frame(0.02);
    state.counters["awake"] = double(physics.impl().world.getNumCollisionObjects());
}

}  // namespace

BENCHMARK(RaycastWrapped);
BENCHMARK(RaycastBare);
BENCHMARK(SphereCastWrapped);
BENCHMARK(SphereCastBare);
BENCHMARK(BoxCastWrapped);
BENCHMARK(BoxCastBare);
BENCHMARK(CapsuleCastWrapped);
BENCHMARK(CapsuleCastBare);
BENCHMARK(OverlapSphereWrapped);
BENCHMARK(OverlapSphereBare);
// The cost of a step changes as the heap falls and comes to rest, so both variants run the same
// 500 frames of 0.02, ten simulated seconds. Counts chosen by the library could differ and would
// average different stretches of the fall.
BENCHMARK(Step)->Arg(0)->Arg(5000)->Iterations(500);

BENCHMARK_MAIN();
