#pragma once
// A named budget that AIs sharing a tag spend from (a cost for an AI's own tag). The shared list starts empty and
// nothing fills it, so for now the budgets only exist for the states that ask about them.

#include <string>

namespace QM_CombatCore {

struct CombatAITag {
    std::string Tag;
    float maxCost = 2;      ///< The budget in the shared list; the cost as an AI's own tag.
    float currentCost = 0;  ///< Budget in use.
};

}  // namespace QM_CombatCore
