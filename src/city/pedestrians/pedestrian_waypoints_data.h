#pragma once
// The scene's walkers' network: every waypoint, by index. Exactly one in a scene; the pedestrian manager lives on
// its object.

#include <string>
#include <vector>

#include "city/pedestrians/pedestrian_waypoint.h"
#include "engine/scene/component.h"

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointsData : public eng::Component {
public:
    void Describe(eng::Fields& f) override;

    std::vector<PedestrianWaypoint>& AllPedestrianWaypoints() { return _allPedestrianWaypoints; }
    void SetPedestrianWaypoints(std::vector<PedestrianWaypoint> waypoints);
    bool IsValid(std::string& error) const;
    /// Whether the array was given at all.
    bool IsSet() const { return _set; }

private:
    std::vector<PedestrianWaypoint> _allPedestrianWaypoints;
    bool _set = false;  ///< Whether the array was given at all, from content or code.
};

}  // namespace Trov::PedestrianSystem::Internal
