#pragma once
// The keys of the states a non-player fighter's brain runs, the two ways it fights, and what every state
// component tells the brain about itself. Melee and shared states live here; ranged states come from the
// shooting side and take their keys from this same list.

#include <cstdint>

#include "core/util/state_machine.h"
#include "engine/data/enum_names.h"

namespace QM_CombatCore {

class CombatAIController;

enum class AIStates : int32_t {
    Idle = 0,
    CombatMovement = 1,
    Attack = 2,
    RetreatAfterAttack = 3,
    Dead = 4,
    GettingHit = 5,
    Chase = 6,
    Cover = 7,
    Shoot = 8,
    Regroup = 9,
    Flank = 10,
    AuthoredBehavior = 11,
};
constexpr auto EnumNames(AIStates) {
    return eng::NameList("Idle", "CombatMovement", "Attack", "RetreatAfterAttack", "Dead", "GettingHit", "Chase",
                         "Cover", "Shoot", "Regroup", "Flank", "AuthoredBehavior");
}

enum class AICombatType : int32_t { Melee = 0, Ranged = 1 };
constexpr auto EnumNames(AICombatType) {
    return eng::NameList("Melee", "Ranged");
}

/// Every state of the brain is a component on the fighter's own object.
using AIState = QM_Core::State<CombatAIController*>;

/// What a state component is keyed by in its brain's table.
class IAIState {
public:
    virtual ~IAIState() = default;
    virtual AIStates StateKey() const = 0;
};

}  // namespace QM_CombatCore
