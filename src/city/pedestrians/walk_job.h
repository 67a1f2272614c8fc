#pragma once
// The walk step of every walker, over flat arrays indexed by pool index: has it reached its target, how far does
// it turn this step, and is it far enough from every camera to be taken back. Each index writes only its own
// entries, so indices can be stepped on any thread in any order.

#include <span>

#include "engine/math/math.h"

namespace Trov::PedestrianSystem::Internal {

struct WalkJob {
    std::span<const eng::Vec3> TargetWaypointPosition;
    std::span<const eng::Vec3> AllBotsPosition;
    std::span<const eng::Vec3> ForwardDirection;
    std::span<const eng::Vec3> CameraPositions;
    eng::Vec3 WorldUp{0, 1, 0};
    float FixedDeltaTime = 0;    ///< s; the step does not need it.
    float DistanceToRemove = 0;  ///< m², the removal distance squared.
    std::span<float> CurrentAngle;
    std::span<bool> NeedsWaypoint;  ///< Only ever set here.
    std::span<bool> ReadyToRemove;

    void Execute(int index) const;
};

}  // namespace Trov::PedestrianSystem::Internal
