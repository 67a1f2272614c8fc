#pragma once
// Readies the parkour demonstration scene before its first frame: every direct child of the listed objects becomes
// a climbable ledge, and the footsteps learn to sound on ledges too.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_ThirdPerson {
class FootStepEffects;
}

namespace JN_ParkourSystem {

class SetLayersForDemoscene : public eng::Component {
public:
    std::vector<eng::Ref<eng::Transform>> ledgeParent;
    eng::Ref<QM_ThirdPerson::FootStepEffects> footStepEffects;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace JN_ParkourSystem
