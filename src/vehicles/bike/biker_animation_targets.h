#pragma once
// The poses a bike offers its rider (BikerPoseTargets). Each bike carries its own, and hands them to whoever
// gets on.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/bike/biker_pose_targets.h"
#include "vehicles/switching/vehicle_parts.h"

namespace Tulmen_Pro {

class BikerAnimationController;

class BikerAnimationTargets : public eng::Component, public IBikePoseTargets, public BikerPoseTargets {
public:
    void Describe(eng::Fields& f) override;

    /// Copies the nineteen targets into the rider; with none, logs it and copies nothing.
    void AssignTargetsToController(BikerAnimationController* controller);
    void AssignTargetsToController(IBikeRider& rider) override;
};

}  // namespace Tulmen_Pro
