#pragma once
// The aircraft's follow camera: it glides onto its target's position and turns to its target's heading, keeping
// level whatever the craft's pitch and roll. The lens on a child may look down at the craft from there.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Skarn {

class HelicopterCameraController : public eng::Component {
public:
    eng::Ref<eng::Transform> Target;
    float PositionFolowForce = 5;  ///< 1/s: share of the way to the target covered a second.
    float RotationFolowForce = 5;  ///< 1/s: share of the turn to the target's heading covered a second.

    void Describe(eng::Fields& f) override;
    void OnFixedStep() override;
};

}  // namespace Skarn
