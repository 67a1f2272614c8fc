/*
 * Supplies the steps that the power-up sequences put together. BeginSequence takes away the
 * controls and makes the hero untouchable, then hands its particles to the caller, who keeps them
 * across the waits and gives them to RemoveHandParticles. SpawnBurst and GiveDamage do not depend
 * on each other, so a sequence can run them at different times and places. EndSequence has to
 * follow each BeginSequence, or the controls stay hidden and the hero untouchable. A missing HUD,
 * animator, template or physics module drops its own step and leaves the others running.
 */
#include "world/powerups/player_power_up_base.h"

#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/combat_hit_data.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"

namespace {
constexpr float kReactionWait = 0.8f;  // normalised time of a running reaction before another one starts
}

void PlayerPowerUpBase::Describe(eng::Fields& f) {
    f("type", type);
    f("clip", clip);
    f("HandParticle", HandParticle);
    f("EndParticle", EndParticle);
    f("damage", damage, {.min = 0});
    f("radius", radius, {.unit = "m", .min = 0});
    f("cooldown", cooldown, {.unit = "s", .min = 0});
    f("currentCount", currentCount);
    f("lastUseTime", lastUseTime, {.unit = "s"});
    f("isWaitingForAd", isWaitingForAd);
}

void PlayerPowerUpBase::Initialize() {
    isWaitingForAd = false;
    lastUseTime = -std::numeric_limits<float>::infinity();
}

// Returns the copies that were really made: up to two with bothHands, fewer when a bone or a copy
// is missing, and none without a content library, an animator or a template name. The clip is
// started apart from them and needs only the graph.
std::vector<eng::Ref<eng::Object>> PlayerPowerUpBase::BeginSequence(eng::Object& hero, bool bothHands) {
    if (IGameplayHud* hud = Port<IGameplayHud>::Get()) hud->HeroControlStatus(false);
    if (auto* health = hero.Get<QM_Core::Damagable>()) health->SetCanTakeHit(false);

    std::vector<eng::Ref<eng::Object>> particles;
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    auto* animator = hero.GetInChildren<eng::Animator>(true);
    if (content && animator && !HandParticle.empty()) {
        std::vector<eng::Bone> hands{eng::Bone::RightHand};
        if (bothHands) hands.push_back(eng::Bone::LeftHand);
        for (eng::Bone bone : hands)
            if (eng::Transform* hand = animator->GetBone(bone))
                if (eng::Object* copy = content->Instantiate(HandParticle, &hand->object())) {
                    copy->SetActive(true);
                    particles.emplace_back(copy);
                }
    }
    if (auto* graph = hero.Get<QM_Core::AnimGraph>(); graph && clip.clip)
        graph->Crossfade(clip.clip, &clip, true, QM_Core::Mask::Null, false, kBlend, kBlend, 1, {}, {}, false, {});
    return particles;
}

void PlayerPowerUpBase::SpawnBurst(eng::Vec3 position, bool templateRotation, float lifetime) {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    if (!content || EndParticle.empty()) return;
    // Made without a pose, the copy keeps its template's rotation and is moved into place
    // afterwards; the other call sets position and zero rotation at creation.
    eng::Object* burst = templateRotation ? content->Instantiate(EndParticle)
                                          : content->Instantiate(EndParticle, position, eng::Identity());
    if (!burst) return;
    if (templateRotation) burst->transform().SetPosition(position);
    burst->SetActive(true);
    world().Destroy(*burst, lifetime);
}

// A copy can be gone by the time the wait is over; its Ref is then empty and is passed over.
// Clearing the list makes a second call harmless.
void PlayerPowerUpBase::RemoveHandParticles(std::vector<eng::Ref<eng::Object>>& particles) {
    for (auto& particle : particles)
        if (particle) particle->world().Destroy(*particle);
    particles.clear();
}

// Accepts a null hero, so that the controls come back even when he was destroyed during a wait.
void PlayerPowerUpBase::EndSequence(eng::Object* hero) {
    if (IGameplayHud* hud = Port<IGameplayHud>::Get()) hud->HeroControlStatus(true);
    if (auto* health = hero ? hero->Get<QM_Core::Damagable>() : nullptr) health->SetCanTakeHit(true);
}

void PlayerPowerUpBase::GiveDamage(eng::Object& hero, eng::Vec3 origin) {
    auto* physics = world().module<eng::Physics>();
    if (!physics) return;
    QM_CombatCore::FighterCore* attacker = hero.Get<QM_CombatCore::FighterCore>();
    std::vector<eng::Collider*> found;
    physics->OverlapSphere(origin, radius, found, eng::kDefaultQueryMask, eng::QueryTriggers::Ignore);
    // Refs, since a hit may destroy what it lands on.
    std::vector<eng::Ref<eng::Collider>> hits(found.begin(), found.end());
    for (auto& ref : hits) {
        eng::Collider* c = ref.Get();
        if (!c) continue;
        eng::Object& owner = c->object();
        // The sphere is centred on or near the hero, so his own colliders and those of his child
        // objects turn up in it.
        if (&owner == &hero || owner.IsChildOf(hero)) continue;
        auto* fighter = owner.GetInParent<QM_CombatCore::FighterCore>(true);
        QM_Core::Damagable* health = nullptr;
        float amount = damage;
        // A bone handler names the health it belongs to and scales the blow: damage 20 with a
        // multiplier of 1.5 asks for 30. Other colliders look for health on themselves and their
        // parents.
        if (auto* bone = owner.Get<QM_ShooterSystem::ShooterBoneDamageHandler>()) {
            health = bone->ParentDamagable();
            amount *= bone->damageMultiplier;
        } else {
            health = owner.GetInParent<QM_Core::Damagable>(true);
        }
        // Asked again for each collider, since an earlier hit of this loop may have changed the
        // answer. A body with three plain colliders in range that stays touchable is dealt 20
        // three times.
        if (!health || !health->CanTakeHit()) continue;
        // TakeHit brings the reaction with it and needs a fighter on both sides. Props, and
        // fighters the hero does not target, lose the same amount straight from their health.
        if (fighter && attacker && attacker->IsTarget(fighter->object())) {
            QM_CombatCore::CombatHitData hit;
            hit.Damage = amount;
            hit.HitType = QM_Core::HitType::Ranged;
            hit.Damagable = health;
            hit.PlayReaction = true;
            hit.WaitTimeTillNextReaction = kReactionWait;
            fighter->TakeHit(hit, attacker);
        } else {
            health->TakeDamage(amount, QM_Core::HitType::Ranged, attacker);
        }
    }
}
