/*
 * Follows the lane under a long vehicle by keeping an ordered list of waypoints, which the shared
 * PlayerWaypointsManager publishes to the traffic under the object's instance id. Enabling starts
 * a routine that waits for the traffic, caches its data and registers the vehicle; until then the
 * frame update does nothing. After that each frame gathers nearby waypoints, proposes one, decides
 * whether it beats the newest held one and, if so, changes the list. The waypoints are borrowed
 * pointers into the traffic's data, so they are read only while the API reports itself
 * initialized.
 */
#include "city/traffic/player_component_big_vehicles.h"

#include <cmath>

#include "city/traffic/api.h"
#include "city/traffic/player_waypoints_manager.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "engine/data/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<PlayerComponentBigVehicles> registration("PlayerComponentBigVehicles");

// Both vectors are flattened first, so a slope does not count, and the sign is dropped: 30 degrees
// to the left and 30 to the right both give 30.
float AngleTo(eng::Vec3 forward, eng::Vec3 direction) {
    return std::fabs(eng::SignedAngle(eng::Flat(forward), eng::Flat(direction), eng::kUp));
}
}  // namespace

void PlayerComponentBigVehicles::Describe(eng::Fields& f) {
    f("frontPosition", _frontPosition);
    f("backPosition", _backPosition);
}

void PlayerComponentBigVehicles::OnEnable() {
    StartRoutine(WaitForTraffic());
}

// Yields a frame at a time, because the manager and its data are there to fetch only once the API
// is initialized. The ready flag is set last, so OnUpdate never sees half of the pointers.
eng::Routine PlayerComponentBigVehicles::WaitForTraffic() {
    while (!API::IsInitialized())
        co_await eng::NextFrame();
    Internal::TrafficManager* manager = Internal::TrafficManager::Existing();
    _rb.Reset(object().GetInParent<eng::RigidBody>(true));
    // An end left unset falls back to the object's own transform; with both unset, front and back
    // are the same point.
    if (!_frontPosition) _frontPosition.Reset(&transform());
    if (!_backPosition) _backPosition.Reset(&transform());
    _gridData = manager->gridData();
    _trafficWaypointsData = manager->trafficWaypointsData();
    _playerWaypointsManager = manager->playerWaypointsManager();
    // Has to come before the first Change: the manager ignores updates for an id it does not know.
    // The -1 is a placeholder that the first update replaces.
    _playerWaypointsManager->RegisterPlayer(object().InstanceId(), -1);
    _allWaypoints.clear();
    _currentTarget.clear();
    // A cell that differs from the front's real one makes the next RefreshWaypoints load its
    // candidates instead of returning early.
    _currentCell = {-1, -1};
    _initialized = true;
}

bool PlayerComponentBigVehicles::AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) {
    (void)colliders;
    return false;
}

// Length of the whole velocity, vertical part included; zero before the setup is done or when no
// rigid body was found.
float PlayerComponentBigVehicles::GetCurrentSpeedMS() {
    eng::RigidBody* rb = _rb.Get();
    return _initialized && rb ? eng::Length(rb->velocity()) : 0;
}

eng::Vec3 PlayerComponentBigVehicles::GetHeading() {
    eng::Transform* front = _frontPosition.Get();
    return front ? front->forward() : transform().forward();
}

std::vector<int> PlayerComponentBigVehicles::HeldWaypoints() const {
    std::vector<int> out;
    for (const TrafficWaypoint* w : _currentTarget)
        out.push_back(w->_listIndex);
    return out;
}

// The candidate list is rebuilt only when the front enters another cell, so most of the cost is
// paid at cell borders. ProposeTarget may therefore rely on the list matching _currentCell.
void PlayerComponentBigVehicles::RefreshWaypoints(eng::Vec3 front) {
    UrbanSystem::Internal::CellIndex cell = _gridData->GetCell(front);
    if (cell == _currentCell) return;
    _currentCell = cell;
    _cellNeighbors = _gridData->GetCellNeighbors(cell.x, cell.y, 1, false);
    _allWaypoints.clear();
    for (auto c : _cellNeighbors)
        for (int w : _gridData->GetAllTrafficWaypointsInCell(c))
            if (const TrafficWaypoint* p = _trafficWaypointsData->Get(w)) _allWaypoints.push_back(p);
}

// Finds the nearest waypoint whose lane runs within 90 degrees of the heading, then returns that
// one's first neighbour, so the target lies further along the lane. An oncoming lane at 3 m with
// an angle of 170 loses to a lane at 5 m with an angle of 10. Waypoints that lead nowhere are
// passed over; nullptr means no lane fits.
const TrafficWaypoint* PlayerComponentBigVehicles::ProposeTarget(eng::Vec3 front, eng::Vec3 forward) const {
    const TrafficWaypoint* best = nullptr;
    float bestDistance = INFINITY;
    for (const TrafficWaypoint* w : _allWaypoints) {
        if (w->_neighbors.empty()) continue;
        const TrafficWaypoint* next = _trafficWaypointsData->Get(w->_neighbors.front());
        if (!next) continue;
        float d = eng::SqrLength(w->_position - front);
        if (d < bestDistance && AngleTo(forward, next->_position - w->_position) < 90) {
            bestDistance = d;
            best = w;
        }
    }
    return best ? _trafficWaypointsData->Get(best->_neighbors.front()) : nullptr;
}

// Compares only with the newest held waypoint. A direct successor is accepted at once; anything
// else must lie straighter ahead or nearer. With the last at 20 degrees and 8 m, a proposal at 35
// degrees and 6 m passes on distance, 36 against 64 squared.
bool PlayerComponentBigVehicles::ShouldChange(const TrafficWaypoint& proposal, eng::Vec3 front,
                                              eng::Vec3 forward) const {
    if (_currentTarget.empty()) return true;
    const TrafficWaypoint& last = *_currentTarget.back();
    if (&proposal == &last) return false;
    for (int n : last._neighbors)
        if (n == proposal._listIndex) return true;
    if (AngleTo(forward, proposal._position - front) < AngleTo(forward, last._position - front)) return true;
    return eng::SqrLength(proposal._position - front) < eng::SqrLength(last._position - front);
}

// Releases from the oldest end while the waypoint lies behind the vehicle's back, and stops at the
// first that does not. Driving along +z with the back at 0, held waypoints at -4, 3 and 9 become 3
// and 9, then the proposal is appended. The whole list is sent, since the manager replaces what it
// had.
void PlayerComponentBigVehicles::Change(const TrafficWaypoint& proposal, eng::Vec3 forward) {
    eng::Vec3 back = _backPosition->position();
    while (!_currentTarget.empty() && eng::Dot(_currentTarget.front()->_position - back, forward) < 0)
        _currentTarget.erase(_currentTarget.begin());
    _currentTarget.push_back(&proposal);
    _playerWaypointsManager->UpdatePlayerWaypoint(object().InstanceId(), HeldWaypoints());
}

// Held waypoints are released only through Change, so while no new target is accepted the list
// stays as it was, even if the back has passed some of it.
void PlayerComponentBigVehicles::OnUpdate() {
    if (!_initialized || !_frontPosition || !_backPosition || !API::IsInitialized()) return;
    eng::Vec3 front = _frontPosition->position();
    eng::Vec3 forward = _frontPosition->forward();
    _playerPosition = front;
    RefreshWaypoints(front);
    _proposedTarget = ProposeTarget(front, forward);
    _targetChanged = false;
    if (!_proposedTarget || !ShouldChange(*_proposedTarget, front, forward)) return;
    _targetChanged = true;
    Change(*_proposedTarget, forward);
}

}  // namespace Trov::TrafficSystem
