/*
 * Turns a fighter's combat events into sounds, hit effects and weapon trails. OnCreate collects
 * the components on the same object, OnStart subscribes to them and OnDestroy takes the
 * subscriptions back. The strike sound and the trail come from this fighter's own blows, while
 * OnGotHit runs on the fighter who was struck and reads the blow from the attacker's current
 * attack. Hit effects and trails run as routines, since they may span many frames, during which
 * either fighter or the weapon can disappear.
 */
#include "melee/effects/melee_combat_effects.h"

#include <string>

#include "core/player/player_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_action.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_fighter.h"
#include "melee/melee_fighter/melee_weapon_object.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<MeleeCombatEffects> registration("MeleeCombatEffects");

template <class T>
T PickFrom(const std::vector<T>& list, eng::Random& random) {
    // An empty list gives T{}, a null clip for the sound lists, which PlaySfx ignores. Otherwise
    // the index must stay below the size: with three entries, 0, 1 or 2.
    return list.empty() ? T{} : list[size_t(random.Range(0, int(list.size())))];
}
}  // namespace

void MeleeCombatEffects::Describe(eng::Fields&) {}

void MeleeCombatEffects::OnCreate() {
    fighter.Reset(Get<QM_CombatCore::FighterCore>());
    meleeFighter.Reset(Get<MeleeFighter>());
    player.Reset(Get<QM_Core::PlayerController>());
}

void MeleeCombatEffects::OnStart() {
    if (MeleeFighter* melee = meleeFighter.Get()) {
        melee->OnAttack.Add(this, &MeleeCombatEffects::OnStrike);
        melee->OnEnableHit.Add(this, &MeleeCombatEffects::OnEnableHit);
    }
    if (QM_CombatCore::FighterCore* core = fighter.Get()) core->OnGotHit.Add(this, &MeleeCombatEffects::OnGotHit);
    subscribed_ = true;
}

void MeleeCombatEffects::OnDestroy() {
    // A component destroyed before its start has added no handlers, so there is nothing to take
    // back.
    if (!subscribed_) return;
    if (MeleeFighter* melee = meleeFighter.Get()) {
        melee->OnAttack.Remove(this, &MeleeCombatEffects::OnStrike);
        melee->OnEnableHit.Remove(this, &MeleeCombatEffects::OnEnableHit);
    }
    if (QM_CombatCore::FighterCore* core = fighter.Get()) core->OnGotHit.Remove(this, &MeleeCombatEffects::OnGotHit);
}

// Sounds and bursts draw on their own sequences, so that what a blow looks and sounds like never moves the fight.
void MeleeCombatEffects::OnStrike(QM_CombatCore::FighterCore*) {
    const MeleeFighter* melee = meleeFighter.Get();
    if (melee && melee->CurrAttack) PlaySfx(melee->CurrAttack->StrikeSound(world().random("audio")));
}

void MeleeCombatEffects::OnGotHit(QM_CombatCore::FighterCore* attacker, eng::Vec3 hitPoint, float hittingTime, bool,
                                  QM_Core::HitType hitType) {
    MeleeFighter* striker = attacker ? attacker->Get<MeleeFighter>() : nullptr;
    // The hit itself does not carry the attack, so an attacker who has no current attack when the
    // event arrives causes neither sound nor effect.
    if (hitType != QM_Core::HitType::Melee || !striker || !striker->CurrAttack) return;
    const AttackData& attack = *striker->CurrAttack;
    // What this fighter is doing now decides, not the flag of the hit.
    if (fighter && fighter->IsBlocking()) {
        PlaySfx(attack.blockedHitSound);
    } else {
        // The sound of the blow and the reaction to it are drawn separately, so an empty list
        // silences only its own half.
        PlaySfx(PickFrom(attack.hitSounds, world().random("audio")));
        PlaySfx(PickFrom(attack.reactionSounds, world().random("audio")));
    }
    StartRoutine(PlayVfx(eng::Ref<MeleeFighter>(striker), hitPoint, hittingTime));
}

