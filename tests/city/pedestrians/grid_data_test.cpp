/*
 * Lays a three by three grid with a corner away from the origin and puts positions and spawn
 * points to it by hand. One helper builds the grid, and each test makes its own scene, so spawn
 * points added in one test don't reach the next. The lookups build on each other: a position gives
 * a cell, a cell gives its neighbours, and spawn points are sought in the cell first and then in
 * the ring.
 */
#include "city/grid_data.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace {

using namespace Trov::UrbanSystem::Internal;

// Covers x from 100 to 250 and z from 200 to 350. The grid belongs to the scene, so the reference
// is good only as long as the fixture lives.
GridData& ThreeByThree(eng::test::SceneFixture& s) {
    auto& grid = s.Create("Grid").Add<GridData>();
    grid._gridCellSize = 50;
    grid._gridCorner = eng::Vec3(100, 0, 200);
    grid._grid.assign(3, {});
    for (auto& row : grid._grid)
        row._row.resize(3);
    return grid;
}

TEST(GridData, FindsCellsBySignedOffsetFromTheCornerAndClampsOutsidePoints) {
    eng::test::SceneFixture s;
    GridData& grid = ThreeByThree(s);
    // Rows run along z and columns along x: (160, 201) lies 60 m and 1 m from the corner, so
    // column 1, row 0.
    struct Case {
        float x, z;
        int row, column;
    } cases[] = {
        {101, 201, 0, 0},
        {160, 201, 0, 1},
        {101, 299, 1, 0},
        {249, 349, 2, 2},
        // Beyond the corner's sides: the border cell, not the mirrored inner one.
        {40, 201, 0, 0},
        {101, 120, 0, 0},
        {400, 900, 2, 2},
    };
    for (const Case& c : cases) {
        CellIndex cell = grid.GetCell(c.x, c.z);
        // The index holds the row in x and the column in y, the reverse of the world axes.
        EXPECT_EQ(cell.x, c.row) << c.x << ", " << c.z;
        EXPECT_EQ(cell.y, c.column) << c.x << ", " << c.z;
    }
}

TEST(GridData, ListsNeighbourCellsClampedOrJustTheRing) {
    eng::test::SceneFixture s;
    GridData& grid = ThreeByThree(s);
    EXPECT_EQ(grid.GetCellNeighbors(1, 1, 1, false).size(), 9u);
    EXPECT_EQ(grid.GetCellNeighbors(1, 1, 1, true).size(), 8u);
    // A corner cell has only two rows and two columns within reach, so 4 cells, or 3 without
    // itself.
    EXPECT_EQ(grid.GetCellNeighbors(0, 0, 1, false).size(), 4u);
    EXPECT_EQ(grid.GetCellNeighbors(0, 0, 1, true).size(), 3u);
}

TEST(GridData, SpawnPointsAroundAPositionComeFromItsCellOrElseTheRingRoundIt) {
    eng::test::SceneFixture s;
    GridData& grid = ThreeByThree(s);
    auto addSpawn = [&](int row, int column, int waypoint, int type) {
        auto& cell = grid.GetCell(CellIndex{row, column})._pedestrianWaypointsData;
        cell._spawnWaypoints.push_back({{type}, waypoint, 1});
        cell._hasSpawnWaypoints = true;
    };
    addSpawn(0, 0, 7, 0);
    addSpawn(2, 2, 9, 0);
    addSpawn(1, 1, 5, 1);  // for another type only
    // 75 m from the corner on both axes, so cell (1, 1), whose one spawn point is for type 1. Type
    // 0 therefore has to come from the ring, row by row: 7 before 9.
    eng::Vec3 middle(175, 0, 275);
    auto found = grid.GetPedestrianSpawnWaypoipointsAroundPosition(middle, 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]._waypointIndex, 7);
    EXPECT_EQ(found[1]._waypointIndex, 9);
    EXPECT_EQ(grid.GetPedestrianSpawnWaypoipointsAroundPosition(middle, 1).size(), 1u);
}

}  // namespace
