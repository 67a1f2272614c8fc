#pragma once
// A crossing placed by hand: the kerbs where walkers wait, on both sides, opened and closed together with every
// other crossing of the same name. It starts closed, and opens only when asked through the facade.

#include <string>
#include <vector>

#include "city/intersection.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Trov::PedestrianSystem::Internal {
class PedestrianWaypointSettings;
class PedestrianWaypointsDataHandler;
}  // namespace Trov::PedestrianSystem::Internal

namespace Trov::PedestrianSystem {

class StreetCrossingComponent : public eng::Component, public UrbanSystem::Internal::IIntersection {
public:
    using Settings = std::vector<eng::Ref<Internal::PedestrianWaypointSettings>>;

    std::string _crossingName;
    Settings _stopWaypoints;                  ///< The kerbs, as laid out in the scene.
    Settings _directionWaypoints;             ///< The waypoints on the crossing beside them.
    std::vector<int> _intersectionWaypoints;  ///< The kerbs in play, by waypoint index.

    void Describe(eng::Fields& f) override;

    const std::string& CrossingName() const { return _crossingName; }
    void Initialize(Internal::PedestrianWaypointsDataHandler& dataHandler);
    void SetStopWaypointsState(bool stop);
    bool GetStopState() const;
    /// The kerbs' indices in play, from the scene's waypoint objects in scene order.
    void ConvertWaypoints(const std::vector<Internal::PedestrianWaypointSettings*>& allWaypoints);
    /// Drops missing or unlinked entries; false when a kerb has no waypoint on the crossing beside it.
    bool VerifyAssignments();

    bool IsPathFree(int) override { return true; }
    void VehicleLeft(int) override {}
    void VehicleEnter(int) override {}
    void PedestrianPassed(int) override {}

    const Settings& GetPedestrianWaypoints() const { return _stopWaypoints; }
    const Settings& GetDirectionWaypoints() const { return _directionWaypoints; }
    const std::vector<int>& GetIntersectionWaypoints() const { return _intersectionWaypoints; }
    void SetStopWaypoints(Settings waypoints) { _stopWaypoints = std::move(waypoints); }
    void SetDirectionWaypoints(Settings waypoints) { _directionWaypoints = std::move(waypoints); }

private:
    Internal::PedestrianWaypointsDataHandler* _pedestrianWaypointsDataHandler = nullptr;
};

}  // namespace Trov::PedestrianSystem
