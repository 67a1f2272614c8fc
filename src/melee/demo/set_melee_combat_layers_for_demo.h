#pragma once
// Sorts a demonstration's fighters into sides before the first frame: the player and his allies against the
// enemies, and the enemies against both.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_CombatSystem {

class SetMeleeCombatLayersForDemo : public eng::Component {
public:
    eng::Ref<QM_CombatCore::FighterCore> player;
    std::vector<eng::Ref<QM_CombatCore::FighterCore>> enemies;
    std::vector<eng::Ref<QM_CombatCore::FighterCore>> playerAllies;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace QM_CombatSystem
