/*
 * Sorts the scene's brains into a melee and a ranged list and publishes itself through a static
 * reference. Creation finds the player's fighter and empties the lookup; registering a brain then
 * enters it in the lookup and in the list of its current type. A type change moves it between the
 * lists, and removal clears it from the lookup and both lists.
 */
#include "melee/ai/combat_ai_manager.h"

#include <algorithm>

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_lookup.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<CombatAIManager> registration("CombatAIManager");
}

void CombatAIManager::Describe(eng::Fields& f) {
    f("player", player);
    f("MeleeAIList", MeleeAIList);
    f("RangedAIList", RangedAIList);
}

void CombatAIManager::OnCreate() {
    i.Reset(this);
    QM_Core::PlayerController* hub = GetInChildren<QM_Core::PlayerController>(true);
    if (!hub) hub = GetInParent<QM_Core::PlayerController>(true);
    player.Reset(hub ? hub->Get<FighterCore>() : nullptr);
    if (!player) eng::log::Warning("[CombatAIManager] No player fighter on, below or above {}", name());
    CombatAILookup::Init();
}

void CombatAIManager::OnDestroy() {
    // A manager destroyed after another has taken over the reference leaves that one published.
    if (i.Get() == this) i.Reset();
    // Emptying the lookup costs later callers only a new component search, since Get fills it
    // again.
    CombatAILookup::Init();
}

std::vector<eng::Ref<CombatAIController>>& CombatAIManager::ListFor(AICombatType type) {
    return type == AICombatType::Ranged ? RangedAIList : MeleeAIList;
}

bool CombatAIManager::Contains(const std::vector<eng::Ref<CombatAIController>>& list, const CombatAIController* ai) {
    return std::any_of(list.begin(), list.end(), [ai](const eng::Ref<CombatAIController>& r) { return r.Get() == ai; });
}

void CombatAIManager::Erase(std::vector<eng::Ref<CombatAIController>>& list, const CombatAIController* ai) {
    // Destroyed brains go too.
    std::erase_if(list, [ai](const eng::Ref<CombatAIController>& r) { return !r || r.Get() == ai; });
}

void CombatAIManager::RegisterCombatAI(CombatAIController* ai) {
    if (!ai) return;
    CombatAILookup::Register(ai, ai->Fighter.Get());
    ListFor(ai->GetAICombatType()).emplace_back(ai);
}

void CombatAIManager::RemoveCombatAI(CombatAIController* ai) {
    if (!ai) return;
    CombatAILookup::Remove(ai->Fighter.Get());
    Erase(MeleeAIList, ai);
    Erase(RangedAIList, ai);
}

void CombatAIManager::OnCombatTypeChanged(CombatAIController* ai) {
    // A brain in neither list is ignored: a type set before registration needs no move, because
    // RegisterCombatAI reads the type itself.
    if (!ai || !(Contains(MeleeAIList, ai) || Contains(RangedAIList, ai))) return;
    Erase(MeleeAIList, ai);
    Erase(RangedAIList, ai);
    ListFor(ai->GetAICombatType()).emplace_back(ai);
}

}  // namespace QM_CombatCore
