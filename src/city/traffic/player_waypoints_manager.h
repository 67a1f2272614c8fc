#pragma once
// The lane waypoints that road users outside the traffic (the player's long vehicles) hold: traffic treats them as
// taken. One set serves every holder, so a waypoint two holders share is released when either moves on.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "city/destroyable_manager.h"

namespace Trov::TrafficSystem::Internal {

class PlayerWaypointsManager : public UrbanSystem::Internal::IDestroyable {
public:
    PlayerWaypointsManager();
    ~PlayerWaypointsManager() override;

    void RegisterPlayer(uint64_t id, int waypointIndex);
    void UpdatePlayerWaypoint(uint64_t id, int waypointIndex);
    void UpdatePlayerWaypoint(uint64_t id, const std::vector<int>& waypointIndexes);
    bool IsThisWaypointIndexATarget(int waypointIndex) const;
    std::vector<int> GetPlayerTarget(uint64_t id) const;
    void OnDestroy() override;

private:
    std::map<uint64_t, std::vector<int>> _playerTarget;
    std::set<int> _targetWaypoints;
    bool _registered = false;
};

}  // namespace Trov::TrafficSystem::Internal
