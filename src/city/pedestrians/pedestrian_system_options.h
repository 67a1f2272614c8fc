#pragma once
// How the pedestrian system is set up at initialisation: distances, density, path look-ahead, and the behaviours
// and spawn choice each walker gets.

#include <functional>
#include <memory>
#include <vector>

#include "city/grid_data.h"
#include "city/pedestrians/area.h"
#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"

namespace Trov::PedestrianSystem {

/// Makes a fresh set of behaviours for one walker, highest priority first.
class IBehaviourList {
public:
    virtual ~IBehaviourList() = default;
    virtual std::vector<std::unique_ptr<PedestrianBehaviour>> GetBehaviours() = 0;
};

/// Picks a spawn waypoint among the neighbour cells of the walker's surroundings.
using PedestrianSpawnWaypointSelector =
    std::function<int(const std::vector<UrbanSystem::Internal::CellIndex>& neighbors, eng::Vec3 position,
                      eng::Vec3 direction, PedestrianTypes type, bool usePriority)>;

class PedestrianSystemOptions {
public:
    Area DisableWaypointsArea;
    float MinDistanceToAdd = -1;  ///< m; negative: from the grid.
    float DistanceToRemove = -1;  ///< m; negative: from the grid.
    int ActiveSquaresLevel = 1;
    int InitialDensity = -1;
    int DefaultPathLength = 2;
    bool UseWaypointPriority = false;

    /// The default, made on first read, is the standard set.
    std::shared_ptr<IBehaviourList> PedestrianBehaviours();
    void SetPedestrianBehaviours(std::shared_ptr<IBehaviourList> list) { behaviours_ = std::move(list); }
    /// The default, made on first read, picks a random cell and a random waypoint in it.
    PedestrianSpawnWaypointSelector& SpawnWaypointSelector();
    void SetSpawnWaypointSelector(PedestrianSpawnWaypointSelector selector) { selector_ = std::move(selector); }

private:
    std::shared_ptr<IBehaviourList> behaviours_;
    PedestrianSpawnWaypointSelector selector_;
};

}  // namespace Trov::PedestrianSystem
