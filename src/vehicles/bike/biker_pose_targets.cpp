/*
 * Declares a set of pose targets to the engine's Fields on behalf of the component that holds it,
 * as BikerAnimationTargets::Describe does.
 */
#include "vehicles/bike/biker_pose_targets.h"

#include "engine/data/fields.h"
#include "engine/scene/transform.h"

namespace Tulmen_Pro {

// A target added to the struct needs a line here as well; the copy to the rider needs none, as it
// assigns the whole struct.
void BikerPoseTargets::DescribePoseTargets(eng::Fields& f) {
    f("hipIdleTarget", hipIdleTarget);
    f("hipNormalSpeedTarget", hipNormalSpeedTarget);
    f("hipHighSpeedTarget", hipHighSpeedTarget);
    f("hipInAirTarget", hipInAirTarget);
    f("hipReverseTarget", hipReverseTarget);
    f("spineIdleTarget", spineIdleTarget);
    f("spineNormalSpeedTarget", spineNormalSpeedTarget);
    f("spineHighSpeedTarget", spineHighSpeedTarget);
    f("spineReverseTarget", spineReverseTarget);
    f("leftlegIdleTarget", leftlegIdleTarget);
    f("leftlegInMotionTarget", leftlegInMotionTarget);
    f("leftlegReverseTarget", leftlegReverseTarget);
    f("rightlegIdleTarget", rightlegIdleTarget);
    f("rightlegInMotionTarget", rightlegInMotionTarget);
    f("rightlegReverseTarget", rightlegReverseTarget);
    // The hands have one riding target each, with no variants for speed.
    f("leftHandTarget", leftHandTarget);
    f("rightHandTarget", rightHandTarget);
    f("leftHandReverseTarget", leftHandReverseTarget);
    f("rightHandReverseTarget", rightHandReverseTarget);
}

}  // namespace Tulmen_Pro
