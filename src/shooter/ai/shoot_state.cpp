/*
 * Runs the frame-by-frame behaviour of a gunman attacking his target. Enter resets the clocks and
 * draws the first burst; Execute then sets speed and destination, checks ammunition, and either
 * fires or deals with a blocked line before it considers cover. Later steps overwrite the speed
 * and destination that earlier ones set in the same frame, so their order matters. Shooting time
 * is measured from a start time that is pushed forward whenever the count has to slow down or
 * stop.
 */
#include "shooter/ai/shoot_state.h"

#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/ai/cover_state.h"
#include "shooter/ai/line_of_fire.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShootState> registration("ShootState");

using QM_CombatCore::AIStates;
using QM_CombatCore::FighterCore;

/// m; a gunman kept to a smaller circle stands where he is while he shoots.
constexpr float kNoRoomToMove = 1;
/// m beyond the preferred range before he walks back into it.
constexpr float kRangeSlack = 3;
/// s of aiming at a target in cover before firing at the cover.
constexpr float kAimAtCoverTime = 1;
/// How far the aim wanders round the target, as a radius in metres.
constexpr float kAimRandomFactor = 0.5f;

}  // namespace

void ShootState::Describe(eng::Fields& f) {
    f("minBulletsPerBurst", minBulletsPerBurst, {.min = 0});
    f("maxBulletsPerBurst", maxBulletsPerBurst, {.min = 0});
    f("fireRate", fireRate, {.unit = "s", .min = 0});
    f("minBurstDelay", minBurstDelay, {.unit = "s", .min = 0});
    f("maxBurstDelay", maxBurstDelay, {.unit = "s", .min = 0});
    f("canCover", canCover);
    f("minShootTime", minShootTime, {.unit = "s", .min = 0});
    f("maxShootTime", maxShootTime, {.unit = "s", .min = 0});
    f("shootMovementSpeed", shootMovementSpeed, {.unit = "m/s", .min = 0});
    f("holdStillSpeed", holdStillSpeed, {.unit = "m/s", .min = 0});
    // Read-outs.
    f("bulletsPerBurst", bulletsPerBurst);
    f("bulletsFired", bulletsFired);
    f("aimTimer", aimTimer, {.unit = "s"});
    f("stateDuration", stateDuration, {.unit = "s"});
}

void ShootState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    // Refilled on entry and not when the target ducks again, so the wait is spent once for each
    // stay in this state.
    aimTimer = kAimAtCoverTime;
    if (!found_) {
        shooter_.Reset(Get<ShooterFighter>());
        fighterCore_.Reset(Get<FighterCore>());
        found_ = true;
    }
    stateStartTime = world().time().time;
    stateDuration = world().random().Range(minShootTime, maxShootTime);
    // A movement range of 0.5 m, for example, is under the 1 m limit: he then shoots with speed 0
    // and does not take navigation links by himself.
    if (owner && owner->GetMovementRange() < kNoRoomToMove) {
        shootMovementSpeed = 0;
        if (owner->NavAgent) owner->NavAgent->crossesLinksAlone = false;
    }
    if (ShooterFighter* shooter = shooter_.Get()) shooter->StartAiming();
    DrawBurst();
    // Zero is already past, so the first shot goes off the first time Burst is called.
    nextShootTime = 0;
    burstDelay = 0;
}

void ShootState::Exit() {
    if (ShooterFighter* shooter = shooter_.Get()) shooter->StopAiming();
}

void ShootState::DrawBurst() {
    // The integer draw leaves out its upper end, hence the + 1: limits of 3 and 6 become Range(3,
    // 7), which gives 3 to 6 shots.
    bulletsPerBurst = world().random().Range(minBulletsPerBurst, maxBulletsPerBurst + 1);
    bulletsFired = 0;
}

void ShootState::SetSpeed(float speed) {
    if (eng::NavAgent* agent = combatAI->NavAgent.Get()) agent->speed = speed;
}

void ShootState::SetDestination(eng::Vec3 point) {
    if (eng::NavAgent* agent = combatAI->NavAgent.Get()) agent->SetDestination(point);
}

