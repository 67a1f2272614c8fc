#pragma once
// A long vehicle the player drives (a bus): besides answering as a road user, it holds the lane waypoints just
// ahead of its front and along its length, so that traffic does not pull into the space it fills.

#include <vector>

#include "city/grid_data.h"
#include "city/traffic/i_traffic_participant.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RigidBody;
}

namespace Trov::TrafficSystem {

struct TrafficWaypoint;
namespace Internal {
class PlayerWaypointsManager;
class TrafficWaypointsData;
}  // namespace Internal

class PlayerComponentBigVehicles : public eng::Component, public ITrafficParticipant {
public:
    eng::Ref<eng::Transform> _frontPosition;
    eng::Ref<eng::Transform> _backPosition;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnUpdate() override;

    bool AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) override;
    float GetCurrentSpeedMS() override;
    eng::Vec3 GetHeading() override;

    /// The waypoints it holds, oldest first.
    std::vector<int> HeldWaypoints() const;
    bool initialized() const { return _initialized; }

private:
    eng::Routine WaitForTraffic();
    void RefreshWaypoints(eng::Vec3 front);
    const TrafficWaypoint* ProposeTarget(eng::Vec3 front, eng::Vec3 forward) const;
    bool ShouldChange(const TrafficWaypoint& proposal, eng::Vec3 front, eng::Vec3 forward) const;
    void Change(const TrafficWaypoint& proposal, eng::Vec3 forward);

    eng::Ref<eng::RigidBody> _rb;
    bool _initialized = false;
    UrbanSystem::Internal::GridData* _gridData = nullptr;
    Internal::TrafficWaypointsData* _trafficWaypointsData = nullptr;
    Internal::PlayerWaypointsManager* _playerWaypointsManager = nullptr;
    UrbanSystem::Internal::CellIndex _currentCell{-1, -1};
    std::vector<UrbanSystem::Internal::CellIndex> _cellNeighbors;
    std::vector<const TrafficWaypoint*> _allWaypoints;
    const TrafficWaypoint* _proposedTarget = nullptr;
    std::vector<const TrafficWaypoint*> _currentTarget;
    eng::Vec3 _playerPosition{0};
    bool _targetChanged = false;
};

}  // namespace Trov::TrafficSystem
