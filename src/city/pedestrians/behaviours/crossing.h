#pragma once
// Walking over a crossing, hurrying when the far side closes meanwhile, until a kerb of the same crossing has been
// passed.

#include <cstdint>
#include <optional>
#include <vector>

#include "city/intersection.h"
#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/math/math.h"

namespace Trov::PedestrianSystem {

class Crossing : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "Crossing";
    static constexpr float kHurry = 0.3f;  ///< Added to the walk speed while hurrying.

    Crossing() : PedestrianBehaviour(kName) {}
    ~Crossing() override { Crossing::OnDestroy(); }

    void SetIntersection(UrbanSystem::Internal::IIntersection* intersection, int waypointIndex) {
        _intersection = intersection;
        _currentWaypoint = waypointIndex;
    }
    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;
    void OnDestroy() override;

    void WaypointChanged(int pedestrianIndex, eng::Vec3 position);
    void StopStateChanged(int waypointIndex, bool stop);
    bool hurrying() const { return _run; }

private:
    std::optional<std::vector<int>> _waypointList;
    UrbanSystem::Internal::IIntersection* _intersection = nullptr;
    int _currentWaypoint = Internal::PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;  ///< The kerb it set off from.
    bool _run = false;
    uint64_t stopSubscription_ = 0;
    uint64_t destinationSubscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
