/*
 * Answers which waypoints lie near a place, from cells filled in by the scene's data. A position
 * is turned into a cell by GetCell, GetCellNeighbors widens that cell to a block or a ring, and
 * the pedestrian queries gather the waypoint lists of the cells found. Nothing here changes the
 * grid. The lookups by CellIndex do not check their bounds, so an index should come from GetCell
 * or GetCellNeighbors on a grid that has cells.
 */
#include "city/grid_data.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace Trov::UrbanSystem::Internal {

namespace {
eng::ComponentRegistration<GridData> registration("GridData");

// An empty list allows no type at all, rather than every type.
bool Allows(const std::vector<int>& allowed, int type) {
    return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
}
}  // namespace

void SpawnWaypoint::Describe(eng::Fields& f) {
    f("allowedAgents", _allowedAgents);
    f("waypointIndex", _waypointIndex, {.min = 0});
    f("priority", _priority, {.min = 0});
}

void CellWaypointsData::Describe(eng::Fields& f) {
    f("waypoints", _waypoints);
    f("spawnWaypoints", _spawnWaypoints);
    f("hasWaypoints", _hasWaypoints);
    f("hasSpawnWaypoints", _hasSpawnWaypoints);
}

void CellProperties::Describe(eng::Fields& f) {
    f("center", _center, {.unit = "m"});
    f("row", _row, {.min = 0});
    f("column", _column, {.min = 0});
}

void CellData::Describe(eng::Fields& f) {
    f("cellProperties", _cellProperties);
    f("trafficWaypointsData", _trafficWaypointsData);
    f("pedestrianWaypointsData", _pedestrianWaypointsData);
    f("intersectionsInCell", _intersectionsInCell);
    f("inView", _inView);
}

void RowData::Describe(eng::Fields& f) {
    f("row", _row);
}

void GridData::Describe(eng::Fields& f) {
    f("gridCellSize", _gridCellSize, {.unit = "m", .min = 1});
    f("gridCorner", _gridCorner, {.unit = "m"});
    f("grid", _grid);
}

// Looks at the first row only, and clears `error` on success so that an older message does not
// linger.
bool GridData::IsValid(std::string& error) const {
    if (_grid.empty() || _grid[0]._row.empty()) {
        error = "Scene grid is not set up correctly.";
        return false;
    }
    error.clear();
    return true;
}

// With no rows, or an empty row, the result still has index 0, which names no cell; IsValid tells
// such a grid apart.
CellIndex GridData::GetCell(float x, float z) const {
    // Signed offsets from the corner, then clamped: a point beyond the corner's side belongs to the border cell,
    // not to the inner cell its mirror image would fall in.
    int row = int(std::floor((z - _gridCorner.z) / float(_gridCellSize)));
    // With 50 m cells and the corner at 0, x = 120 gives column 2 and x = -10 gives -1. A plain
    // cast would round -10 / 50 up to 0 and the warning below would not be logged.
    int column = int(std::floor((x - _gridCorner.x) / float(_gridCellSize)));
    int rows = rowCount();
    if (row < 0 || row >= rows) {
        eng::log::Warning("Row index out of range: {}. Clamping.", row);
        row = std::clamp(row, 0, std::max(0, rows - 1));
    }
    // Columns are counted in the row found, so the row has to be clamped before it is used as an
    // index here.
    int columns = rows > 0 ? int(_grid[row]._row.size()) : 0;
    if (column < 0 || column >= columns) {
        eng::log::Warning("Column index out of range: {}. Clamping.", column);
        column = std::clamp(column, 0, std::max(0, columns - 1));
    }
    return {row, column};
}

std::vector<CellIndex> GridData::GetCellNeighbors(int row, int column, int depth, bool justEdge) const {
    std::vector<CellIndex> out;
    int rows = rowCount();
    if (rows == 0) return out;
    row = std::clamp(row, 0, rows - 1);
    int rowLength = int(_grid[row]._row.size());
    int r0 = std::max(0, row - depth), r1 = std::min(row + depth, rows - 1);
    // The length of the middle row bounds the columns of all rows visited, so the rows are
    // expected to be equally long.
    int c0 = std::max(0, column - depth), c1 = std::min(column + depth, rowLength - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // A cell is on the ring when either its row or its column is `depth` away. Depth 1
            // leaves 8 of the 9 cells, or 3 in a corner of the grid; depth 0 leaves the cell
            // itself.
            if (justEdge && std::abs(r - row) != depth && std::abs(c - column) != depth) continue;
            out.push_back({r, c});
        }
    return out;
}

bool GridData::HasPedestrianSpawnWaypoints(CellIndex cell) const {
    return GetCell(cell)._pedestrianWaypointsData._hasSpawnWaypoints;
}

// Returns copies, so the caller may keep or reorder them without touching the grid.
std::vector<SpawnWaypoint> GridData::GetPedestrianSpawnWaypointsForCell(CellIndex cell, int type) const {
    std::vector<SpawnWaypoint> out;
    for (const SpawnWaypoint& s : GetCell(cell)._pedestrianWaypointsData._spawnWaypoints)
        if (Allows(s._allowedAgents, type)) out.push_back(s);
    return out;
}

std::vector<SpawnWaypoint> GridData::GetPedestrianSpawnWaypoipointsAroundPosition(eng::Vec3 position, int type) const {
    CellIndex cell = GetCell(position);
    std::vector<SpawnWaypoint> out = GetPedestrianSpawnWaypointsForCell(cell, type);
    // The ring is searched only when the cell itself offers nothing for this type; the two are not
    // mixed.
    if (!out.empty()) return out;
    for (CellIndex n : GetCellNeighbors(cell.x, cell.y, 1, true)) {
        std::vector<SpawnWaypoint> more = GetPedestrianSpawnWaypointsForCell(n, type);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

std::vector<int> GridData::GetPedestrianWaypointsInArea(eng::Vec3 center, float radius) const {
    std::vector<int> out;
    if (_grid.empty()) return out;
    CellIndex cell = GetCell(center);
    // Twice the radius, in cells, rounded up: 30 m with 50 m cells gives 2, a block of up to 5 by
    // 5 cells.
    int depth = int(std::ceil(2 * radius / float(_gridCellSize)));
    for (CellIndex n : GetCellNeighbors(cell.x, cell.y, depth, false)) {
        // Whole cells are taken and no distance is measured, so waypoints outside the radius are
        // among the results.
        const std::vector<int>& w = GetCell(n)._pedestrianWaypointsData._waypoints;
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}

// Refers into the grid itself: the reference holds only as long as the cell's list is not rebuilt.
const std::vector<int>& GridData::GetAllTrafficWaypointsInCell(CellIndex cell) const {
    return GetCell(cell)._trafficWaypointsData._waypoints;
}

}  // namespace Trov::UrbanSystem::Internal
