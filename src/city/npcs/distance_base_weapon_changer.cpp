/*
 * Switches a fighter between the gun it was given and a melee fallback by comparing the brain's
 * distance to the target with two thresholds. Nothing happens until OnWeaponTypeSelected has
 * delivered the drawn type and the items. From then on OnUpdate filters out frames without a
 * living pair of fighters and paces the looks, Check decides, and EnterMelee or ResumeRanged
 * changes brain and hands together. isInForcedMelee records which side of the switch the fighter
 * is on.
 */
#include "city/npcs/distance_base_weapon_changer.h"

#include "common/game_debug_zorv.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<DistanceBaseWeaponChanger> registration("DistanceBaseWeaponChanger");

using QM_CombatCore::AICombatType;
using QM_CombatCore::AIStates;
}  // namespace

void DistanceBaseWeaponChanger::Describe(eng::Fields& f) {
    f("meleeEnterDistance", meleeEnterDistance, {.unit = "m", .min = 0});
    f("rangedResumeDistance", rangedResumeDistance, {.unit = "m", .min = 0});
    f("checkInterval", checkInterval, {.unit = "s", .min = 0});
}

void DistanceBaseWeaponChanger::OnCreate() {
    combatAI.Reset(Get<QM_CombatCore::CombatAIController>());
    equipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
}

void DistanceBaseWeaponChanger::OnWeaponTypeSelected(AICombatType type, QM_ThirdPerson::EquippableItem* equippedWeapon,
                                                     QM_ThirdPerson::EquippableItem* fallbackMelee) {
    spawnedWeaponType = type;
    rangedWeapon = equippedWeapon;
    meleeWeapon = fallbackMelee;
    isInitialized = true;
    if (auto* ai = combatAI.Get()) ai->SetAICombatType(type);
    GameDebugZorv::Log("[DistanceBaseWeaponChanger] {}: spawned as {} | melee fallback: {}", name(), eng::NameOf(type),
                       meleeWeapon ? meleeWeapon->Name() : std::string("none"));
}

void DistanceBaseWeaponChanger::OnUpdate() {
    // The type drawn at spawn is tested, not the brain's present one: EnterMelee sets the brain to
    // Melee, and a test of that would close the way back to the gun.
    if (!isInitialized || spawnedWeaponType != AICombatType::Ranged || !equipper) return;
    QM_CombatCore::CombatAIController* ai = combatAI.Get();
    QM_CombatCore::FighterCore* fighter = ai ? ai->Fighter.Get() : nullptr;
    QM_CombatCore::FighterCore* target = fighter ? fighter->Target() : nullptr;
    if (!target || target->IsDead || fighter->IsDead) return;
    // The brain's distance reads 0 until its first measurement: a gunman given a target at spawn would otherwise
    // draw his melee weapon at any range.
    if (!ai->HasMeasuredDistance()) return;
    // Time gathers only on frames that pass the tests above. With an interval of 0.15 s and frames
    // of 0.04 s, the fourth frame reaches 0.16 and looks; the surplus is dropped.
    timer += world().time().deltaTime;
    if (timer < checkInterval) return;
    timer = 0;
    Check();
}

// Both limits are inclusive. With 3 m and 5 m, a gunman switches at 3, keeps whatever he holds at
// 4, and gets the gun back at 5; the resume distance must stay the larger for that gap to exist.
// combatAI is used untested here, so the caller has to check it first, as OnUpdate does.
void DistanceBaseWeaponChanger::Check() {
    const float d = combatAI->DistanceToTarget;
    if (!isInForcedMelee && d <= meleeEnterDistance)
        EnterMelee(d);
    else if (isInForcedMelee && d >= rangedResumeDistance)
        ResumeRanged(d);
}

void DistanceBaseWeaponChanger::EnterMelee(float distance) {
    if (!meleeWeapon) {
        GameDebugZorv::LogWarning("[DistanceBaseWeaponChanger] " + name() + ": no melee fallback weapon assigned!");
        return;
    }
    // Set only after the weapon is known to exist, so a gunman without a fallback stays on the
    // ranged side and keeps shooting.
    isInForcedMelee = true;
    combatAI->SetAICombatType(AICombatType::Melee);
    equipper->EquipItem(meleeWeapon, true);
    combatAI->ChangeState(AIStates::CombatMovement);
    GameDebugZorv::Log("[DistanceBaseWeaponChanger] {}: close ({:.1f}m) → equip melee [{}]", name(), distance,
                       meleeWeapon->Name());
}

void DistanceBaseWeaponChanger::ResumeRanged(float distance) {
    if (!rangedWeapon) {
        GameDebugZorv::LogWarning("[DistanceBaseWeaponChanger] " + name() + ": no ranged weapon to re-equip!");
        return;
    }
    isInForcedMelee = false;
    combatAI->SetAICombatType(AICombatType::Ranged);
    equipper->EquipItem(rangedWeapon, true);
    combatAI->ChangeState(AIStates::Shoot);
    GameDebugZorv::Log("[DistanceBaseWeaponChanger] {}: far ({:.1f}m) → equip ranged [{}]", name(), distance,
                       rangedWeapon->Name());
}

}  // namespace OpenWorldZorv
