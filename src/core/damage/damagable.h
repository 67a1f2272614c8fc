#pragma once
// Health and breath of anything that can be hurt: the hero, fighters, civilians, vehicles and props.
// Every damage source of the game ends in TakeDamage, after asking CanTakeHit itself.

#include <functional>
#include <vector>

#include "core/damage/hit_type.h"
#include "core/util/savable.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_Core {

class AnimGraph;
class ItemAttacher;
struct AnimGraphClipInfo;

struct DamagableSaveData : SaveData {
    float currentHealth = 0;
};

class Damagable : public eng::Component, public ISavable {
public:
    HitType canBeDamagedBy = HitType::Any;  ///< Any accepts every hit; otherwise only hits of exactly this kind.
    eng::Ref<ItemAttacher> itemAttacher;    ///< What the object wears, found at creation; may be absent.
    eng::Ref<AnimGraph> animGraph;          ///< Plays death clips; found at creation, may be absent.

    eng::Event<> OnHealthUpdated;   ///< After every health change made here.
    eng::Event<> OnBreathUpdating;  ///< After every breath change made here, and on request.
    eng::Event<> OnDead;            ///< When a hit leaves health at or below 0; again on every such hit.
    eng::Event<> OnHit;             ///< For every accepted hit.
    eng::Event<QM_CombatCore::FighterCore*> OnHitFromAttacker;  ///< The attacker, or nullptr for sources without one.
    eng::Event<> OnDeadEvent;                                   ///< Bound in content; raised after OnDead.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    // The four values and the hit switch; every read and write inside this class goes through these.
    virtual float MaxHealth() const { return maxHealth_; }
    virtual void SetMaxHealth(float value) { maxHealth_ = value; }
    virtual float MaxBreath() const { return maxBreath_; }
    virtual void SetMaxBreath(float value) { maxBreath_ = value; }
    virtual float CurrentHealth() const { return currentHealth_; }
    virtual void SetCurrentHealth(float value) { currentHealth_ = value; }  ///< Does not clamp.
    virtual float CurrentBreath() const { return currentBreath_; }
    virtual void SetCurrentBreath(float value) { currentBreath_ = value; }
    virtual Damagable& Parent() { return *this; }
    /// Whether damage sources may hit this now; TakeDamage itself does not ask.
    virtual bool CanTakeHit() const { return canTakeHit_; }
    virtual void SetCanTakeHit(bool value) { canTakeHit_ = value; }

    /// One hit: filter, damage number, health, hit events, and the death events when health is gone.
    virtual void TakeDamage(float damage, HitType damageType, QM_CombatCore::FighterCore* attacker);
    /// Adds hpRestore (negative hurts), clamped to 0 .. MaxHealth.
    virtual void UpdateHealth(float hpRestore);
    /// Raises the maximum by a positive amount, and health with it when alsoHeal.
    virtual void IncreaseHealth(float amount, bool alsoHeal);
    virtual void UpdateBreath(float breathRestore);
    /// Only raises OnBreathUpdating, for a caller that wrote CurrentBreath itself.
    void UpdateBreath();

    bool IsDead() const { return CurrentHealth() <= 0; }
    /// Plays one of the death clips at random over the whole body, holding its last pose, then calls onDead.
    /// With no clip or no animation graph, onDead runs at once.
    void Dead(std::vector<AnimGraphClipInfo> deathAnimations, std::function<void()> onDead);
    /// The defence of the armour the object's item attacher holds; 0 without one.
    float GetDefense() const;

    std::unique_ptr<SaveData> CaptureState() override;
    void RestoreState(const SaveData& state) override;
    std::type_index GetSavaDataType() const override { return typeid(DamagableSaveData); }

private:
    eng::Routine DeadRoutine(std::vector<AnimGraphClipInfo> deathAnimations, std::function<void()> onDead);

    float maxHealth_ = 100;
    float maxBreath_ = 100;
    float currentHealth_ = 100;
    float currentBreath_ = 100;
    bool canTakeHit_ = true;
};

}  // namespace QM_Core
