#pragma once
// Where a bike rider's rig is: its constraints and the targets they follow. It only names them.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Tulmen_Pro {

class RiderRig;

class BikerRigReferences : public eng::Component {
public:
    // The rig's constraints; here one solver holds them all.
    eng::Ref<RiderRig> hipRig, spineRootRig, spineTipRig, RightLegRig, LeftLegRig, RightHandRig, LeftHandRig, headRig;
    eng::Ref<eng::Transform> hipTarget, spineRootTarget, spineTipTarget, rightLegTarget, rightLegHint, leftLegTarget,
        leftLegHint, rightHandTarget, rightHandHint, leftHandTarget, leftHandHint, headLookAtTarget;

    void Describe(eng::Fields& f) override;
};

}  // namespace Tulmen_Pro
