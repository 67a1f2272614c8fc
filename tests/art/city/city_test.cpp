/*
 * Checks the city both as plain data and as something to walk, drive and fly in. The network and
 * layout tests call LayOutCity and follow the indices by which waypoints, lanes and crossings
 * refer to each other. The ShippedCity tests build the island from its plan asset once, bake
 * navigation over it, and probe it with rays and shapes at the places the layout names. They share
 * that one world and only query it, so their order does not matter; a test that changed it would
 * affect the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "art/city/city_builder.h"
#include "art/city/city_layout.h"
#include "art/city/city_plan.h"
#include "engine/data/content_library.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace art {
namespace {

using eng::Vec3;

/// The shipped island, built once: colliders in a physics world and the navigation mesh baked from them.
class ShippedCity : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since building the island and baking its mesh
    // for each test would be repeated work.
    static void SetUpTestSuite() {
        world_ = new eng::World();
        auto& content = world_->AddModule(std::make_unique<eng::ContentLibrary>(*world_, "content"));
        physics_ = &world_->AddModule(std::make_unique<eng::Physics>());
        navigation_ = &world_->AddModule(std::make_unique<eng::Navigation>());
        auto* plan = content.Load<CityPlanAsset>("city/Plan");
        ASSERT_NE(plan, nullptr);
        eng::Object& city = world_->CreateObject("City");
        // The object is inactive while the builder is added and given its plan, so the builder
        // cannot wake without one. Activating it builds the city.
        city.SetActive(false);
        city.Add<CityBuilder>().plan = plan;
        city.SetActive(true);
        builder_ = city.Get<CityBuilder>();
        // Must follow the activation: the mesh is baked from the colliders the builder has just
        // made.
        navigation_->BakeScene(*world_);
    }
    static void TearDownTestSuite() {
        // The modules belong to the world and go with it, so their pointers must not be used after
        // this.
        delete world_;
        world_ = nullptr;
    }

    static const CityLayout& layout() { return builder_->layout(); }

    /// On the mesh, and with room for a walker: no collider within 0.3 m between ankle and head.
    static void ExpectWalkable(Vec3 p, const std::string& what) {
        eng::NavHit hit;
        // A fatal failure here leaves only this helper; the caller's loop goes on, so one run
        // lists all the bad points.
        ASSERT_TRUE(navigation_->NearestPoint(p, 1.0f, hit)) << what << " is off the navigation mesh";
        // The search reaches 1 m, so finding a point is not enough: it must also be within 0.3 m
        // sideways, and in height, of the one asked for.
        EXPECT_LT(eng::Distance(eng::Flat(hit.position), eng::Flat(p)), 0.3f) << what << " is off the mesh";
        EXPECT_NEAR(hit.position.y, p.y, 0.3f) << what;
        // The lower end is 0.5 m up with a radius of 0.3, which leaves 0.2 m free below, so the
        // ground underfoot does not count as an obstacle.
        EXPECT_FALSE(physics_->CheckCapsule(p + Vec3(0, 0.5f, 0), p + Vec3(0, 1.6f, 0), 0.3f))
            << what << " is inside a collider";
    }

    // Static, because the framework makes a new fixture object for each test and the island has to
    // outlast them.
    static eng::World* world_;
    static eng::Physics* physics_;
    static eng::Navigation* navigation_;
    static CityBuilder* builder_;
};

eng::World* ShippedCity::world_ = nullptr;
eng::Physics* ShippedCity::physics_ = nullptr;
eng::Navigation* ShippedCity::navigation_ = nullptr;
CityBuilder* ShippedCity::builder_ = nullptr;

TEST_F(ShippedCity, PavementWaypointsAndSpawnsAreWalkable) {
    // The minimum counts here and below keep the loops from passing on an empty layout.
    ASSERT_GT(layout().pavement.size(), 100u);
    for (const PavementWaypoint& w : layout().pavement)
        ExpectWalkable(w.position, w.name);
    ASSERT_GT(layout().spawns.size(), 20u);
    for (const SpawnPoint& s : layout().spawns)
        ExpectWalkable(s.position, "spawn point");
}

TEST_F(ShippedCity, PlacesStandOnSolidGroundWithRoomAround) {
    for (const char* name : {"plaza", "avenue", "rooftops", "yard", "docks", "airfield", "arena", "flat"}) {
        const Place* place = layout().FindPlace(name);
        ASSERT_NE(place, nullptr) << name;
        eng::RaycastHit hit;
        // The ray starts 1 m above the place and is 1.5 m long, so it finds ground down to half a
        // metre below; the next check then narrows that to 2 cm.
        ASSERT_TRUE(physics_->Raycast(place->position + Vec3(0, 1, 0), {0, -1, 0}, hit, 1.5f)) << name;
        EXPECT_NEAR(hit.point.y, place->position.y, 0.02f) << name << " floats or is sunken";
        // Wider than the walker's capsule above, and its underside clears the ground by only 5 cm
        // (0.4 - 0.35).
        EXPECT_FALSE(
            physics_->CheckCapsule(place->position + Vec3(0, 0.4f, 0), place->position + Vec3(0, 1.6f, 0), 0.35f))
            << name;
        EXPECT_NEAR(eng::Length(place->forward), 1, 1e-4f) << name;
    }
    // Nothing walkable at the origin, and the spawn is away from it.
    EXPECT_TRUE(physics_->CheckSphere({0, 1, 0}, 0.2f));
    EXPECT_GT(eng::Length(layout().FindPlace("plaza")->position), 100);
}

TEST_F(ShippedCity, NobodyLeavesTheIsland) {
    const Rect& land = layout().land;
    // The argument is the height: these rays run level, 1 m up, and the later ones start at 150.
    Vec3 middle = land.center(1);
    for (Vec3 dir : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1), eng::Normalized(Vec3(1, 0.3f, 1))}) {
        eng::RaycastHit hit;
        EXPECT_TRUE(physics_->Raycast(middle, dir, hit, 2000)) << dir.x << "," << dir.z;
    }
    // Straight down anywhere on the island meets ground, from under the lid and over the highest tower.
    for (float x = land.x0 + 5; x < land.x1; x += 37)
        for (float z = land.z0 + 5; z < land.z1; z += 41) {
            // From 150 m and 200 m long, the ray ends at -50, so ground a little below zero is
            // still found.
            eng::RaycastHit hit;
            EXPECT_TRUE(physics_->Raycast({x, 150, z}, {0, -1, 0}, hit, 200)) << x << "," << z;
        }
    // Nor does anything that flies: up and outward from high over the middle meets the bounds, so an aircraft
    // cannot climb over the walls and out over the sea.
    uint32_t bounds = 0;
    // Turns the layer number into a one-bit mask, as layer 5 gives 32. With it the rays pass
    // through towers and stop only at solids of that layer. The bounds are taken to share one
    // layer, as the last one found sets the mask.
    for (const Solid& s : layout().solids)
        if (s.name == "Bounds") bounds = 1u << s.layer;
    ASSERT_NE(bounds, 0u);
    for (Vec3 dir : {Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(-1, 1, 0), Vec3(0, 1, 1), Vec3(0, 1, -1), Vec3(1, 4, 1)}) {
        eng::RaycastHit hit;
        EXPECT_TRUE(physics_->Raycast(land.center(150), eng::Normalized(dir), hit, 2000, bounds))
            << dir.x << "," << dir.y << "," << dir.z;
    }
}

TEST_F(ShippedCity, RunwayIsClearAndLevel) {
    const Runway& r = layout().runway;
    ASSERT_GE(r.length, 200);
    // Starts 2 m in from the end, to keep clear of whatever borders the runway. For a length of
    // 200 that is 98 m before the centre, and t takes 0 and 50.
    Vec3 start = r.center - r.direction * (r.length * 0.5f - 2);
    // A box 100 m long and 20 m wide over the runway, up to 8 m, touches nothing.
    for (float t = 0; t + 100 <= r.length - 4; t += 50) {
        // Centred 4.3 m up with a half height of 4, the box begins 0.3 m above the surface and
        // does not touch the runway itself. The half extents put its long side along x.
        Vec3 c = start + r.direction * (t + 50) + Vec3(0, 4.3f, 0);
        EXPECT_FALSE(physics_->CheckBox(c, {50, 4, 10})) << t;
    }
}

TEST(CityNetworks, PavementIsSpacedChamferedAndFreeOfTriangles) {
    CityLayout layout = LayOutCity(CityPlan{});
    const auto& w = layout.pavement;
    std::set<std::pair<int, int>> links;
    for (size_t i = 0; i < w.size(); ++i)
        for (int n : w[i].neighbors) {
            EXPECT_GT(eng::Distance(w[i].position, w[size_t(n)].position), 4.0f)
                << w[i].name << " to " << w[size_t(n)].name;
            // Stored with the smaller index first, so a link counts once whichever way it runs: 7
            // to 3 and 3 to 7 are both {3, 7}.
            links.insert({std::min(int(i), n), std::max(int(i), n)});
            // Backward links mirror the forward ones.
            const auto& prevs = w[size_t(n)].prevs;
            EXPECT_NE(std::find(prevs.begin(), prevs.end(), int(i)), prevs.end());
        }
    // Orders its arguments as the set does; a plain lookup would miss half the pairs.
    auto linked = [&](int a, int b) { return links.count({std::min(a, b), std::max(a, b)}) > 0; };
    for (auto [a, b] : links)
        for (size_t c = 0; c < w.size(); ++c)
            EXPECT_FALSE(linked(a, int(c)) && linked(b, int(c))) << w[size_t(a)].name << " makes a triangle";
    // No bend sharper than 90 degrees along a ring (walkers skip those and cut into the blocks).
    for (size_t i = 0; i < w.size(); ++i)
        for (int p : w[i].prevs)
            for (int n : w[i].neighbors) {
                // Turning off the ring onto a crossing may be sharp, so steps that come from or go
                // to a kerb point are left out.
                if (w[size_t(p)].kerb || w[size_t(n)].kerb) continue;
                // The angle is between the two directions of travel: straight on is 0, a square
                // corner 90, turning back 180. A ring point whose neighbour is also its
                // predecessor therefore fails, which keeps the rings one-way.
                Vec3 in = w[i].position - w[size_t(p)].position, out = w[size_t(n)].position - w[i].position;
                EXPECT_LE(eng::Angle(in, out), 90.5f) << w[i].name;
            }
}

TEST(CityNetworks, CrossingsGoKerbRoadKerbAndBelongToLitJunctions) {
    CityLayout layout = LayOutCity(CityPlan{});
    ASSERT_FALSE(layout.crossings.empty());
    for (const Crossing& c : layout.crossings) {
        // Kerb, road and kerb make three at least; fatal, because front and back are read next.
        ASSERT_GE(c.waypoints.size(), 3u);
        const PavementWaypoint& first = layout.pavement[size_t(c.waypoints.front())];
        const PavementWaypoint& last = layout.pavement[size_t(c.waypoints.back())];
        EXPECT_TRUE(first.kerb && last.kerb);
        EXPECT_EQ(first.junction, c.junction);
        EXPECT_EQ(last.junction, c.junction);
        // Runs over the inner points only: with three waypoints, just k = 1.
        for (size_t k = 1; k + 1 < c.waypoints.size(); ++k)
            EXPECT_TRUE(layout.pavement[size_t(c.waypoints[k])].crossing);
        // The two comparisons above would also hold if all three had the same negative index, so
        // the index itself is checked.
        EXPECT_GE(c.junction, 0);
        // Stopping 2 m short of a kerb point, coming from the ring, is still on the pavement (at kerb height).
        for (const PavementWaypoint* kerb : {&first, &last})
            for (int p : kerb->prevs) {
                const PavementWaypoint& from = layout.pavement[size_t(p)];
                if (from.crossing) continue;
                EXPECT_FLOAT_EQ(from.position.y, layout.kerb);
                EXPECT_GT(eng::Distance(from.position, kerb->position), 2.0f);
            }
    }
}

/// Every lane point reaches every other, forward and back: no dead end, no part cut off.
void ExpectLanesClosed(const CityLayout& layout) {
    const auto& lanes = layout.lanes;
    ASSERT_GT(lanes.size(), 100u);
    // Walks the network from point 0, along the links or against them. If 0 reaches every point
    // and every point reaches 0, any point reaches any other by way of 0, so two walks are enough.
    auto reach = [&](bool forward) {
        std::vector<bool> seen(lanes.size(), false);
        std::vector<int> open{0};
        seen[0] = true;
        while (!open.empty()) {
            int at = open.back();
            open.pop_back();
            // Points are marked when they are put on the stack, not when taken off, so each goes
            // on once and loops in the network end.
            for (int n : forward ? lanes[size_t(at)].neighbors : lanes[size_t(at)].prevs)
                if (!seen[size_t(n)]) seen[size_t(n)] = true, open.push_back(n);
        }
        return size_t(std::count(seen.begin(), seen.end(), true));
    };
    EXPECT_EQ(reach(true), lanes.size());
    EXPECT_EQ(reach(false), lanes.size());
    // Each kind of lane point has to occur at least once somewhere, or the traffic rules would
    // have nothing to act on.
    bool stops = false, giveWay = false, slow = false, fast = false;
    for (const LaneWaypoint& l : lanes) {
        stops |= l.stop;
        giveWay |= l.giveWay;
        slow |= l.slowDown;
        fast |= l.speed > 40;
    }
    EXPECT_TRUE(stops && giveWay && slow && fast);
}

TEST(CityNetworks, LaneNetworkIsClosed) {
    ExpectLanesClosed(LayOutCity(CityPlan{}));
}

TEST_F(ShippedCity, LaneNetworkIsClosed) {
    ExpectLanesClosed(layout());
}

TEST(CityNetworks, GridCoversTheIslandAndClampsOutside) {
    CityLayout layout = LayOutCity(CityPlan{});
    const CityGrid& g = layout.grid;
    const Rect& land = layout.land;
    EXPECT_LE(g.corner.x, land.x0);
    EXPECT_LE(g.corner.z, land.z0);
    EXPECT_GE(g.corner.x + float(g.columns) * g.cellSize, land.x1);
    EXPECT_GE(g.corner.z + float(g.rows) * g.cellSize, land.z1);
    // Points far outside clamp to the corner cells, the first and the last: a grid of 8 rows and
    // 10 columns answers 0 and 79.
    EXPECT_EQ(g.CellIndex({-1e5f, 0, -1e5f}), 0);
    EXPECT_EQ(g.CellIndex({1e5f, 0, 1e5f}), g.rows * g.columns - 1);
    size_t bucketed = 0;
    for (const GridCell& c : g.cells)
        bucketed += c.pavement.size();
    // A waypoint left out of the cells, or put into two, makes the sum differ.
    EXPECT_EQ(bucketed, layout.pavement.size());
}

TEST(CityLayout, SamePlanSameCityAndTiledGround) {
    CityPlan plan;
    CityLayout a = LayOutCity(plan), b = LayOutCity(plan);
    EXPECT_EQ(a.pieces.size(), b.pieces.size());
    // Fatal, because the loop reads both lists by the same index. The centres are compared without
    // tolerance: the same plan must repeat exactly.
    ASSERT_EQ(a.solids.size(), b.solids.size());
    for (size_t i = 0; i < a.solids.size(); ++i)
        EXPECT_EQ(a.solids[i].center, b.solids[i].center);
    // Ground colliders are tiled no wider than 40 m.
    for (const Solid& s : a.solids)
        EXPECT_TRUE(s.layer != 0 || std::max(s.size.x, s.size.z) <= 40.0f) << s.name;
}

TEST(CityLayout, BlockCountIsASetting) {
    for (int blocks : {1, 3, 8}) {
        CityPlan plan;
        plan.blocksX = plan.blocksZ = blocks;
        CityLayout layout = LayOutCity(plan);
        // A row of n blocks has n + 1 streets, counting both edges, so 1, 3 and 8 blocks give 4,
        // 16 and 81 junctions.
        EXPECT_EQ(layout.junctions.size(), size_t((blocks + 1) * (blocks + 1))) << blocks;
        EXPECT_NE(layout.FindPlace("flat"), nullptr);
        EXPECT_NE(layout.FindPlace("docks"), nullptr);
        // Every lane point needs a way in and a way out at each size, including the smallest city
        // of one block.
        for (const LaneWaypoint& l : layout.lanes)
            EXPECT_TRUE(!l.neighbors.empty() && !l.prevs.empty()) << blocks << " " << l.name;
    }
}

}  // namespace
}  // namespace art
