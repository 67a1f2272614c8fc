#pragma once
// The shortest walk over the walkers' network between two points, for the calls that send a walker somewhere.
// Links are walked both ways, only onto waypoints the walker's type may use and that are not switched off.

#include <vector>

#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/math/math.h"

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointsDataHandler;

class PathFindingManager {
public:
    explicit PathFindingManager(PedestrianWaypointsDataHandler& data) : data_(&data) {}

    /// The waypoints from the one nearest `from` to the one nearest `to`, both included; empty when no walk
    /// joins them.
    std::vector<int> GetPath(eng::Vec3 from, eng::Vec3 to, PedestrianTypes type) const;
    /// The usable waypoint nearest to the position; the invalid index when there is none.
    int NearestWaypoint(eng::Vec3 position, PedestrianTypes type) const;

private:
    bool Usable(int waypoint, PedestrianTypes type) const;

    PedestrianWaypointsDataHandler* data_;
};

}  // namespace Trov::PedestrianSystem::Internal
