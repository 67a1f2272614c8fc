#pragma once
// Which brain drives a fighter, remembered for every fighter asked about so that the player's target choice
// searches components once per fighter.

#include <cstdint>
#include <map>

#include "engine/scene/ref.h"

namespace QM_CombatCore {

class CombatAIController;
class FighterCore;

class CombatAILookup {
public:
    /// Forgets every pair; the scene's AI registry calls it when it is made.
    static void Init();
    /// The fighter is the AI's own when not given; the first registration of a fighter wins.
    static void Register(CombatAIController* ai, FighterCore* fighter = nullptr);
    /// The brain of `fighter`, looked up on the fighter's object (and remembered) when not known yet.
    static CombatAIController* Get(FighterCore* fighter);
    static void Remove(FighterCore* fighter);

private:
    /// By the fighter's instance id, which no later fighter takes over.
    static inline std::map<uint64_t, eng::Ref<CombatAIController>> combatAILookup;
};

}  // namespace QM_CombatCore
