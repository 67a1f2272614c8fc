#pragma once
// A trigger on a child of a fighter that lists the fighters of its target layers that come within it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {

class FighterCore;

class VisionSensor : public eng::Component {
public:
    eng::Ref<FighterCore> fighter;  ///< The fighter on a parent when not set.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace QM_CombatCore