void MeleeCombatEffects::PlaySfx(eng::SoundClip* clip) {
    if (!clip) return;
    // Each sound gets a holder of its own, so blows in quick succession do not share one source.
    // The holder stays where the fighter stood and is removed after kEffectLifetime, whatever the
    // clip's length.
    eng::Object& holder = world().CreateObject("MeleeSound");
    holder.transform().SetPosition(transform().position());
    auto& source = holder.Add<eng::AudioSource>();
    source.clip = clip;
    source.Play();
    world().Destroy(holder, kEffectLifetime);
}

eng::Routine MeleeCombatEffects::PlayVfx(eng::Ref<MeleeFighter> attacker, eng::Vec3 hitPoint, float hittingTime) {
    // Kept from before the wait, so the unblocked effect belongs to the blow that was struck, even
    // if the attacker has gone on to another by the time it lands.
    const AttackData* attack = attacker ? attacker->CurrAttack : nullptr;
    // A zero point together with a time of zero or more marks a blow whose point is still to be
    // found. With a negative time, the zero vector is used as the point and nothing waits.
    if (hitPoint == eng::Vec3(0) && hittingTime >= 0) {
        // A synced blow carries no point: it is where the attacker's box meets this fighter when the blow lands.
        co_await eng::Seconds(hittingTime);
        MeleeFighter* self = meleeFighter.Get();
        std::optional<eng::Vec3> point = self && attacker ? self->GetHitPoint(attacker.Get()) : std::nullopt;
        // Without a point there is no effect: one of the fighters is gone, or GetHitPoint found
        // none.
        if (!point) co_return;
        hitPoint = *point;
    }
    std::string effect;
    if (fighter && fighter->overrideBloodEffects)
        effect = fighter->bloodEffectPrefab;
    else if (attack)
        effect = attack->HitEffect(world().random("effects"));
    // Blocking overrides both choices above. It is read after the wait, so a guard raised before a
    // synced blow lands still counts. The attack is read again too, and if it has ended the name
    // is empty and nothing is shown.
    if (fighter && fighter->IsBlocking()) {
        const AttackData* now = attacker ? attacker->CurrAttack : nullptr;
        effect = now ? now->blockedHitEffect : std::string();
    }
    auto* content = eng::ContentLibrary::Of(world());
    if (effect.empty() || !content || !attacker) co_return;
    eng::Object* burst = content->Instantiate(effect, attacker->transform().position(), eng::Identity());
    if (!burst) co_return;
    // The effect is created at the attacker's position, so it is switched off while it moves; what
    // runs on activation then runs at the hit point.
    burst->SetActive(false);
    burst->transform().SetPosition(hitPoint);
    burst->SetActive(true);
    world().Destroy(*burst, kEffectLifetime);
}

void MeleeCombatEffects::OnEnableHit(MeleeWeaponObject* weapon) {
    StartRoutine(EnableTrail(eng::Ref<MeleeWeaponObject>(weapon)));
}

eng::Routine MeleeCombatEffects::EnableTrail(eng::Ref<MeleeWeaponObject> weapon) {
    eng::Object* trail = weapon ? weapon->trail.Get() : nullptr;
    if (!trail) co_return;
    trail->SetActive(true);
    // The limit is the blow's end as a fraction of the clip, counted here in seconds.
    const MeleeFighter* melee = meleeFighter.Get();
    const float limit = melee && melee->CurrAttack ? melee->CurrAttack->impactEndTime : 0;
    float timer = 0;
    // Leaving the Attacking action ends the trail early. With a limit of 0.25 and frames of 0.1
    // the loop runs three times, the timer reaching 0.1, 0.2 and 0.3. Without a current attack the
    // limit is 0 and the trail goes off at once.
    while (limit > timer && fighter && fighter->Action == QM_CombatCore::FighterAction::Attacking) {
        timer += world().time().deltaTime;
        co_await eng::NextFrame();
    }
    // The weapon or its trail may have gone during the waits, so both are looked up anew.
    if (eng::Object* shown = weapon ? weapon->trail.Get() : nullptr) shown->SetActive(false);
}

}  // namespace QM_CombatSystem
