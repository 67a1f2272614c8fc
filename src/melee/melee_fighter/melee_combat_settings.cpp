/*
 * Gives the scene's melee rules to callers that hold no settings object. OnCreate publishes the
 * component in the shared reference i, OnDestroy withdraws it, and the static Now methods read
 * through Current, which falls back to a default-built instance.
 */
#include "melee/melee_fighter/melee_combat_settings.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<MeleeCombatSettings> registration("MeleeCombatSettings");
const MeleeCombatSettings& Current() {
    // Never freed: a scene without its settings reads the defaults for as long as the process runs.
    static const MeleeCombatSettings* defaults = new MeleeCombatSettings();
    // Looked up on every call and not cached, so a change of settings shows at the next read.
    const MeleeCombatSettings* settings = MeleeCombatSettings::i.Get();
    return settings ? *settings : *defaults;
}
}  // namespace

void MeleeCombatSettings::Describe(eng::Fields& f) {
    f("onlyCounterWhileBlocking", onlyCounterWhileBlocking);
    f("onlyCounterFirstAttackOfCombo", onlyCounterFirstAttackOfCombo);
    f("sameInputForAttackAndCounter", sameInputForAttackAndCounter);
    f("holdTimeForChargedAttacks", holdTimeForChargedAttacks, {.unit = "s", .min = 0});
    f("verticalLimitForAttacks", verticalLimitForAttacks, {.unit = "m", .min = 0});
}

void MeleeCombatSettings::OnCreate() {
    i.Reset(this);
}

void MeleeCombatSettings::OnDestroy() {
    // The last component created owns i. If newer settings have already replaced this one,
    // clearing i here would drop theirs.
    if (i.Get() == this) i.Reset();
}

bool MeleeCombatSettings::OnlyCounterWhileBlockingNow() {
    return Current().onlyCounterWhileBlocking;
}
bool MeleeCombatSettings::OnlyCounterFirstAttackOfComboNow() {
    return Current().onlyCounterFirstAttackOfCombo;
}
bool MeleeCombatSettings::SameInputForAttackAndCounterNow() {
    return Current().sameInputForAttackAndCounter;
}
float MeleeCombatSettings::HoldTimeForChargedAttacksNow() {
    return Current().holdTimeForChargedAttacks;
}
float MeleeCombatSettings::VerticalLimitForAttacksNow() {
    return Current().verticalLimitForAttacks;
}

}  // namespace QM_CombatSystem
