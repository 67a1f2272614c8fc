#pragma once
// The scene's one registry of AI brains: the player's fighter, and the melee and ranged AIs that the directors
// choose among. It finds the player on the hero it sits on, above or below.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatCore {

class CombatAIController;
class FighterCore;

class CombatAIManager : public eng::Component {
public:
    static inline eng::Ref<CombatAIManager> i;

    eng::Ref<FighterCore> player;
    std::vector<eng::Ref<CombatAIController>> MeleeAIList;
    std::vector<eng::Ref<CombatAIController>> RangedAIList;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    FighterCore* Player() const { return player.Get(); }
    void RegisterCombatAI(CombatAIController* ai);
    /// Takes the AI out of both lists, whatever its type is now.
    void RemoveCombatAI(CombatAIController* ai);
    /// Moves a registered AI to the list of its new type.
    void OnCombatTypeChanged(CombatAIController* ai);

private:
    std::vector<eng::Ref<CombatAIController>>& ListFor(AICombatType type);
    static bool Contains(const std::vector<eng::Ref<CombatAIController>>& list, const CombatAIController* ai);
    static void Erase(std::vector<eng::Ref<CombatAIController>>& list, const CombatAIController* ai);
};

}  // namespace QM_CombatCore
