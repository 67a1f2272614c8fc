#pragma once
// The ground trigger under one foot: each touch of a floor is a step, reported to the step effects above it.
// The floor's description is kept while the foot goes on touching the same collider.

#include <optional>

#include "core/animation/floor_step_data.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace QM_ThirdPerson {

class FootStepEffects;

class FootTrigger : public eng::Component {
public:
    eng::Ref<eng::Collider> currCollider;  ///< The floor touched last.
    std::optional<FloorStepData> currFloorData;
    eng::Ref<FootStepEffects> footStepEffects;

    void OnCreate() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace QM_ThirdPerson
