/*
 * Arms an enemy by two weighted draws, a group and then a weapon inside it, and passes the result
 * to the equipper, the brain and the weapon changer on the same object. OnStart subscribes to two
 * separate death events and starts the delayed Loadout. The fighter's event leads to HandleDeath,
 * which deals with the kill, the cash and the removal; the damagable's event leads to HandleDead,
 * which only plays the sound.
 */
#include "city/npcs/enemy_npc.h"

#include "city/npcs/distance_base_weapon_changer.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "common/ports/cash_drops.h"
#include "common/ports/mission_flags.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "core/ui/hp_bar.h"
#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnemyNPC> registration("EnemyNPC");

using QM_CombatCore::AICombatType;
using QM_ThirdPerson::EquippableItem;

int DrawGroup(const std::vector<EnemyWeaponGroup>& groups, eng::Random& random) {
    std::vector<float> weights;
    for (const auto& g : groups)
        weights.push_back(g.typeChance);
    return DrawByWeight(weights, random);
}

// Null comes back for an empty weapon list and also for a drawn entry whose item is unset, so
// callers must test the result.
EquippableItem* DrawWeapon(const EnemyWeaponGroup& group, eng::Random& random) {
    std::vector<float> weights;
    for (const auto& w : group.weapons)
        weights.push_back(w.chance);
    const int index = DrawByWeight(weights, random);
    return index < 0 ? nullptr : group.weapons[size_t(index)].item;
}
}  // namespace

void EnemyNPC::Describe(eng::Fields& f) {
    f("weaponGroups", weaponGroups);
    f("DeathSound", DeathSound);
}

void EnemyNPC::OnStart() {
    if (auto* fighter = Get<QM_CombatCore::FighterCore>()) {
        // The reference is kept so that OnDestroy unsubscribes from the very component subscribed
        // to here; if there is none, it stays empty and is skipped.
        fighter_.Reset(fighter);
        fighter->OnDeath.Add(this, &EnemyNPC::HandleDeath);
    }
    if (auto* bar = GetInChildren<QM_ThirdPerson::HPBar>(true); bar && bar->canvas)
        bar->canvas->object().SetActive(false);
    if (auto* damagable = Get<QM_Core::Damagable>()) {
        damagable_.Reset(damagable);
        damagable->OnDead.Add(this, &EnemyNPC::HandleDead);
    }
    StartRoutine(Loadout());
}

void EnemyNPC::OnDestroy() {
    if (auto* fighter = fighter_.Get()) fighter->OnDeath.Remove(this, &EnemyNPC::HandleDeath);
    if (auto* damagable = damagable_.Get()) damagable->OnDead.Remove(this, &EnemyNPC::HandleDead);
}

eng::Routine EnemyNPC::Loadout() {
    co_await eng::Seconds(kLoadoutDelay);
    auto* flags = Port<IMissionFlags>::Get();
    // Asked after the wait, so the state at the end of the delay decides. Without a registered
    // port the loadout is drawn.
    if (flags && flags->IsInArena()) co_return;
    EquipLoadout();
}

// Weapon chances compare only within their group. With two groups weighted 50 and 150, the second
// comes up three times in four, however many weapons either holds. A failed draw returns before
// anything is equipped, leaving the enemy with what it already carries.
void EnemyNPC::EquipLoadout() {
    eng::Random& random = world().random();
    const int groupIndex = DrawGroup(weaponGroups, random);
    if (groupIndex < 0) {
        GameDebugZorv::LogWarning("[EnemyNPC] " + name() + ": No weapon group selected (check chances).");
        return;
    }
    const EnemyWeaponGroup& group = weaponGroups[size_t(groupIndex)];
    selectedWeaponType_ = group.weaponType;
    EquippableItem* weapon = DrawWeapon(group, random);
    if (!weapon) {
        GameDebugZorv::LogWarning("[EnemyNPC] {}: No weapon selected inside group '{}'.", name(),
                                  eng::NameOf(group.weaponType));
        return;
    }
    GameDebugZorv::Log("[EnemyNPC] {}: Equipping [{}] → {}", name(), eng::NameOf(selectedWeaponType_), weapon->Name());
    if (auto* equipper = Get<QM_ThirdPerson::ItemEquipper>()) equipper->EquipItem(weapon, true);
    if (auto* ai = Get<QM_CombatCore::CombatAIController>()) ai->SetAICombatType(selectedWeaponType_);
    // Told last, because this call lets the changer start acting and the weapon should be in the
    // hands by then. Only a gunman needs a fallback, since the changer ignores other spawn types.
    if (auto* changer = Get<DistanceBaseWeaponChanger>()) {
        EquippableItem* fallback = selectedWeaponType_ == AICombatType::Ranged ? DrawMeleeFallback() : nullptr;
        changer->OnWeaponTypeSelected(selectedWeaponType_, weapon, fallback);
    }
}

// The first melee group in the list supplies the fallback, whatever its typeChance; later melee
// groups are not considered, even if the first yields no weapon.
EquippableItem* EnemyNPC::DrawMeleeFallback() {
    for (const auto& group : weaponGroups)
        if (group.weaponType == AICombatType::Melee) return DrawWeapon(group, world().random());
    return nullptr;
}

void EnemyNPC::HandleDeath(QM_CombatCore::FighterCore*) {
    // Raised before the removal is scheduled, so listeners receive an enemy that still exists.
    OnEnemyKilled.Raise(this);
    if (auto* drops = Port<ICashDrops>::Get()) drops->SpawnCashAt(transform(), 0, 0);
    world().Destroy(object(), kBodyLifetime);
}

void EnemyNPC::HandleDead() {
    auto* sounds = SoundManagerZorv::Instance();
    if (DeathSound && sounds) sounds->PlaySound(DeathSound, transform().position(), true);
}

}  // namespace OpenWorldZorv
