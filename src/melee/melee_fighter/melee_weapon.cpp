/*
 * Registers the melee weapon as a content asset, lists the fields it exchanges with content, and
 * prepares its three attack lists. OnLoaded flags the entries as saved, while InIt is a separate
 * call that links each slot to its entry. Those links are raw addresses of vector elements, so
 * InIt has to run once the lists have their final size.
 */
#include "melee/melee_fighter/melee_weapon.h"

#include "engine/animation/clip.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "melee/melee_fighter/attack_data.h"

namespace QM_CombatSystem {
namespace {
eng::AssetRegistration<MeleeWeapon> registration("MeleeWeapon");

// Copying the entries or growing the vector afterwards leaves Container pointing at the old
// storage until this runs again.
void SetBackReferences(std::vector<AttackContainer>& entries) {
    for (AttackContainer& entry : entries)
        for (AttackSlot* slot : entry.SlotsInPlace())
            slot->Container = &entry;
}

/// Content is written by hand, so an entry's missing fields already hold the record's defaults; what is stored
/// counts as saved from here on.
void MarkSaved(std::vector<AttackContainer>& entries) {
    for (AttackContainer& entry : entries)
        entry.serialized = true;
}
}  // namespace

void MeleeWeapon::Describe(eng::Fields& f) {
    CombatWeapon::Describe(f);
    f("attacks", attacks);
    f("heavyAttacks", heavyAttacks);
    f("specialAttacks", specialAttacks);
    f("canCounter", canCounter);
    f("playActionIfCounterMisused", playActionIfCounterMisused);
    f("counterMisusedAction", counterMisusedAction);
    f("minAttackDistance", minAttackDistance, {.unit = "m", .min = 0});
    f("useRootmotion", useRootmotion);
}

void MeleeWeapon::OnLoaded() {
    CombatWeapon::OnLoaded();
    MarkSaved(attacks);
    MarkSaved(heavyAttacks);
    MarkSaved(specialAttacks);
}

void MeleeWeapon::InIt() {
    SetBackReferences(attacks);
    SetBackReferences(heavyAttacks);
    SetBackReferences(specialAttacks);
}

void MeleeWeapon::SetCategory(eng::ContentLibrary& content) {
    category = LoadCategory(content, kCategoryPath);
}

}  // namespace QM_CombatSystem
