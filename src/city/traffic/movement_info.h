#pragma once
// What a traffic car knows of the road ahead: the few waypoints of its path, the obstacle in front, and the
// corrections its behaviours make to the drive. The behaviours read it; the traffic manager keeps it up to date and
// raises the four events whenever the path or the rules on it change.

#include <vector>

#include "city/traffic/traffic_system_constants.h"
#include "engine/scene/event.h"

namespace Trov::TrafficSystem::Internal {
class TrafficWaypointsData;
}

namespace Trov::TrafficSystem {

class MovementInfo {
public:
    static inline eng::Event<int> OnKnownListUpdated;
    static inline eng::Event<int> OnStopWaypointsUpdated;
    static inline eng::Event<int> OnSlowDownWaypointsUpdated;
    static inline eng::Event<int> OnGiveWayWaypointsUpdated;
    static void ClearEvents();

    MovementInfo(int vehicleIndex, const Internal::TrafficWaypointsData* waypoints)
        : _vehicleIndex(vehicleIndex), _waypoints(waypoints) {}

    int activePosition = 0;  ///< The path position the car heads for; the manager keeps it at the front.
    eng::Vec3 closestObstaclePoint = TrafficSystemConstants::DEFAULT_POSITION;
    Obstacle closestObstacle;
    float followSpeed = 0;  ///< m/s of what is being followed.
    float offset = 0;       ///< -1..1 of half a lane, to the right.
    float originalOffset = 0;
    float correctionPercent = 1;  ///< Speed factor; 1 leaves the speed as it is.
    bool ignoreRuls = false;
    bool NoWaypoints = false;
    bool _hasPath = false;  ///< Following a path of its own rather than choosing at each branch.

    int vehicleIndex() const { return _vehicleIndex; }
    const std::vector<int>& path() const { return _path; }
    int previousWaypoint() const { return _previousWaypoint; }

    float GetWaypointSpeed(int position) const;  ///< m/s.
    eng::Vec3 GetPosition(int position) const;
    int GetWaypointIndex(int position) const;
    /// The turn of the path at that position, signed degrees, right positive.
    int GetAngle(int position) const;
    int GetAngleLength() const { return int(_path.size()); }
    eng::Vec3 GetFirstStopPosition() const;
    float GetFirstSlowDownSpeed() const;
    eng::Vec3 GetFirstSlowDownPosition() const;
    eng::Vec3 GetLastWaypointPosition() const;
    bool HasStopWaypoints() const;
    bool HasGiveWayWaypoints() const;
    bool HasSlowDownWaypoints() const;
    /// A give-way waypoint among the next `positions` of the path.
    bool HasGiveWayWaypointsWithin(int positions) const;
    int RemainingPathLength() const { return int(_path.size()) - activePosition; }
    void AddSlowDownPoint(int position);
    /// The first give-way waypoint of the path, or -1.
    int GetFirstGiveWayWaypoint() const;

    /// A new path starting at `waypoint`, coming from `previous` (or -1).
    void ResetPath(int waypoint, int previous);
    void AddWaypoint(int waypoint);
    /// The active waypoint was reached: it becomes the previous one.
    void PassActiveWaypoint();
    /// Raises the known-list event and re-reads the rules on the path.
    void PathChanged();
    /// Raises the rule events whose answer changed since the last look.
    void RefreshRules();
    void ResetObstacle();
    /// A recycled car starts with no rules seen, so that the next look reports every one on its new path.
    void ForgetRules() { _hadStop = _hadGiveWay = _hadSlowDown = false; }

private:
    bool IsSlowDown(size_t position) const;

    int _vehicleIndex;
    const Internal::TrafficWaypointsData* _waypoints;
    std::vector<int> _path;
    std::vector<bool> _slowDownMarks;
    int _previousWaypoint = -1;
    bool _hadStop = false, _hadGiveWay = false, _hadSlowDown = false;
};

}  // namespace Trov::TrafficSystem
