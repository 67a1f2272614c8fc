#pragma once
// The poses a bike offers its rider: where the hips, spine, legs and hands go standing, riding, riding fast, in
// the air and walking the bike backwards. The bike keeps one set, and the rider's controller a copy of it.

#include "engine/scene/ref.h"

namespace eng {
class Fields;
class Transform;
}  // namespace eng

namespace Tulmen_Pro {

struct BikerPoseTargets {
    eng::Ref<eng::Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    eng::Ref<eng::Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    eng::Ref<eng::Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    eng::Ref<eng::Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    eng::Ref<eng::Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;

    /// Declares the nineteen targets, in the order above.
    void DescribePoseTargets(eng::Fields& f);
};

}  // namespace Tulmen_Pro
