#pragma once
// The poses a bike offers its rider: where the hips, spine, legs and hands go standing, riding, riding fast, in
// the air and walking the bike backwards. Each bike carries its own, and hands them to whoever gets on.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_parts.h"

namespace Tulmen_Pro {

class BikerAnimationController;

class BikerAnimationTargets : public eng::Component, public IBikePoseTargets {
public:
    eng::Ref<eng::Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    eng::Ref<eng::Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    eng::Ref<eng::Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    eng::Ref<eng::Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    eng::Ref<eng::Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;

    void Describe(eng::Fields& f) override;

    /// Copies the nineteen targets into the rider; with none, logs it and copies nothing.
    void AssignTargetsToController(BikerAnimationController* controller);
    void AssignTargetsToController(IBikeRider& rider) override;
};

}  // namespace Tulmen_Pro
