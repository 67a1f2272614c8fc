#pragma once
// A volume in a level that wakes a list of enemies and switches them to a state when the player walks in or out,
// or as soon as the level starts; it goes away once it has done so.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatCore {

class CombatAIController;
class FighterCore;

enum class TriggerType : int32_t { OnPlayerEnter = 0, OnPlayerExit = 1, OnStart = 2 };
constexpr auto EnumNames(TriggerType) {
    return eng::NameList("OnPlayerEnter", "OnPlayerExit", "OnStart");
}

class TriggerAIState : public eng::Component {
public:
    TriggerType triggerType = TriggerType::OnPlayerEnter;
    std::vector<eng::Ref<CombatAIController>> enemies;
    AIStates stateToTrigger = AIStates::AuthoredBehavior;
    bool setTarget = true;
    eng::Ref<FighterCore> target;  ///< The target given at the start.
    /// When not empty, only AIs in one of these states are switched.
    std::vector<AIStates> requiredStatesForTriggering;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    eng::Routine TriggerState(eng::Ref<FighterCore> target);

private:
    void TriggerBy(eng::Collider& other);
    bool InRequiredState(const CombatAIController& ai) const;
};

}  // namespace QM_CombatCore
