/*
 * Takes a civilian through being hit, fleeing, being swapped for an armed fighter, dying and
 * coming back. Each of these first takes the body out of the pedestrian system, and EndFlight or
 * ResetAfterDeath puts it back. A flight is three routines side by side, tied together by
 * _isFleeing, _isDead and the player's transform. After a swap or a death the civilian is hidden,
 * not destroyed, and a distance watch calls ResetAfterDeath to make it a walker again.
 */
#include "city/npcs/civillian_npc.h"

#include <algorithm>

#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/ports/cash_drops.h"
#include "common/ports/current_player.h"
#include "common/ports/distance_watch.h"
#include "common/ports/port.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "services/ui/npc_skin_changer.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CivillianNPC> registration("CivillianNPC");

// Null while there is no pedestrian manager, so callers test the result.
Trov::PedestrianSystem::Internal::AllPedestrians* Pool() {
    auto* manager = Trov::PedestrianSystem::Internal::PedestrianManager::Existing();
    return manager ? manager->GetAllPedestrians() : nullptr;
}
}  // namespace

void CivillianNPC::Describe(eng::Fields& f) {
    Damagable::Describe(f);
    f("_fleeSpeed", _fleeSpeed, {.unit = "m/s", .min = 0});
    f("_fleeDistance", _fleeDistance, {.unit = "m", .min = 0});
    f("_resetDistance", _resetDistance, {.unit = "m", .min = 0});
    f("_distanceCheckInterval", _distanceCheckInterval, {.unit = "s", .min = 0.01f});
    f("HitSound", HitSound);
    f("ScreamSound", ScreamSound);
    f("DeadSound", DeadSound);
    f("AiFighter", AiFighter);
    f("CivilianModel", CivilianModel);
    // DisableObject is also the name under which HandleDeath schedules the call and
    // ResetAfterDeath cancels it; the strings have to match.
    f.Method("DisableObject", &CivillianNPC::DisableObject);
    f.Method("ResetAfterDeath", &CivillianNPC::ResetAfterDeath);
}

void CivillianNPC::OnCreate() {
    Damagable::OnCreate();
    animator_.Reset(Get<eng::Animator>());
    agent_.Reset(Get<eng::NavAgent>());
    pedestrian_.Reset(Get<Trov::PedestrianSystem::Pedestrian>());
    ragdoll_.Reset(Get<eng::Ragdoll>());
    // Noted before the flight or the ragdoll can change it: EndFlight and ResetAfterDeath put this
    // value back.
    if (eng::RigidBody* body = Get<eng::RigidBody>()) bodyWasKinematic_ = body->isKinematic;
    // Comes after animator_ is set, since SetRagdoll gathers the bones' bodies only when there is
    // an animator.
    SetRagdoll(false);
    // The agent is enabled only for a flight; otherwise it would compete with the pedestrian
    // system for the body.
    if (eng::NavAgent* agent = agent_.Get()) agent->SetEnabled(false);
}

void CivillianNPC::OnEnable() {
    OnDead.Add(this, &CivillianNPC::HandleDeath);
    OnHitFromAttacker.Add(this, &CivillianNPC::HandleHit);
}

// A death or a swap for a fighter gets here with _isFleeing false, so the civilian stays out of
// the pool until ResetAfterDeath.
void CivillianNPC::OnDisable() {
    OnDead.Remove(this, &CivillianNPC::HandleDeath);
    OnHitFromAttacker.Remove(this, &CivillianNPC::HandleHit);
    // Hidden while fleeing (taken back by the density, or run over): its routines are gone with the object, so the
    // flight ends here, or it would stay out of the pool for good.
    if (_isFleeing) EndFlight();
}

void CivillianNPC::OnRootMotion() {
    // While walking the pedestrian takes the stride; while fleeing the navigation agent carries the body alone.
}

void CivillianNPC::Play(Sound* sound) {
    SoundManagerZorv* manager = SoundManagerZorv::Instance();
    if (sound && manager) manager->PlaySound(sound, transform().position(), true);
}

