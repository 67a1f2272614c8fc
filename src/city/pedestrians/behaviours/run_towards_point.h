#pragma once
// Running to a point along a searched path; once the path runs out, standing still takes over.

#include <cstdint>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "engine/math/math.h"

namespace Trov::PedestrianSystem {

class RunTowardsPoint : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "RunTowardsPoint";
    RunTowardsPoint() : PedestrianBehaviour(kName) {}
    ~RunTowardsPoint() override { RunTowardsPoint::OnDestroy(); }

    void SetParams(float runSpeed, eng::Vec3 destination);
    void Execute(float turnAngle, float moveSpeed) override;
    void OnDestroy() override;

private:
    void DestinationReachedHandler(int pedestrianIndex);

    float _runSpeed = 1;  ///< Of the animator's "Speed".
    uint64_t subscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
