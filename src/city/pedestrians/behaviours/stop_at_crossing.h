#pragma once
// Waiting at the kerb of a closed crossing, facing the way over, until the crossing opens for this kerb; then the
// walk across takes over.

#include <cstdint>

#include "city/intersection.h"
#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"

namespace Trov::PedestrianSystem {

class StopAtCrossing : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "StopAtCrossing";
    StopAtCrossing();
    ~StopAtCrossing() override { StopAtCrossing::OnDestroy(); }

    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;
    void OnDestroy() override;

    void PedestrianIsAtCrossing(int pedestrianIndex, UrbanSystem::Internal::IIntersection* intersection,
                                int waypointIndex);
    void StopStateChanged(int waypointIndex, bool stop);

private:
    /// The kerb is open: the walk over begins.
    void CrossNow(int waypointIndex);
    void LeaveStopStateChanged();

    UrbanSystem::Internal::IIntersection* _intersection = nullptr;
    int _waypoint = Internal::PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;  ///< The kerb waited at.
    eng::Vec3 _destinationWaypointPosition{0};
    uint64_t crossingSubscription_ = 0;
    uint64_t stopSubscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
