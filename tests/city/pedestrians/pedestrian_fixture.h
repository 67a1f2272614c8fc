/*
 * Builds the scene that the pedestrian tests share and gives short ways into the running system.
 * The constructor registers the content, makes the waypoint records, sorts them into grid cells
 * and lays the same network out as objects; nothing runs until Start is called. The accessors for
 * manager, paths and pool go through the one existing manager, so they may be used only after
 * Start has returned true. Tests that need another module add it between the two.
 */
#pragma once
// A small walkers' network in a scene of its own: waypoints and links given by hand, one grid cell per 50 m,
// a camera, and a pool of plain walkers without a body. Enough to run the pedestrian system as the city does.

#include <utility>
#include <vector>

#include "city/grid_data.h"
#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/api.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "city/pedestrians/pedestrian_modules.h"
#include "city/pedestrians/pedestrian_pool.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "city/pedestrians/pedestrian_waypoint_settings.h"
#include "city/pedestrians/pedestrian_waypoints_data.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "support/scene_fixture.h"

namespace city_test {

using namespace Trov::PedestrianSystem;
using namespace Trov::PedestrianSystem::Internal;
using Trov::UrbanSystem::Internal::CellIndex;
using Trov::UrbanSystem::Internal::GridData;

// Positions in the list of points given to the fixture. They aren't checked, so both must be below
// its length.
struct Link {
    int from, to;
};

class PedestrianFixture {
public:
    // Owns the whole scene. The pointers below only look into it and hold as long as their objects
    // aren't destroyed.
    eng::test::SceneFixture s;
    GridData* grid = nullptr;
    PedestrianWaypointsData* data = nullptr;
    eng::Object* camera = nullptr;
    std::vector<PedestrianWaypointSettings*> laidOut;  ///< The waypoints as scene objects, W0 first.

    /// Waypoints at these points, linked forward along `links`; every one a spawn point of its cell. With
    /// `asObjects` the network is laid out as waypoint objects only, and the system makes its records from them.
    PedestrianFixture(const std::vector<eng::Vec3>& points, const std::vector<Link>& links, int rows = 2,
                      int columns = 2, bool asObjects = false) {
        // Registered under the paths by which content is loaded later; the pool names the walker's
        // template by its path, so the two must match.
        s.AddContent("city/pedestrians/PedestrianLayerSetupData",
                     R"({"type": "LayerSetup", "PedestrianLayers": ["Pedestrian"], "PlayerLayers": ["Player"]})");
        s.AddContent("walkers/Plain", R"({"name": "Plain", "components": {"Pedestrian": {}}})");
        s.AddContent("walkers/Pool", R"({"type": "PedestrianPool", "pedestrians": [
            {"pedestrianPrefab": "walkers/Plain", "percent": 100}]})");
        std::vector<PedestrianWaypoint> waypoints;
        for (size_t i = 0; i < points.size(); ++i) {
            // A waypoint's index equals its place in the list, because neighbours are stored as
            // indices. The walkway is 2 m wide with its left side towards -x.
            PedestrianWaypoint w("W" + std::to_string(i), int(i), {}, {}, {PedestrianTypes::Normal}, false, "",
                                 points[i], 2, eng::Vec3(-1, 0, 0), false);
            waypoints.push_back(std::move(w));
        }
        // Each link is written at both ends: {1, 3} puts 3 among the neighbours of 1 and 1 among
        // the predecessors of 3.
        for (Link l : links) {
            waypoints[size_t(l.from)]._neighbors.push_back(l.to);
            waypoints[size_t(l.to)]._prev.push_back(l.from);
        }
        eng::Object& urban = s.Create("UrbanSystem");
        grid = &s.Create("PlayModeData", &urban).Add<GridData>();
        grid->_gridCellSize = 50;
        // Rows go along z and columns along x, each cell with its middle as position: row 1,
        // column 0 has (25, 0, 75).
        grid->_grid.assign(size_t(rows), {});
        for (int r = 0; r < rows; ++r) {
            grid->_grid[size_t(r)]._row.resize(size_t(columns));
            for (int c = 0; c < columns; ++c)
                grid->_grid[size_t(r)]._row[size_t(c)]._cellProperties = {eng::Vec3(25 + 50 * c, 0, 25 + 50 * r), r, c};
        }
        // Runs after the grid has its size, since the cell is found from the position. A point
        // outside the grid would land in the nearest border cell, so keep points inside.
        for (size_t i = 0; i < points.size(); ++i) {
            auto& cell = grid->GetCell(grid->GetCell(points[i]))._pedestrianWaypointsData;
            cell._waypoints.push_back(int(i));
            cell._spawnWaypoints.push_back({{0}, int(i), 1});
            cell._hasWaypoints = cell._hasSpawnWaypoints = true;
        }
        eng::Object& system = s.Create("PedestrianSystem");
        eng::Object& holder = s.Create("PlayModeData", &system);
        // The modules sit on the same object as the waypoint data, and a test that wants path
        // finding switches it on there before Start.
        holder.Add<PedestrianModules>();
        data = &holder.Add<PedestrianWaypointsData>();
        // The records are moved out here, so the code below works from the points and links again.
        // With `asObjects` the data stays empty.
        if (!asObjects) data->SetPedestrianWaypoints(std::move(waypoints));
        eng::Object& editor = s.Create("EditorWaypoints", &system);
        for (size_t i = 0; i < points.size(); ++i) {
            eng::Object& o = s.Create("W" + std::to_string(i), &editor);
            o.transform().SetPosition(points[i]);
            auto& w = o.Add<PedestrianWaypointSettings>();
            w._allowedPedestrians = {PedestrianTypes::Normal};
            w._left = eng::Vec3(-1, 0, 0);
            laidOut.push_back(&w);
        }
        // A loop of its own, because a link may point to a waypoint laid out later and needs both
        // objects to exist.
        for (Link l : links) {
            laidOut[size_t(l.from)]->neighbors.emplace_back(laidOut[size_t(l.to)]);
            laidOut[size_t(l.to)]->prev.emplace_back(laidOut[size_t(l.from)]);
        }
        camera = &s.Create("Camera");
    }

    // The count is the size of the pool, not the number of walkers sent out, which the options
    // govern. A refused start, such as one with a count of 0, comes back as false, so check the
    // result before going on.
    bool Start(int count, PedestrianSystemOptions options = {}) {
        API::Initialize(&camera->transform(), count, s.Content().Load<PedestrianPool>("walkers/Pool"),
                        std::move(options));
        return API::IsInitialized();
    }

    PedestrianManager& manager() { return *PedestrianManager::Existing(); }
    PedestrianWaypointManager& paths() { return *manager().GetWaypointManager(); }
    AllPedestrians& pool() { return *manager().GetAllPedestrians(); }
    eng::Ref<PedestrianWaypointSettings> Laid(int i) {
        return eng::Ref<PedestrianWaypointSettings>(laidOut[size_t(i)]);
    }
};

}  // namespace city_test
