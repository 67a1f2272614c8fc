/*
 * Copies the laid-out city into the scene's data components once, at start: each GridData gets the
 * cells, and each PedestrianWaypointsData the walking waypoints. Cells name their spawn waypoints
 * by index into layout.pavement, and the waypoint list is written in that same order, so both must
 * be filled from one layout. OnStart finds the builder and the targets; the two fill methods work
 * on their arguments alone.
 */
#include "app/city_networks.h"

#include "art/city/city_builder.h"
#include "city/grid_data.h"
#include "city/pedestrians/pedestrian_waypoints_data.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace app {

namespace {
eng::ComponentRegistration<CityNetworks> registration("CityNetworks");

using Trov::PedestrianSystem::PedestrianTypes;
using namespace Trov::UrbanSystem::Internal;
using namespace Trov::PedestrianSystem::Internal;

// WalkerTypes tests only the bits below this count; a further type stays out of the waypoints and
// the grid until it is raised.
constexpr int kWalkerTypes = 1;  // Values of PedestrianTypes.

// Bit t of the mask allows the type whose value is t. With a count of 1, masks 1 and 3 both give
// type 0 alone, and 0 or 2 give an empty list.
std::vector<PedestrianTypes> WalkerTypes(uint32_t allowed) {
    std::vector<PedestrianTypes> out;
    for (int t = 0; t < kWalkerTypes; ++t)
        if (allowed & (1u << t)) out.push_back(PedestrianTypes(t));
    return out;
}

std::vector<int> WalkerTypeValues(uint32_t allowed) {
    std::vector<int> out;
    for (PedestrianTypes t : WalkerTypes(allowed))
        out.push_back(int(t));
    return out;
}
}  // namespace

// Before the population's entry, which reads what this writes at its own start.
CityNetworks::CityNetworks() {
    SetOrder(-50);
}

void CityNetworks::FillGrid(const art::CityLayout& layout, GridData& grid) {
    const art::CityGrid& g = layout.grid;
    grid._gridCellSize = int(g.cellSize);
    grid._gridCorner = g.corner;
    // Every row starts afresh, so filling the same grid twice does not double the spawn waypoints,
    // which are appended below.
    grid._grid.assign(size_t(g.rows), RowData());
    for (int r = 0; r < g.rows; ++r) {
        RowData& row = grid._grid[size_t(r)];
        row._row.resize(size_t(g.columns));
        for (int c = 0; c < g.columns; ++c) {
            // Cells lie row by row: with 10 columns, row 2, column 3 is cell 23.
            const art::GridCell& from = g.cells[size_t(r * g.columns + c)];
            CellData& cell = row._row[size_t(c)];
            cell._cellProperties = {from.center, r, c};
            cell._pedestrianWaypointsData._waypoints = from.pavement;
            cell._pedestrianWaypointsData._hasWaypoints = !from.pavement.empty();
            for (int w : from.pavementSpawns)
                cell._pedestrianWaypointsData._spawnWaypoints.push_back(
                    {WalkerTypeValues(layout.pavement[size_t(w)].allowed), w, 1});
            cell._pedestrianWaypointsData._hasSpawnWaypoints = !from.pavementSpawns.empty();
            cell._trafficWaypointsData._waypoints = from.lanes;
            cell._trafficWaypointsData._hasWaypoints = !from.lanes.empty();
            cell._intersectionsInCell = from.junctions;
        }
    }
}

void CityNetworks::FillPedestrianWaypoints(const art::CityLayout& layout, PedestrianWaypointsData& data) {
    std::vector<PedestrianWaypoint> waypoints;
    waypoints.reserve(layout.pavement.size());
    for (size_t i = 0; i < layout.pavement.size(); ++i) {
        const art::PavementWaypoint& p = layout.pavement[i];
        // The waypoint's own index is its place in layout.pavement, the number that FillGrid
        // stores for spawns; skipping or sorting entries here would break that match.
        PedestrianWaypoint w(p.name, int(i), p.neighbors, p.prevs, WalkerTypes(p.allowed), p.crossing, "", p.position,
                             p.laneWidth, p.left, false);
        waypoints.push_back(std::move(w));
    }
    data.SetPedestrianWaypoints(std::move(waypoints));
}

void CityNetworks::OnStart() {
    auto* builder = world().FindComponent<art::CityBuilder>(true);
    if (!builder) {
        eng::log::Error("[CityNetworks] No city in the scene: the living city has no networks");
        // Without a builder the data components keep whatever they held.
        return;
    }
    std::vector<GridData*> grids;
    world().FindComponents(grids, true);
    for (GridData* g : grids)
        FillGrid(builder->layout(), *g);
    std::vector<PedestrianWaypointsData*> walkers;
    world().FindComponents(walkers, true);
    for (PedestrianWaypointsData* w : walkers)
        FillPedestrianWaypoints(builder->layout(), *w);
}

}  // namespace app
