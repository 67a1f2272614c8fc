#include "vehicles/bike/biker_animation_targets.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/bike/biker_animation_controller.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<BikerAnimationTargets> registration("BikerAnimationTargets");
}

void BikerAnimationTargets::Describe(eng::Fields& f) {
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
    f("leftHandTarget", leftHandTarget);
    f("rightHandTarget", rightHandTarget);
    f("leftHandReverseTarget", leftHandReverseTarget);
    f("rightHandReverseTarget", rightHandReverseTarget);
}

void BikerAnimationTargets::AssignTargetsToController(IBikeRider& rider) {
    AssignTargetsToController(dynamic_cast<BikerAnimationController*>(&rider));
}

void BikerAnimationTargets::AssignTargetsToController(BikerAnimationController* c) {
    if (!c) {
        eng::log::Error("[BikerAnimationTargets] The rider has no BikerAnimationController");
        return;
    }
    c->hipIdleTarget = hipIdleTarget;
    c->hipNormalSpeedTarget = hipNormalSpeedTarget;
    c->hipHighSpeedTarget = hipHighSpeedTarget;
    c->hipInAirTarget = hipInAirTarget;
    c->hipReverseTarget = hipReverseTarget;
    c->spineIdleTarget = spineIdleTarget;
    c->spineNormalSpeedTarget = spineNormalSpeedTarget;
    c->spineHighSpeedTarget = spineHighSpeedTarget;
    c->spineReverseTarget = spineReverseTarget;
    c->leftlegIdleTarget = leftlegIdleTarget;
    c->leftlegInMotionTarget = leftlegInMotionTarget;
    c->leftlegReverseTarget = leftlegReverseTarget;
    c->rightlegIdleTarget = rightlegIdleTarget;
    c->rightlegInMotionTarget = rightlegInMotionTarget;
    c->rightlegReverseTarget = rightlegReverseTarget;
    c->leftHandTarget = leftHandTarget;
    c->rightHandTarget = rightHandTarget;
    c->leftHandReverseTarget = leftHandReverseTarget;
    c->rightHandReverseTarget = rightHandReverseTarget;
}

}  // namespace Tulmen_Pro
