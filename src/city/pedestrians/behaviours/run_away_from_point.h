#pragma once
// Running from a point: at every waypoint the walker takes the link that leads farthest from it.

#include <cstdint>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "engine/math/math.h"

namespace Trov::PedestrianSystem {

class RunAwayFromPoint : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "RunAwayFromPoint";
    RunAwayFromPoint() : PedestrianBehaviour(kName) {}
    ~RunAwayFromPoint() override { RunAwayFromPoint::OnDestroy(); }

    void SetParams(float runSpeed, eng::Vec3 point) {
        _runSpeed = runSpeed;
        _pointToRunFrom = point;
    }
    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;
    void OnDestroy() override;

private:
    void CustomWaypointRequested(int pedestrianIndex);

    float _runSpeed = 1;  ///< Of the animator's "Speed".
    eng::Vec3 _pointToRunFrom{0};
    uint64_t subscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
