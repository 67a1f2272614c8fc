#pragma once
// The city cut into square cells, each listing the pedestrian and traffic waypoints inside it and the spawn points
// among them. Both populations look their neighbourhoods up here. A cell is found by (row, column): rows run along
// z from the grid's corner, columns along x.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Trov::UrbanSystem::Internal {

/// A cell by row (x) and column (y).
struct CellIndex {
    int x = 0;
    int y = 0;
    friend bool operator==(CellIndex, CellIndex) = default;
};

struct SpawnWaypoint {
    std::vector<int> _allowedAgents;  ///< Walker (or vehicle) types that may appear here.
    int _waypointIndex = 0;
    int _priority = 1;  ///< Weight when spawning by priority.

    void Describe(eng::Fields& f);
};

struct CellWaypointsData {
    std::vector<int> _waypoints;
    std::vector<SpawnWaypoint> _spawnWaypoints;
    bool _hasWaypoints = false;
    bool _hasSpawnWaypoints = false;

    void Describe(eng::Fields& f);
};

struct CellProperties {
    eng::Vec3 _center{0};
    int _row = 0;
    int _column = 0;

    void Describe(eng::Fields& f);
};

struct CellData {
    CellProperties _cellProperties;
    CellWaypointsData _trafficWaypointsData;
    CellWaypointsData _pedestrianWaypointsData;
    std::vector<int> _intersectionsInCell;
    bool _inView = false;

    void Describe(eng::Fields& f);
};

struct RowData {
    std::vector<CellData> _row;

    void Describe(eng::Fields& f);
};

class GridData : public eng::Component {
public:
    int _gridCellSize = 50;  ///< m
    eng::Vec3 _gridCorner{0};
    std::vector<RowData> _grid;

    void Describe(eng::Fields& f) override;

    bool IsValid(std::string& error) const;

    CellIndex GetCell(float x, float z) const;
    CellIndex GetCell(eng::Vec3 position) const { return GetCell(position.x, position.z); }
    const CellData& GetCell(CellIndex cell) const { return _grid[cell.x]._row[cell.y]; }
    CellData& GetCell(CellIndex cell) { return _grid[cell.x]._row[cell.y]; }
    eng::Vec3 GetCellPosition(CellIndex cell) const { return GetCell(cell)._cellProperties._center; }
    /// The cells within `depth` rows and columns of (row, column), clamped to the grid, row by row; with
    /// `justEdge` only the ring at exactly that distance.
    std::vector<CellIndex> GetCellNeighbors(int row, int column, int depth, bool justEdge) const;

    bool HasPedestrianSpawnWaypoints(CellIndex cell) const;
    std::vector<SpawnWaypoint> GetPedestrianSpawnWaypointsForCell(CellIndex cell, int type) const;
    /// Those of the cell holding `position`; when it has none for the type, those of the ring round it.
    std::vector<SpawnWaypoint> GetPedestrianSpawnWaypoipointsAroundPosition(eng::Vec3 position, int type) const;
    /// The pedestrian waypoints of every cell near enough to a sphere to hold some of it.
    std::vector<int> GetPedestrianWaypointsInArea(eng::Vec3 center, float radius) const;
    const std::vector<int>& GetAllTrafficWaypointsInCell(CellIndex cell) const;

    int rowCount() const { return int(_grid.size()); }
};

}  // namespace Trov::UrbanSystem::Internal