// Hits during a flight or after death cause no new reaction. The player is looked up afresh at the
// hit, because the flight runs from the player, whoever the attacker was.
void CivillianNPC::HandleHit(QM_CombatCore::FighterCore* attacker) {
    if (_isFleeing || _isDead) return;
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    eng::Object* player = players ? players->CurrentPlayer() : nullptr;
    player_.Reset(player ? &player->transform() : nullptr);
    if (!player) eng::log::Warning("[CivillianNPC] No player object found");
    Play(HitSound);
    if (!player) {
        eng::log::Warning("[CivillianNPC] Player not found on hit - {}", object().name());
        return;
    }
    // A killing hit belongs to HandleDeath; neither a flight nor a fighter may start from it.
    if (CurrentHealth() <= 0) return;
    if (world().random("civilians").Range(0, 2) == 1)
        ReplaceWithFighter(attacker);
    else
        StartFlight();
}

// Flight

void CivillianNPC::StartFlight() {
    // Set before the routines start: their loops test it and would otherwise end at once.
    _isFleeing = true;
    // The pedestrian lets go of the body before the agent takes it over, so that only one of them
    // moves it.
    SetPedestrianSystemActive(false);
    if (eng::RigidBody* body = Get<eng::RigidBody>()) body->isKinematic = true;
    if (eng::NavAgent* agent = agent_.Get()) {
        agent->speed = _fleeSpeed;
        agent->SetEnabled(true);
    }
    flight_ = StartRoutine(Flee());
    animation_ = StartRoutine(AnimateFlight());
    distanceCheck_ = StartRoutine(CheckDistance());
    Play(ScreamSound);
}

// Sets a new destination every kFlightRepath seconds, so the course bends as the player moves.
eng::Routine CivillianNPC::Flee() {
    while (_isFleeing && !_isDead) {
        if (!player_) {
            EndFlight();
            co_return;
        }
        eng::Vec3 away = eng::Flat(transform().position() - player_->position());
        float length = eng::Length(away);
        // Standing right on the player there is no direction to take; zero avoids a division by
        // nothing and makes the wanted point the civilian's own place.
        eng::Vec3 d = length > 1e-4f ? away / length : eng::Vec3(0);
        // With the player at the origin, the civilian at (3, 0, 4) and a flee distance of 20 m,
        // the direction is (0.6, 0, 0.8) and the wanted point (15, 0, 20).
        eng::Vec3 wanted = transform().position() + d * _fleeDistance;
        eng::Navigation* navigation = world().module<eng::Navigation>();
        eng::NavHit hit;
        // When no walkable point is found the agent keeps the destination it had.
        if (navigation && navigation->NearestPoint(wanted, _fleeDistance, hit))
            if (eng::NavAgent* agent = agent_.Get()) agent->SetDestination(hit.position);
        co_await eng::Seconds(kFlightRepath);
    }
}

eng::Routine CivillianNPC::AnimateFlight() {
    while (_isFleeing && !_isDead) {
        eng::Animator* animator = animator_.Get();
        eng::NavAgent* agent = agent_.Get();
        if (animator && agent) {
            // The speed it was told to run at, not how fast it goes now: the blend clamps it to a run.
            animator->SetFloat("Speed", agent->speed);
            animator->SetFloat("Angle", 0);
        }
        co_await eng::NextFrame();
    }
}

// Sleeps before it measures, so a flight lasts at least one interval even if the player is already
// far off.
eng::Routine CivillianNPC::CheckDistance() {
    while (_isFleeing && !_isDead) {
        co_await eng::Seconds(_distanceCheckInterval);
        // The state may have changed during the wait, so it is tested again before anything is
        // measured.
        if (!_isFleeing || _isDead) co_return;
        if (!player_) {
            EndFlight();
            co_return;
        }
        // Height counts here, while Flee works out its direction on the flat.
        float distance = eng::Distance(transform().position(), player_->position());
        if (distance >= _resetDistance) {
            eng::log::Info("[CivillianNPC] Player distance {:.1f} >= {}, restoring pedestrian system - {}", distance,
                           _resetDistance, object().name());
            EndFlight();
            co_return;
        }
    }
}

