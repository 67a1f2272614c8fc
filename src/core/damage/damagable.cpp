/*
 * Keeps health and breath within their limits and tells listeners about changes, hits and death.
 * TakeDamage filters a hit, passes it to UpdateHealth as a negative amount, then raises the hit
 * events and, at zero health, the death events. Playing a death clip is a separate step that a
 * caller starts through Dead. Values are reached through the virtual accessors, so a subclass can
 * keep them elsewhere.
 */
#include "core/damage/damagable.h"

#include <algorithm>

#include "common/game_debug_zorv.h"
#include "common/ports/damage_numbers.h"
#include "common/ports/port.h"
#include "core/animation/anim_graph.h"
#include "core/items/item_attacher.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<Damagable> registration("Damagable");
}

void Damagable::Describe(eng::Fields& f) {
    f("MaxHealth", maxHealth_, {.min = 0});
    f("MaxBreath", maxBreath_, {.min = 0});
    f("canBeDamagedBy", canBeDamagedBy);
    f("CurrentHealth", currentHealth_);
    f("CurrentBreath", currentBreath_);
    f("CanTakeHit", canTakeHit_);
    f("OnDeadEvent", OnDeadEvent);
    f.Method("UpdateHealth", &Damagable::UpdateHealth);
}

// Both values start at their maximum, replacing whatever the current fields held before.
void Damagable::OnCreate() {
    SetCurrentHealth(MaxHealth());
    SetCurrentBreath(MaxBreath());
    itemAttacher.Reset(Get<ItemAttacher>());
    animGraph.Reset(Get<AnimGraph>());
}

void Damagable::Dead(std::vector<AnimGraphClipInfo> deathAnimations, std::function<void()> onDead) {
    StartRoutine(DeadRoutine(std::move(deathAnimations), std::move(onDead)));
}

// The parameters are taken by value so that they live in the routine's frame: the chosen clip is
// passed by pointer and must outlast the wait, long after Dead has returned.
eng::Routine Damagable::DeadRoutine(std::vector<AnimGraphClipInfo> deathAnimations, std::function<void()> onDead) {
    if (AnimGraph* graph = animGraph.Get(); graph && !deathAnimations.empty()) {
        const AnimGraphClipInfo& chosen =
            deathAnimations[size_t(world().random().Range(0, int(deathAnimations.size())))];
        co_await graph->CrossfadeAsync(chosen.clip, &chosen, false, false, false, Mask::Null, false, 0.2f, 0.2f, 1);
    }
    if (onDead) onDead();
}

// A refused hit returns before anything is shown or raised. The damage is used as passed, with no
// armour taken off here, and the number shows it in full: 50 against 20 health displays 50 and
// leaves 0.
void Damagable::TakeDamage(float damage, HitType damageType, QM_CombatCore::FighterCore* attacker) {
    if (canBeDamagedBy != HitType::Any && damageType != canBeDamagedBy) return;
    if (auto* numbers = Port<IDamageNumbers>::Get()) numbers->SpawnDamage(transform().position(), damage);
    UpdateHealth(-damage);
    OnHit.Raise();
    OnHitFromAttacker.Raise(attacker);
    // Health is read again after the hit events, so a listener that heals during them can prevent
    // the death events.
    if (CurrentHealth() <= 0) {
        GameDebugZorv::LogError("DEAD");
        OnDead.Raise();
        OnDeadEvent.Raise();
    }
}

void Damagable::UpdateHealth(float hpRestore) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. At 90 of 100, restoring 20 gives 100.
    SetCurrentHealth(std::clamp(CurrentHealth() + hpRestore, 0.0f, std::max(0.0f, MaxHealth())));
    OnHealthUpdated.Raise();
}

// From 80 of 100, an amount of 20 gives 100 of 120 with alsoHeal and 80 of 120 without. Zero or
// negative amounts change nothing and raise no event.
void Damagable::IncreaseHealth(float amount, bool alsoHeal) {
    if (amount <= 0) return;
    SetMaxHealth(MaxHealth() + amount);
    if (alsoHeal) SetCurrentHealth(CurrentHealth() + amount);
    SetCurrentHealth(std::clamp(CurrentHealth(), 0.0f, MaxHealth()));
    OnHealthUpdated.Raise();
}

void Damagable::UpdateBreath(float breathRestore) {
    SetCurrentBreath(std::clamp(CurrentBreath() + breathRestore, 0.0f, std::max(0.0f, MaxBreath())));
    OnBreathUpdating.Raise();
}

void Damagable::UpdateBreath() {
    OnBreathUpdating.Raise();
}

float Damagable::GetDefense() const {
    return itemAttacher ? itemAttacher->GetTotalDefense() : 0;
}

// Only current health goes into the record; the maximum and breath do not.
std::unique_ptr<SaveData> Damagable::CaptureState() {
    auto data = std::make_unique<DamagableSaveData>();
    data->currentHealth = CurrentHealth();
    return data;
}

// A record of another type leaves health as it was. Restoring 0 makes IsDead true but raises no
// death event, only the health update.
void Damagable::RestoreState(const SaveData& state) {
    auto* data = dynamic_cast<const DamagableSaveData*>(&state);
    if (!data) {
        GameDebugZorv::LogWarning("[Damagable] {}: not a health record", name());
        return;
    }
    SetCurrentHealth(data->currentHealth);
    OnHealthUpdated.Raise();
}

}  // namespace QM_Core
