/*
 * Hands the bike's own pose targets to whichever rider is passed in, by copying the shared
 * BikerPoseTargets part into the rider's controller.
 */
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
    DescribePoseTargets(f);
}

void BikerAnimationTargets::AssignTargetsToController(IBikeRider& rider) {
    // A rider of another type casts to null, which the pointer overload logs and turns away.
    AssignTargetsToController(dynamic_cast<BikerAnimationController*>(&rider));
}

void BikerAnimationTargets::AssignTargetsToController(BikerAnimationController* c) {
    if (!c) {
        eng::log::Error("[BikerAnimationTargets] The rider has no BikerAnimationController");
        return;
    }
    // The cast narrows the assignment to the pose targets, so the rest of the controller stays as
    // it was.
    static_cast<BikerPoseTargets&>(*c) = *this;
}

}  // namespace Tulmen_Pro