void CivillianNPC::StopFlightRoutines() {
    StopRoutine(flight_);
    StopRoutine(animation_);
    StopRoutine(distanceCheck_);
}

void CivillianNPC::EndFlight() {
    // The routines and OnDisable may both come here; only the first call does anything, so the
    // pedestrian is not handed back to the pool twice.
    if (!_isFleeing) return;
    _isFleeing = false;
    StopFlightRoutines();
    if (eng::NavAgent* agent = agent_.Get()) {
        agent->ClearPath();
        agent->SetEnabled(false);
    }
    if (eng::RigidBody* body = Get<eng::RigidBody>()) body->isKinematic = bodyWasKinematic_;
    // Last, once the agent is off and the body has its old kinematic flag, so the pedestrian finds
    // the body free to drive.
    SetPedestrianSystemActive(true);
}

// The armed look-alike

void CivillianNPC::ReplaceWithFighter(QM_CombatCore::FighterCore* attacker) {
    SetPedestrianSystemActive(false);
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    eng::Object* fighter =
        content && !AiFighter.empty()
            ? content->Instantiate(AiFighter, transform().position(), transform().rotation(), object().parent())
            : nullptr;
    eng::Object* model = CivilianModel.Get();
    // Without a template or a model no body is copied, but the civilian is hidden and watched all
    // the same.
    if (fighter && model) {
        // The look-alike's rig is bare: it wears a copy of this civilian's body, posed where the original stands.
        eng::Object* rig = fighter->Find("root");
        eng::Object& copy =
            eng::Instantiate(*model, model->transform().position(), model->transform().rotation(), rig ? rig : fighter);
        fighter->SetActive(true);
        if (eng::Animator* animator = fighter->Get<eng::Animator>()) animator->Update(0);
        if (auto* core = fighter->Get<QM_CombatCore::FighterCore>()) core->SetTarget(attacker);
        std::vector<QM_ShooterSystem::ShooterBoneDamageHandler*> handlers;
        // Gathered after the copy hangs below the fighter, so that the handlers on the copied body
        // are included and look up their new parent.
        fighter->GetAllInChildren(handlers, true);
        for (QM_ShooterSystem::ShooterBoneDamageHandler* h : handlers)
            h->RefreshParent();
        NPC_skinChanger* source = model->Get<NPC_skinChanger>();
        NPC_skinChanger* skins = copy.Get<NPC_skinChanger>();
        // The copy is given the appearance this civilian wears now, so the swap does not show.
        if (source && skins) skins->UpdateSkin(source->CurrentAppereance);
    } else if (!fighter) {
        eng::log::Warning("[CivillianNPC] No fighter template '{}' - {}", AiFighter, object().name());
    }
    WatchForRestore();
    object().SetActive(false);
}

// Death and return

void CivillianNPC::HandleDeath() {
    // A body that is already dead drops no second cash and starts no second timer.
    if (_isDead) return;
    _isDead = true;
    Play(DeadSound);
    StopFlightRoutines();
    // Cleared by hand instead of through EndFlight, which would put the dead pedestrian back into
    // the pool. It also keeps OnDisable from doing so when the body is hidden.
    _isFleeing = false;
    SetPedestrianSystemActive(false);
    if (eng::NavAgent* agent = agent_.Get()) agent->SetEnabled(false);
    SetRagdoll(true);
    if (ICashDrops* cash = Port<ICashDrops>::Get()) cash->SpawnCashAt(transform(), 0, 0);
    CallLater("DisableObject", kHideAfterDeath, &CivillianNPC::DisableObject);
    // True only for the length of this call, so ResetAfterDeath can tell an answer given on the
    // spot from one that comes later.
    dying_ = true;
    WatchForRestore();
    dying_ = false;
}

void CivillianNPC::DisableObject() {
    object().SetActive(false);
    // The watch had already ended while the body was falling; a new one starts now that the body
    // is hidden.
    if (restoreOnceHidden_) {
        restoreOnceHidden_ = false;
        WatchForRestore();
    }
}

