/*
 * Declares a rider's rig constraints and their targets as fields; nothing here solves or moves
 * them.
 */
#include "vehicles/bike/biker_rig_references.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/bike/rider_rig.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<BikerRigReferences> registration("BikerRigReferences");
}

// The eight rig fields are all of type RiderRig, so they may point at the same solver.
void BikerRigReferences::Describe(eng::Fields& f) {
    f("hipRig", hipRig);
    f("spineRootRig", spineRootRig);
    f("spineTipRig", spineTipRig);
    f("RightLegRig", RightLegRig);
    f("LeftLegRig", LeftLegRig);
    f("RightHandRig", RightHandRig);
    f("LeftHandRig", LeftHandRig);
    f("headRig", headRig);
    // These twelve targets and hints bear the same names as RiderRig's own, but are separate refs:
    // setting one here leaves the solver's unchanged.
    f("hipTarget", hipTarget);
    f("spineRootTarget", spineRootTarget);
    f("spineTipTarget", spineTipTarget);
    f("rightLegTarget", rightLegTarget);
    f("rightLegHint", rightLegHint);
    f("leftLegTarget", leftLegTarget);
    f("leftLegHint", leftLegHint);
    f("rightHandTarget", rightHandTarget);
    f("rightHandHint", rightHandHint);
    f("leftHandTarget", leftHandTarget);
    f("leftHandHint", leftHandHint);
    f("headLookAtTarget", headLookAtTarget);
}

}  // namespace Tulmen_Pro
