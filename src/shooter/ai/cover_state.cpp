/*
 * Takes an AI to a claimed spot behind a collider, holds it there for a random time and sends it
 * back to shooting. Enter draws the time and calls FindCover; Execute moves him, switches the
 * cover handler on and off by his distance to the spot, and has the spot rechecked on a timer. The
 * methods meet in current_, the claimed spot: the search sets it, Execute and CheckProtection read
 * it, and Exit releases it.
 */
#include "shooter/ai/cover_state.h"

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "traversal/cover/cover_handler.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<CoverState> registration("CoverState");

using QM_CombatCore::AIStates;

/// m beyond the agent's stopping distance within which he has reached his spot.
constexpr float kArrival = 0.1f;
/// deg/s he turns to face the cover.
constexpr float kTurnSpeed = 400;
/// s between the checks that his spot still hides him.
constexpr float kProtectionCheckInterval = 0.5f;
/// m; the protection rays aim this far above the target's feet.
constexpr float kTargetRaise = 2;
// The height probe: balls of this radius cast this far ahead, from 0.8 m above his feet in steps of 0.1 m.
constexpr float kProbeRadius = 0.1f;
constexpr float kProbeLength = 1;
constexpr float kProbeStart = 0.8f;
constexpr float kProbeStep = 0.1f;
constexpr int kProbeCount = 10;
/// s over which "CoverType" follows the probe.
constexpr float kCoverTypeDamp = 0.2f;
}  // namespace

void CoverState::Describe(eng::Fields& f) {
    f("minCoverTime", minCoverTime, {.unit = "s", .min = 0});
    f("maxCoverTime", maxCoverTime, {.unit = "s", .min = 0});
    f("coverApproachSpeed", coverApproachSpeed, {.unit = "m/s", .min = 0});
    f("maxCoverHeightMultiplier", maxCoverHeightMultiplier, {.min = 0});
    f("distanceWeight", distanceWeight, {.unit = "1/m²", .min = 0});
    f("distanceToTargetWeight", distanceToTargetWeight, {.unit = "1/m²", .min = 0});
    f("occupantWeight", occupantWeight, {.min = 0});
    f("coverAvoidDistance", coverAvoidDistance, {.unit = "m", .min = 0});
    f("minCoverDistance", minCoverDistance, {.unit = "m", .min = 0});
    f("coverRange", coverRange, {.unit = "m", .min = 0});
    // Read-out.
    f("stateDuration", stateDuration, {.unit = "s"});
}

void CoverState::OnCreate() {
    i.Reset(this);
    // The registry is static, so this empties it for every instance. SetCurrentCoverPoint copes
    // with a held spot whose entry is gone.
    CoverPointAlleys.clear();
    // A layer index of 9 gives the mask 1 << 9 = 512. Without the layer coverMask keeps its 0,
    // which selects no colliders in the search.
    const int layer = world().layers().Index("Cover");
    if (layer >= 0)
        coverMask = 1u << layer;
    else
        eng::log::Warning("[CoverState] {}: there is no layer \"Cover\"; no cover will be found", name());
}

void CoverState::OnDestroy() {
    // The registry shares ownership of the claimed spot, so without this release the claim would
    // outlive the gunman and go on adding to the score of that cover for the others.
    SetCurrentCoverPoint(nullptr);
    // A state created later may have taken over the shared reference, and that one must stay.
    if (i.Get() == this) i.Reset(nullptr);
}

void CoverState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    if (!found_) {
        coverHandler_.Reset(Get<QM_CoverSystem::CoverHandler>());
        shooter_.Reset(Get<ShooterFighter>());
        found_ = true;
    }
    stateStartTime = world().time().time;
    stateDuration = world().random().Range(minCoverTime, maxCoverTime);
    // FindCover runs in this same call, so the first recheck can wait a full interval.
    lastCoverCheckTime = stateStartTime;
    if (!owner) return;
    FindCover();
    // An empty current_ means the search found no spot that hides him, so he fights where he is.
    if (!current_) {
        owner->ChangeState(AIStates::Shoot);
        return;
    }
    if (owner->NavAgent) owner->NavAgent->speed = coverApproachSpeed;
}

// Gives the spot back whichever way the state ends, so that the other gunmen can score that cover
// as free again.
void CoverState::Exit() {
    SetCurrentCoverPoint(nullptr);
    if (QM_CoverSystem::CoverHandler* handler = coverHandler_.Get()) handler->GoOutOfCover();
}

