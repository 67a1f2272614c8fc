/*
 * Declares the bodies of a limp rider's bones as fields, holding references only and driving none
 * of them.
 */
#include "vehicles/bike/ragdoll_reference.h"

#include "engine/data/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<RagdollReference> registration("RagdollReference");
}

// Fifteen bodies: hips, chest and head, and three for each limb. Each string matches its member's
// name, so keep the pairs together when adding one.
void RagdollReference::Describe(eng::Fields& f) {
    f("hips", hips);
    f("leftUpperLeg", leftUpperLeg);
    f("leftLowerLeg", leftLowerLeg);
    f("leftFoot", leftFoot);
    f("rightUpperLeg", rightUpperLeg);
    f("rightLowerLeg", rightLowerLeg);
    f("rightFoot", rightFoot);
    f("chest", chest);
    f("leftUpperArm", leftUpperArm);
    f("leftLowerArm", leftLowerArm);
    f("leftHand", leftHand);
    f("rightUpperArm", rightUpperArm);
    f("rightLowerArm", rightLowerArm);
    f("rightHand", rightHand);
    f("head", head);
}

}  // namespace Tulmen_Pro
