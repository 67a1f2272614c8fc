#pragma once
// A crossing placed by hand: the kerbs where walkers wait, on both sides, opened and closed together with every
// other crossing of the same name. It starts closed, and opens only when asked through the facade.

#include <string>
#include <vector>

#include "city/intersection.h"
#include "engine/scene/component.h"

namespace Trov::PedestrianSystem::Internal {
struct PedestrianWaypoint;
class PedestrianWaypointsDataHandler;
}  // namespace Trov::PedestrianSystem::Internal

namespace Trov::PedestrianSystem {

class StreetCrossingComponent : public eng::Component, public UrbanSystem::Internal::IIntersection {
public:
    std::string _crossingName;
    std::vector<std::string> _stopWaypoints;       ///< The kerbs, by waypoint name.
    std::vector<std::string> _directionWaypoints;  ///< The waypoints on the crossing beside them, by name.

    void Describe(eng::Fields& f) override;

    const std::string& CrossingName() const { return _crossingName; }
    void Initialize(Internal::PedestrianWaypointsDataHandler& dataHandler);
    void SetStopWaypointsState(bool stop);
    bool GetStopState() const;
    void ConvertWaypoints(const std::vector<Internal::PedestrianWaypoint>& allWaypoints);
    /// Drops missing or unlinked entries; false when a kerb has no waypoint on the crossing beside it.
    bool VerifyAssignments(const std::vector<Internal::PedestrianWaypoint>& allWaypoints);

    bool IsPathFree(int) override { return true; }
    void VehicleLeft(int) override {}
    void VehicleEnter(int) override {}
    void PedestrianPassed(int) override {}

    const std::vector<std::string>& GetPedestrianWaypoints() const { return _stopWaypoints; }
    const std::vector<std::string>& GetDirectionWaypoints() const { return _directionWaypoints; }
    const std::vector<int>& GetIntersectionWaypoints() const { return _intersectionWaypoints; }
    void SetStopWaypoints(std::vector<std::string> waypoints) { _stopWaypoints = std::move(waypoints); }
    void SetDirectionWaypoints(std::vector<std::string> waypoints) { _directionWaypoints = std::move(waypoints); }

private:
    std::vector<int> _intersectionWaypoints;
    Internal::PedestrianWaypointsDataHandler* _pedestrianWaypointsDataHandler = nullptr;
};

}  // namespace Trov::PedestrianSystem
