#pragma once
// A debugging aid: holds the brain on the same object, for tools that show its state; it does nothing in play.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {
class CombatAIController;
}

namespace QM_CombatSystem {

class EnemyStateDisplayer : public eng::Component {
public:
    eng::Ref<QM_CombatCore::CombatAIController> enemy;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace QM_CombatSystem
