#pragma once
// The rider's rig, solved after the animator has posed him: the hips take their target's pose, the spine and the
// chest their targets' rotations, each leg and arm bends in two bones to put the foot or hand on its target with
// the knee or elbow toward its hint, and the head turns to look at its target.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
}

namespace Tulmen_Pro {

class RiderRig : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;  ///< Found on the same object when unset.
    eng::Ref<eng::Transform> hipTarget, spineRootTarget, spineTipTarget;
    eng::Ref<eng::Transform> rightLegTarget, rightLegHint, leftLegTarget, leftLegHint;
    eng::Ref<eng::Transform> rightHandTarget, rightHandHint, leftHandTarget, leftHandHint;
    eng::Ref<eng::Transform> headLookAtTarget;
    float maxHeadTurn = 60;  ///< Degrees the head turns from the chest's facing at most.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnLateUpdate() override;

    /// Bends upper and middle so that end reaches target, the middle joint toward hint; the end keeps its world
    /// rotation. A target out of reach straightens the limb toward it.
    static void SolveTwoBone(eng::Transform& upper, eng::Transform& middle, eng::Transform& end, eng::Vec3 target,
                             eng::Vec3 hint);
};

}  // namespace Tulmen_Pro
