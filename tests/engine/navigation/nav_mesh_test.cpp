/*
 * Bakes geometry into a NavMesh and checks its queries, its treatment of bad input, and saving and
 * loading. Bake returns a mesh even when nothing is walkable or the settings are refused, so the
 * tests ask Empty instead of checking for null. Load differs: it gives a result that tests false
 * when the file can't be used. Expected positions near walls follow from the agent radius of 0.4 m
 * that the mesh keeps off solids.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/navigation/nav_fixture.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

using test::Floor;
using test::FloorWithWall;

/// True when the segment's ground track passes through the box footprint (x, z) grown by `margin`.
bool CrossesFootprint(Vec3 a, Vec3 b, Vec2 lo, Vec2 hi, float margin) {
    // Samples 101 points rather than solving for the crossing. On a 10 m segment they are 10 cm
    // apart, far finer than the 1 m thick wall. The y of the two corner vectors holds z.
    for (int i = 0; i <= 100; ++i) {
        Vec3 p = Lerp(a, b, i / 100.0f);
        if (p.x > lo.x - margin && p.x < hi.x + margin && p.z > lo.y - margin && p.z < hi.y + margin) return true;
    }
    return false;
}

TEST(NavMesh, PathGoesAroundAWall) {
    auto mesh = NavMesh::Bake(FloorWithWall(), {});
    ASSERT_FALSE(mesh->Empty());
    NavPath path;
    ASSERT_TRUE(mesh->FindPath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Start, end and at least one turn. Two corners would mean a straight line through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.05f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i], {-6, -0.5f}, {6, 0.5f}, 0.2f));
    // Around the end of the wall: at least 2 x hypot(6, 5).
    EXPECT_GT(path.Length(), 2 * std::hypot(6.0f, 4.5f));
}

TEST(NavMesh, PathToAnIslandIsPartial) {
    NavGeometry g = Floor(5, 5);
    g.AddQuad({20, 0, -2}, {20, 0, 2}, {24, 0, 2}, {24, 0, -2});
    auto mesh = NavMesh::Bake(g, {});
    NavPath path;
    // FindPath returns true for a partial path too, so a caller that must really get there has to
    // look at the status.
    ASSERT_TRUE(mesh->FindPath({0, 0, 0}, {22, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    // The first floor ends at x = 5 and the island starts at 20. The path stops on the near side
    // of the gap.
    EXPECT_LT(path.corners.back().x, 5);
}

TEST(NavMesh, RaycastStopsAtTheWallAndRunsFreeBesideIt) {
    auto mesh = NavMesh::Bake(FloorWithWall(), {});
    NavHit hit;
    EXPECT_TRUE(mesh->Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    // The mesh keeps the agent radius (0.4 m) from the wall face at z = -0.5.
    EXPECT_NEAR(hit.position.z, -0.9f, 0.25f);
    // The normal points back against the ray, out of the wall.
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
    // From z = -5 to the mesh edge at -0.9 is 4.1 m.
    EXPECT_NEAR(hit.distance, 4.1f, 0.25f);

    EXPECT_FALSE(mesh->Raycast({8, 0, -5}, {8, 0, 5}, hit));
    EXPECT_FALSE(hit.hit);
    // A free ray fills in the hit too: its position is the end point that was asked for.
    EXPECT_NEAR(hit.position.z, 5, 1e-3f);
}

TEST(NavMesh, NearestPointWithinARadius) {
    auto mesh = NavMesh::Bake(FloorWithWall(), {});
    struct Case {
        Vec3 point;
        float radius;
        bool found;
        Vec3 expected;
    };
    // From the middle of the wall at {3, 1, 0} the mesh is 0.9 m away sideways and 1 m down, about
    // 1.35 m, so a radius of 0.5 finds nothing. At z = -0.3 it is 0.6 m sideways and 1 m down,
    // about 1.17 m, within the radius of 2.
    const Case cases[] = {
        {{3, 1.5f, -4}, 2, true, {3, 0, -4}},     // above the floor
        {{3, 1, -0.3f}, 2, true, {3, 0, -0.9f}},  // inside the wall: the nearer side
        {{3, 1, 0.3f}, 2, true, {3, 0, 0.9f}},
        {{3, 1, 0}, 0.5f, false, {}},  // nothing within half a metre
        {{30, 0, 0}, 5, false, {}},    // far off the mesh
        {{NAN, 0, 0}, 5, false, {}},
    };
    for (const Case& c : cases) {
        NavHit hit;
        EXPECT_EQ(mesh->NearestPoint(c.point, c.radius, hit), c.found) << c.point.x << "," << c.point.z;
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.1f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.15f);
        // The distance is measured in all three axes, so a point 1.5 m above the floor reads 1.5,
        // not 0.
        EXPECT_NEAR(hit.distance, Distance(c.point, hit.position), 1e-4f);
    }
}

TEST(NavMesh, FloorsInsideSolidsAreNotWalkableAndRoofsAndUndersidesAre) {
    NavGeometry g = Floor(10, 10);
    // The slab's top is at y = 0.15. The building stands through it from y = 0 to 10 and covers x
    // from -7 to -3 and z from -2 to 2.
    g.AddBox({-5, 0.075f, 0}, {4, 0.075f, 4});  // a pavement slab, and a building over part of it
    g.AddBox({-5, 5, 0}, {2, 5, 2});
    g.AddBox({5, 3.5f, 0}, {3, 0.5f, 3});  // a deck on no pillars, 3 m above the floor
    auto mesh = NavMesh::Bake(g, {});
    NavHit hit;
    // The slab's surface runs on inside the building and must not be baked there. The nearest real
    // mesh is 2 + 0.4 = 2.4 m away, beyond the radius of 1. Agents could otherwise be placed
    // inside the solid.
    EXPECT_FALSE(mesh->NearestPoint({-5, 0.15f, 0}, 1, hit)) << hit.position.x << "," << hit.position.z;
    EXPECT_TRUE(mesh->NearestPoint({-5, 10, 0}, 0.2f, hit));        // the roof
    EXPECT_TRUE(mesh->NearestPoint({-5, 0.15f, 3.5f}, 0.2f, hit));  // the slab beside the building
    EXPECT_TRUE(mesh->NearestPoint({5, 0, 0}, 0.2f, hit));          // under the deck
    EXPECT_TRUE(mesh->NearestPoint({5, 4, 0}, 0.2f, hit));          // on it
}

TEST(NavMesh, NothingWalkableGivesAnEmptyMeshThatAnswersNo) {
    NavGeometry wall;
    wall.AddQuad({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0});  // vertical only
    // Two ways to nothing: no triangles at all, and triangles that are all too steep.
    for (const NavGeometry& g : {NavGeometry{}, wall}) {
        auto mesh = NavMesh::Bake(g, {});
        EXPECT_TRUE(mesh->Empty());
        NavPath path;
        NavHit hit;
        EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {1, 0, 1}, path));
        EXPECT_TRUE(path.corners.empty());
        // Blocked is the answer here, in line with an agent off the mesh: no free way may be
        // claimed where there is no ground.
        EXPECT_TRUE(mesh->Raycast({0, 0, 0}, {1, 0, 1}, hit));
        EXPECT_FALSE(mesh->NearestPoint({0, 0, 0}, 10, hit));
    }
}

TEST(NavMesh, BrokenTrianglesAreLeftOutAndTheRestBakes) {
    NavGeometry g = Floor(5, 5);
    g.vertices.push_back({NAN, 0, 0});
    const int nan = int(g.vertices.size()) - 1;
    // Three broken triangles: one uses the NaN vertex, one an index past the end, one a negative
    // index. Each shares valid corners with the floor, which must survive.
    g.indices.insert(g.indices.end(), {0, 1, nan, 0, 1, 999, -1, 0, 1});
    const int warnings = log::Count(log::Level::Warning);
    auto mesh = NavMesh::Bake(g, {});
    EXPECT_GT(log::Count(log::Level::Warning), warnings);
    NavPath path;
    EXPECT_TRUE(mesh->FindPath({-3, 0, -3}, {3, 0, 3}, path));
}

TEST(NavMesh, BadSettingsAreRefused) {
    NavBakeSettings s;
    // A cell size of 0 can't divide the floor into cells. The bake logs an error and hands back an
    // empty mesh.
    s.cellSize = 0;
    const int errors = log::Count(log::Level::Error);
    EXPECT_TRUE(NavMesh::Bake(Floor(5, 5), s)->Empty());
    EXPECT_GT(log::Count(log::Level::Error), errors);
}

TEST(NavMesh, TilesJoinIntoOneMesh) {
    NavBakeSettings s;
    s.tileSize = 8;
    auto mesh = NavMesh::Bake(Floor(20, 20), s);
    // The floor is 40 m wide, so 40 / 8 = 5 tiles each way, 25 in all.
    EXPECT_EQ(mesh->TileCount(), 25);
    NavPath path;
    ASSERT_TRUE(mesh->FindPath({-18, 0, -18}, {18, 0, 18}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The straight diagonal is 36 * 1.414, about 50.9 m. A longer path would mean that it bends at
    // the tile borders.
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 36, 0.3f);
}

class NavMeshFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests running at the same time don't
        // touch each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("zorv_nav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run left behind. The folder isn't created again here, so Save has
        // to make it.
        std::filesystem::remove_all(folder);
        file = (folder / "mesh.navmesh").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string file;
};

TEST_F(NavMeshFile, SavedMeshLoadsAndAnswersAlike) {
    auto mesh = NavMesh::Bake(FloorWithWall(), {});
    ASSERT_TRUE(mesh->Save(file));
    // The key ties a file to the bake it came from. Load compares it and refuses a file with
    // another one.
    auto loaded = NavMesh::Load(file, mesh->key());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PolygonCount(), mesh->PolygonCount());
    NavPath a, b;
    mesh->FindPath({0, 0, -5}, {0, 0, 5}, a);
    loaded->FindPath({0, 0, -5}, {0, 0, 5}, b);
    // Corners must be equal to the last bit, as a loaded mesh holds the same data and not a fresh
    // bake.
    EXPECT_EQ(a.corners, b.corners);
}

TEST_F(NavMeshFile, StaleDamagedOrTruncatedFilesAreRefused) {
    auto mesh = NavMesh::Bake(FloorWithWall(), {});
    ASSERT_TRUE(mesh->Save(file));
    // Stands for changed geometry or settings: the file is intact but belongs to another bake.
    EXPECT_FALSE(NavMesh::Load(file, mesh->key() + 1));
    EXPECT_FALSE(NavMesh::Load((folder / "missing").string(), mesh->key()));

    const auto size = std::filesystem::file_size(file);
    {
        // Opened for reading and writing so that the file isn't emptied and one byte in its middle
        // can be replaced. The block closes the stream, which writes the byte out before Load
        // reads the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(size / 2));
        f.put('\x5a');
    }
    EXPECT_FALSE(NavMesh::Load(file, mesh->key()));
    // Writes an intact file again, so that the next refusal is due to the missing end alone.
    ASSERT_TRUE(mesh->Save(file));
    std::filesystem::resize_file(file, size - 9);
    EXPECT_FALSE(NavMesh::Load(file, mesh->key()));
}

}  // namespace
}  // namespace eng