void CivillianNPC::WatchForRestore() {
    IDistanceWatch* watch = Port<IDistanceWatch>::Get();
    if (!watch) return;
    // The watch can outlast the civilian: a weak hold lets a late answer find nothing and do
    // nothing.
    eng::Ref<CivillianNPC> self(this);
    watch->ObjectStatus(&object(), kRestoreDistance, true, true, [self] {
        if (CivillianNPC* c = self.Get()) c->ResetAfterDeath();
    });
}

void CivillianNPC::ResetAfterDeath() {
    // Killed with the player already beyond the watch's reach (a rifle or a helicopter's guns), the watch ends at
    // once: the body would get up in the same frame it fell. It lies its time first, and is watched for once hidden.
    if (dying_) {
        restoreOnceHidden_ = true;
        return;
    }
    // A body the player left behind before it was hidden must not be hidden once it walks again.
    CancelCall("DisableObject");
    _isFleeing = false;
    _isDead = false;
    // Health is full before OnHealthUpdated is raised, so listeners that read it see the restored
    // value.
    SetCurrentHealth(MaxHealth());
    OnHealthUpdated.Raise();
    SetRagdoll(false);
    // SetRagdoll(true) makes the root body kinematic and SetRagdoll(false) does not undo that, so
    // it is put back here.
    if (eng::RigidBody* body = Get<eng::RigidBody>()) body->isKinematic = bodyWasKinematic_;
    SetPedestrianSystemActive(true);
}

// Pedestrian system and ragdoll

void CivillianNPC::SetPedestrianSystemActive(bool active) {
    Trov::PedestrianSystem::Pedestrian* pedestrian = pedestrian_.Get();
    if (!pedestrian) return;
    auto* pool = Pool();
    if (!active) {
        if (pool) pool->ExcludePedestrianFromSystem(pedestrian->PedestrianIndex);
        pedestrian->SetEnabled(false);
        return;
    }
    pedestrian->SetEnabled(true);
    // A negative index is no place in the pool, so such a pedestrian is enabled but not handed
    // back.
    if (pool && pedestrian->PedestrianIndex >= 0) {
        pool->AddExcludedPedestrianToSystem(pedestrian->PedestrianIndex);
        eng::log::Info("[CivillianNPC] Pedestrian system restored - index {} - {}", pedestrian->PedestrianIndex,
                       object().name());
    }
}

void CivillianNPC::SetRagdoll(bool on) {
    // The bodies are gathered once, at the first call that finds an animator, and reused for each
    // later switch.
    if (ragdollBodies_.empty() && animator_) {
        eng::Skeleton skeleton = eng::FindSkeleton(object());
        for (const eng::Ref<eng::Transform>& bone : skeleton.bones) {
            eng::RigidBody* body = bone ? bone->object().Get<eng::RigidBody>() : nullptr;
            // A body is listed once even if the skeleton names its bone more than once.
            if (body && std::find(ragdollBodies_.begin(), ragdollBodies_.end(), body) == ragdollBodies_.end())
                ragdollBodies_.push_back(body);
        }
    }
    // With no bodies on the bones nothing is switched: the animator keeps running and the capsule
    // stays solid.
    if (ragdollBodies_.empty()) return;
    // The animator would write its pose over the physics, so it rests while the bodies are
    // dynamic.
    if (eng::Animator* animator = animator_.Get()) animator->SetEnabled(!on);
    if (eng::Ragdoll* ragdoll = ragdoll_.Get()) ragdoll->SetDynamic(on);
    for (eng::RigidBody* body : ragdollBodies_) {
        body->isKinematic = !on;
        body->WakeUp();
        std::vector<eng::Collider*> colliders;
        body->object().GetAll(colliders);
        for (eng::Collider* c : colliders)
            c->isTrigger = false;
    }
    // The walking capsule stands aside while the body lies, or it would stop cars and the hero in mid-air.
    std::vector<eng::Collider*> own;
    object().GetAll(own);
    for (eng::Collider* c : own)
        if (!c->isTrigger) c->SetEnabled(!on);
    // With its capsule off the root would have nothing to rest on, so it is held still while the
    // limbs fall.
    if (eng::RigidBody* body = Get<eng::RigidBody>(); body && on) body->isKinematic = true;
}

}  // namespace OpenWorldZorv