void CoverState::Execute() {
    QM_CombatCore::FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    if (!fighter) return;
    const QM_CombatCore::FighterCore* target = fighter->Target();
    if (!target) {
        combatAI->ChangeState(AIStates::Idle);
        return;
    }
    const eng::Collider* cover = current_ ? current_->CoverCollider.Get() : nullptr;
    // Reached when a recheck found no other spot and cleared current_, or when the collider's
    // reference no longer resolves.
    if (!cover) {
        combatAI->ChangeState(AIStates::Shoot);
        return;
    }
    eng::NavAgent* agent = combatAI->NavAgent.Get();
    // Sent on each call because CheckProtection may have swapped the spot since the last one.
    if (agent) agent->SetDestination(current_->Position);
    QM_CoverSystem::CoverHandler* handler = coverHandler_.Get();
    const float dt = world().time().deltaTime;
    // While a path is still pending, the remaining distance does not yet count as an arrival.
    const bool arrived =
        agent && agent->RemainingDistance() <= agent->stoppingDistance + kArrival && !agent->PathPending();
    // A recheck can give him a new spot while he is in cover; he has to leave the old one before
    // he walks. With a stopping distance of 0.5 m he comes out beyond 0.6 m.
    if (handler && handler->InCover && agent && agent->RemainingDistance() > agent->stoppingDistance + kArrival)
        handler->GoOutOfCover();
    if (handler && handler->InCover) {
        FaceTheCover(*cover, dt);
        ProbeCoverHeight(dt);
    } else if (handler && arrived) {
        handler->GoToCover();
    }
    const double now = world().time().time;
    if (now - lastCoverCheckTime >= kProtectionCheckInterval) {
        lastCoverCheckTime = now;
        CheckProtection(target->transform().position());
        if (!combatAI->IsInState(AIStates::Cover)) return;
    }
    const ShooterWeaponObject* gun = shooter_ ? shooter_->CurrentShooterWeaponObject() : nullptr;
    // Time alone does not bring him out: with a stay of 2.4 s begun at 100 s he may shoot from
    // 102.4 s on, but only if his gun has ammunition left. Otherwise he stays and the test is
    // repeated on the next call.
    if (now - stateStartTime >= stateDuration && gun && gun->TotalAmmoCount > 0) combatAI->ChangeState(AIStates::Shoot);
}

// Turns him against the cover's forward axis, kept level: a forward of (0, 0, 1) gives a facing of
// (0, 0, -1).
void CoverState::FaceTheCover(const eng::Collider& cover, float dt) {
    const eng::Vec3 away = cover.transform().forward();
    const eng::Vec3 facing(-away.x, 0, -away.z);
    // A forward axis that points straight up or down leaves no level direction to look along.
    if (eng::SqrLength(facing) < 1e-8f) return;
    eng::Transform& t = transform();
    // The step is limited by the frame time: at 0.02 s he turns 8 degrees at most.
    t.SetRotation(eng::RotateTowards(t.rotation(), eng::LookRotation(facing), kTurnSpeed * dt));
}

// Counts how many balls in a row, from the lowest up, meet an obstacle ahead of him. The first
// miss ends the count, so anything above a gap is ignored.
void CoverState::ProbeCoverHeight(float dt) {
    eng::Physics* physics = world().module<eng::Physics>();
    if (!physics || !combatAI->Animator) return;
    const eng::Vec3 position = transform().position();
    const eng::Vec3 forward = transform().forward();
    int hits = 0;
    eng::RaycastHit hit;
    // Heights are measured from his feet, so that raised or sunken ground probes the same part of the cover.
    while (hits < kProbeCount && physics->SphereCast(position + eng::Vec3(0, kProbeStart + kProbeStep * float(hits), 0),
                                                     kProbeRadius, forward, hit, kProbeLength, combatAI->obstacleMask))
        ++hits;
    // Higher cover gives a smaller value. With the default multiplier of 3, four hits (0.8 to 1.1
    // m) give (1 - 0.4) * 3 = 1.8, ten hits give 0 and none gives 3.
    const float coverType = (1 - float(hits) / float(kProbeCount)) * maxCoverHeightMultiplier;
    combatAI->Animator->SetFloat("CoverType", coverType, kCoverTypeDamp, dt);
}

// Looks from the spot itself, not from where he stands, so the check also holds while he is still
// running there.
void CoverState::CheckProtection(eng::Vec3 targetPosition) {
    eng::Physics* physics = world().module<eng::Physics>();
    if (!physics || !current_) return;
    const eng::Vec3 line = targetPosition + eng::Vec3(0, kTargetRaise, 0) - current_->Position;
    eng::RaycastHit hit;
    // A hit means that something still stands between the spot and the target. On a miss FindCover
    // claims another spot or clears current_, and in the latter case the next Execute goes over to
    // shooting.
    if (!physics->Raycast(current_->Position, line, hit, eng::Length(line), combatAI->obstacleMask)) FindCover();
}

// Works from the owner passed in and not from combatAI, because one shared instance answers for
// other gunmen too. The distance limit is therefore the one set on this instance.
bool CoverState::ShouldCover(QM_CombatCore::CombatAIController* owner) const {
    const QM_CombatCore::FighterCore* fighter = owner ? owner->Fighter.Get() : nullptr;
    const QM_CombatCore::FighterCore* target = fighter ? fighter->Target() : nullptr;
    eng::Physics* physics = world().module<eng::Physics>();
    if (!target || !physics || owner->DistanceToTarget < coverAvoidDistance) return false;
    const eng::Vec3 from = owner->transform().position() + eng::Vec3(0, 1, 0);
    // The sweep falls from 1 m above his feet to 0.3 m above the target's, so low cover near the
    // target counts. On level ground, 8 m along a 10 m line, it is down to 0.44 m and a wall 0.5 m
    // high stops it.
    const eng::Vec3 line = target->transform().position() + eng::Vec3(0, 0.3f, 0) - from;
    eng::RaycastHit hit;
    return physics->SphereCast(from, 0.08f, line, hit, eng::Length(line), owner->obstacleMask);
}

}  // namespace QM_ShooterSystem
