#pragma once
// The bodies of a limp rider's bones, by name.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RigidBody;
}

namespace Tulmen_Pro {

class RagdollReference : public eng::Component {
public:
    eng::Ref<eng::RigidBody> hips, leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot, chest,
        leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand, head;

    void Describe(eng::Fields& f) override;
};

}  // namespace Tulmen_Pro
