#pragma once
// A debugging aid: holds the brain on the same object, for tools that draw the distance to its target; it does nothing
// in play.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {
class CombatAIController;
}

namespace QM_CombatSystem {

class TargetDistanceVisualizer : public eng::Component {
public:
    eng::Ref<QM_CombatCore::CombatAIController> combatAI;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
};

}  // namespace QM_CombatSystem
