/*
 * Stores for each registered id the waypoint indexes it holds, next to one merged set that answers
 * whether an index is taken with a single lookup. Both must change together, which the update
 * does.
 */
#include "city/traffic/player_waypoints_manager.h"

namespace Trov::TrafficSystem::Internal {

PlayerWaypointsManager::PlayerWaypointsManager() {
    UrbanSystem::Internal::DestroyableManager::Instance().Register(this);
    _registered = true;
}

PlayerWaypointsManager::~PlayerWaypointsManager() {
    if (_registered) UrbanSystem::Internal::DestroyableManager::Instance().Unregister(this);
}

// Clearing the flag keeps the destructor from unregistering again later.
void PlayerWaypointsManager::OnDestroy() {
    _registered = false;
    _playerTarget.clear();
    _targetWaypoints.clear();
}

// A known id keeps its current waypoints; registering again does not reset them.
void PlayerWaypointsManager::RegisterPlayer(uint64_t id, int waypointIndex) {
    if (_playerTarget.count(id)) return;
    _playerTarget[id] = {waypointIndex};
    _targetWaypoints.insert(waypointIndex);
}

void PlayerWaypointsManager::UpdatePlayerWaypoint(uint64_t id, int waypointIndex) {
    UpdatePlayerWaypoint(id, std::vector<int>{waypointIndex});
}

// Old indexes leave the set before the new ones enter, so one in both lists survives: {4, 5} to
// {5, 6} ends with 5 and 6.
void PlayerWaypointsManager::UpdatePlayerWaypoint(uint64_t id, const std::vector<int>& waypointIndexes) {
    auto found = _playerTarget.find(id);
    if (found == _playerTarget.end()) return;
    for (int old : found->second)
        _targetWaypoints.erase(old);
    found->second = waypointIndexes;
    for (int w : waypointIndexes)
        _targetWaypoints.insert(w);
}

bool PlayerWaypointsManager::IsThisWaypointIndexATarget(int waypointIndex) const {
    return _targetWaypoints.count(waypointIndex) > 0;
}

std::vector<int> PlayerWaypointsManager::GetPlayerTarget(uint64_t id) const {
    auto found = _playerTarget.find(id);
    return found == _playerTarget.end() ? std::vector<int>() : found->second;
}

}  // namespace Trov::TrafficSystem::Internal
