#pragma once
// The ready-made ways of choosing where a new walker appears among the cells round the camera.

#include <vector>

#include "city/grid_data.h"
#include "city/pedestrians/pedestrian_system_constants.h"

namespace Trov::PedestrianSystem::Internal {

class DefaultPedestrianDelegates {
public:
    /// A random cell, then a waypoint of it.
    static int GetRandomSpawnWaypoint(const std::vector<UrbanSystem::Internal::CellIndex>& neighbors,
                                      eng::Vec3 position, eng::Vec3 direction, PedestrianTypes type, bool usePriority);
    /// The cell lying most nearly ahead, then a waypoint of it.
    static int GetForwardSpawnWaypoint(const std::vector<UrbanSystem::Internal::CellIndex>& neighbors,
                                       eng::Vec3 position, eng::Vec3 direction, PedestrianTypes type, bool usePriority);
    /// A spawn waypoint of the cell that allows the type: at random, or weighted by priority.
    static int GetPossibleWaypoint(UrbanSystem::Internal::CellIndex cell, PedestrianTypes type, bool usePriority);
};

}  // namespace Trov::PedestrianSystem::Internal