void ShootState::Execute() {
    FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    ShooterFighter* shooter = shooter_.Get();
    if (!fighter || !shooter) return;
    FighterCore* target = fighter->Target();
    if (!target || target->IsDead) {
        combatAI->ChangeState(AIStates::Idle);
        fighter->SetTarget(nullptr);
        return;
    }
    const float dt = world().time().deltaTime;
    // The shooting time runs at half speed while he reloads.
    if (shooter->IsReloading()) stateStartTime += dt * 0.5;
    shooter->UpdateAimingTargets(kAimRandomFactor);
    // Holding still is the frame's default. The branches for a clear and a blocked line replace it
    // below, while a frame that ends at the ammunition check keeps it.
    SetSpeed(holdStillSpeed);
    KeepRange(*fighter, *target);
    if (!CheckAmmunition()) return;
    ReloadWhenEmpty();
    if (LineOfFireClear(*combatAI)) {
        shooter->StartAiming();
        Burst();
        SetSpeed(shootMovementSpeed);
    } else {
        HandleBlockedLine(*target, dt);
    }
    DecideOnCover();
}

// With a preferred range of 8 m, a gunman 12 m away heads for the point 8 m from the target on the
// line between them, while at 10 m he is within the slack and stays. He also stays when the target
// is at or beyond his movement range.
void ShootState::KeepRange(const FighterCore& fighter, const FighterCore& target) {
    const float distance = combatAI->DistanceToTarget;
    const eng::Vec3 targetPosition = target.transform().position();
    const eng::Vec3 own = transform().position();
    if (distance > fighter.PreferredFightingRange + kRangeSlack && distance < combatAI->GetMovementRange())
        SetDestination(targetPosition + eng::Normalized(own - targetPosition) * fighter.PreferredFightingRange);
    else
        SetDestination(own);
}

bool ShootState::CheckAmmunition() {
    const ShooterWeaponObject* gun = shooter_->CurrentShooterWeaponObject();
    if (!gun) {
        combatAI->ChangeState(AIStates::Idle);
        return false;
    }
    // The total is tested, not the magazine, so an empty magazine with a total above zero passes
    // and is left to ReloadWhenEmpty.
    if (gun->TotalAmmoCount <= 0) {
        if (canCover) combatAI->ChangeState(AIStates::Cover);
        return false;
    }
    return true;
}

void ShootState::ReloadWhenEmpty() {
    ShooterFighter& shooter = *shooter_;
    const ShooterWeapon* weapon = shooter.CurrentWeapon();
    const ShooterWeaponObject* gun = shooter.CurrentShooterWeaponObject();
    const FighterCore* core = fighterCore_.Get();
    if (!weapon || !gun || !weapon->autoReload || gun->CurrentAmmoCount > 0) return;
    if (gun->TotalAmmoCount <= 0 && !shooter.hasInfiniteAmmo) return;
    // A reload that has to wait for a shot or another action is tried again on the next frame that
    // gets this far.
    if (shooter.IsShooting() || (core && core->IsBusy())) return;
    shooter.Reload();
}

void ShootState::HandleBlockedLine(const FighterCore& target, float dt) {
    SetSpeed(shootMovementSpeed);
    shooter_->StartAiming();
    if (IsInCover(target)) {
        aimTimer -= dt;
        // Once spent, the timer stays at or below zero, so the bursts continue for as long as the
        // target is in cover and the line is blocked.
        if (aimTimer <= 0) Burst();
        return;
    }
    // Replaces the destination KeepRange chose earlier in the frame.
    SetDestination(target.transform().position());
    // The shooting time does not run while he advances.
    stateStartTime += dt;
}

void ShootState::DecideOnCover() {
    // If something earlier in the frame has already moved him to another state, that choice must
    // stand.
    if (!combatAI->IsInState(AIStates::Shoot)) return;
    // With a duration of 2 s and a 1 s reload, the start has moved on by 0.5 s, so the test passes
    // 2.5 s after entry. When the cover state then says no, it is asked again on the next frame.
    if (world().time().time - stateStartTime < stateDuration || !canCover) return;
    CoverState* shared = CoverState::i.Get();
    if (shared && shared->ShouldCover(combatAI)) combatAI->ChangeState(AIStates::Cover);
}

// With 3 shots and a fire rate of 0.1 s, shots go off at about 0, 0.1 and 0.2 s. The call at 0.3 s
// fires nothing but draws the pause and the next burst, so a 1 s pause ends at 1.3 s.
void ShootState::Burst() {
    const double now = world().time().time;
    if (now < nextShootTime) return;
    if (bulletsFired < bulletsPerBurst) {
        shooter_->Shoot(1);
        ++bulletsFired;
        nextShootTime = now + fireRate;
        return;
    }
    burstDelay = world().random().Range(minBurstDelay, maxBurstDelay);
    nextShootTime = now + burstDelay;
    DrawBurst();
}

}  // namespace QM_ShooterSystem
