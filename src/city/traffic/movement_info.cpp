/*
 * Keeps a car's path as a list of waypoint indices and answers questions about the road from
 * activePosition on. ResetPath, AddWaypoint and PassActiveWaypoint change the path silently;
 * PathChanged must follow for listeners to hear of it. RefreshRules compares the stop, give-way
 * and slow-down answers with the last ones reported and raises an event for each that differs.
 */
#include "city/traffic/movement_info.h"

#include <cmath>

#include "city/traffic/traffic_waypoints_data.h"

namespace Trov::TrafficSystem {

void MovementInfo::ClearEvents() {
    OnKnownListUpdated.Clear();
    OnStopWaypointsUpdated.Clear();
    OnSlowDownWaypointsUpdated.Clear();
    OnGiveWayWaypointsUpdated.Clear();
}

// Gives -1 for a position off the path, so speed and position lookups fall back to their defaults
// when no waypoint is found.
int MovementInfo::GetWaypointIndex(int position) const {
    if (position < 0 || position >= int(_path.size())) return -1;
    return _path[size_t(position)];
}

float MovementInfo::GetWaypointSpeed(int position) const {
    const TrafficWaypoint* w = _waypoints ? _waypoints->Get(GetWaypointIndex(position)) : nullptr;
    return w ? w->SpeedMs() : TrafficSystemConstants::DEFAULT_SPEED;
}

eng::Vec3 MovementInfo::GetPosition(int position) const {
    const TrafficWaypoint* w = _waypoints ? _waypoints->Get(GetWaypointIndex(position)) : nullptr;
    return w ? w->_position : TrafficSystemConstants::DEFAULT_POSITION;
}

// Needs a waypoint after the position and returns -1 without one. Coming from (0,0,0) to (0,0,10)
// and going on to (10,0,10) is a right turn and gives 90.
int MovementInfo::GetAngle(int position) const {
    if (!_waypoints || position < 0 || position + 1 >= int(_path.size())) return -1;
    const TrafficWaypoint* here = _waypoints->Get(_path[size_t(position)]);
    const TrafficWaypoint* next = _waypoints->Get(_path[size_t(position + 1)]);
    // At the front of the path the incoming direction comes from the waypoint just passed, which
    // is no longer in _path.
    int before = position > 0 ? _path[size_t(position - 1)] : _previousWaypoint;
    const TrafficWaypoint* from = _waypoints->Get(before);
    if (!here || !next || !from) return 0;
    eng::Vec3 in = eng::Flat(here->_position - from->_position), out = eng::Flat(next->_position - here->_position);
    return int(std::lround(eng::SignedAngle(in, out, eng::kUp)));
}

eng::Vec3 MovementInfo::GetFirstStopPosition() const {
    for (size_t i = size_t(activePosition); i < _path.size(); ++i)
        if (const TrafficWaypoint* w = _waypoints->Get(_path[i]); w && w->_stop) return w->_position;
    return TrafficSystemConstants::DEFAULT_POSITION;
}

// The waypoint's own flag holds for every car, while the mark belongs to this car's path entry.
// The position must lie inside the path.
bool MovementInfo::IsSlowDown(size_t position) const {
    const TrafficWaypoint* w = _waypoints->Get(_path[position]);
    return (w && w->_slowDown) || _slowDownMarks[position];
}

float MovementInfo::GetFirstSlowDownSpeed() const {
    for (size_t i = size_t(activePosition); i < _path.size(); ++i)
        if (IsSlowDown(i)) return GetWaypointSpeed(int(i));
    return TrafficSystemConstants::DEFAULT_SPEED;
}

eng::Vec3 MovementInfo::GetFirstSlowDownPosition() const {
    for (size_t i = size_t(activePosition); i < _path.size(); ++i)
        if (IsSlowDown(i)) return GetPosition(int(i));
    return TrafficSystemConstants::DEFAULT_POSITION;
}

eng::Vec3 MovementInfo::GetLastWaypointPosition() const {
    return _path.empty() ? TrafficSystemConstants::DEFAULT_POSITION : GetPosition(int(_path.size()) - 1);
}

bool MovementInfo::HasStopWaypoints() const {
    // The default position doubles as the answer for no stop found.
    return !IsDefaultPosition(GetFirstStopPosition());
}

int MovementInfo::GetFirstGiveWayWaypoint() const {
    for (size_t i = size_t(activePosition); i < _path.size(); ++i)
        if (const TrafficWaypoint* w = _waypoints->Get(_path[i]); w && w->_giveWay) return _path[i];
    return -1;
}

bool MovementInfo::HasGiveWayWaypoints() const {
    return GetFirstGiveWayWaypoint() >= 0;
}

bool MovementInfo::HasGiveWayWaypointsWithin(int positions) const {
    // The window counts from the active waypoint: with activePosition 0 and positions 2, entries 0
    // and 1 are checked.
    for (size_t i = size_t(activePosition); i < _path.size() && int(i) < activePosition + positions; ++i)
        if (const TrafficWaypoint* w = _waypoints->Get(_path[i]); w && w->_giveWay) return true;
    return false;
}

bool MovementInfo::HasSlowDownWaypoints() const {
    for (size_t i = size_t(activePosition); i < _path.size(); ++i)
        if (IsSlowDown(i)) return true;
    return false;
}

void MovementInfo::AddSlowDownPoint(int position) {
    if (position < 0 || position >= int(_path.size())) return;
    _slowDownMarks[size_t(position)] = true;
    // Recorded as already reported, so the next RefreshRules stays quiet while a slow-down point
    // remains ahead.
    _hadSlowDown = true;
    OnSlowDownWaypointsUpdated.Raise(_vehicleIndex);
}

// The _had flags survive a reset, so a rule found on both the old and the new path is not reported
// again unless ForgetRules is called. A negative waypoint leaves the path empty.
void MovementInfo::ResetPath(int waypoint, int previous) {
    _path.clear();
    _slowDownMarks.clear();
    _previousWaypoint = previous;
    activePosition = 0;
    if (waypoint >= 0) AddWaypoint(waypoint);
}

void MovementInfo::AddWaypoint(int waypoint) {
    _path.push_back(waypoint);
    // _slowDownMarks runs parallel to _path: both must grow and shrink together, or marks would
    // slip to other waypoints.
    _slowDownMarks.push_back(false);
}

void MovementInfo::PassActiveWaypoint() {
    if (_path.empty()) return;
    _previousWaypoint = _path.front();
    // Removing the front makes the next waypoint the active one without touching activePosition.
    _path.erase(_path.begin());
    _slowDownMarks.erase(_slowDownMarks.begin());
}

void MovementInfo::PathChanged() {
    OnKnownListUpdated.Raise(_vehicleIndex);
    RefreshRules();
}

void MovementInfo::RefreshRules() {
    // All three answers are read before the first event, so a listener cannot alter them halfway
    // through.
    bool stop = HasStopWaypoints(), giveWay = HasGiveWayWaypoints(), slowDown = HasSlowDownWaypoints();
    if (stop != _hadStop) {
        // Stored before raising, so a listener that calls back into RefreshRules does not set off
        // the same event again. A stop waypoint coming into the path raises it once, and passing
        // the last one raises it once more.
        _hadStop = stop;
        OnStopWaypointsUpdated.Raise(_vehicleIndex);
    }
    if (giveWay != _hadGiveWay) {
        _hadGiveWay = giveWay;
        OnGiveWayWaypointsUpdated.Raise(_vehicleIndex);
    }
    if (slowDown != _hadSlowDown) {
        _hadSlowDown = slowDown;
        OnSlowDownWaypointsUpdated.Raise(_vehicleIndex);
    }
}

// Clears the follow speed along with the obstacle, so no behaviour reads the speed of something
// that has gone.
void MovementInfo::ResetObstacle() {
    closestObstacle = {};
    closestObstaclePoint = TrafficSystemConstants::DEFAULT_POSITION;
    followSpeed = 0;
}

}  // namespace Trov::TrafficSystem
