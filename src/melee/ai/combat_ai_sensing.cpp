// What the brain sees and how it answers: targets in its field of view and line of sight, allies alerted
// nearby, and the block or dodge it may choose when attacked.

#include "core/damage/damagable.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/combat_weapon.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
/// m; the radius of the line of sight.
constexpr float kSightRadius = 0.2f;
/// m; half the height of the box searched for allies.
constexpr float kAlertHalfHeight = 5;
/// s before an alerted ally takes on the target.
constexpr float kAlertDelay = 0.5f;
/// s of a block the brain chooses, between these.
constexpr float kBlockMin = 1, kBlockMax = 2;

// Falls back to the object's own position when there is no animator or no neck bone, so the caller
// gets a usable point either way.
eng::Vec3 NeckOf(const eng::Component& character) {
    if (const auto* animator = character.Get<eng::Animator>())
        if (const eng::Transform* neck = animator->GetBone(eng::Bone::Neck)) return neck->position();
    return character.transform().position();
}
}  // namespace

// Returns the first candidate in list order that passes both tests, which need not be the nearest,
// or null when none does.
FighterCore* CombatAIController::FindTarget() {
    FighterCore* fighter = Fighter.Get();
    if (!fighter) return nullptr;
    const eng::Vec3 position = transform().position();
    const eng::Vec3 forward = transform().forward();
    // A copy: the sensor may change the list while it is read.
    const std::vector<eng::Ref<FighterCore>> inRange = fighter->TargetsInRange;
    for (const eng::Ref<FighterCore>& candidate : inRange) {
        FighterCore* other = candidate.Get();
        if (!other) continue;
        // Fov is the whole cone, so half of it counts to each side: with 90, a target 45 degrees
        // off passes and one at 46 does not. Height is part of the angle, and the physics cast
        // below is spared for targets outside the cone.
        if (eng::Angle(forward, other->transform().position() - position) > Fov / 2) continue;
        if (LineOfSightCheck(other)) return other;
    }
    return nullptr;
}

eng::Vec3 CombatAIController::GetDetectionRayOrigin() const {
    return transform().position() + eng::Vec3(0, detectionRayOriginOffset, 0);
}

eng::Vec3 CombatAIController::GetDetectionRayTarget(FighterCore* target) const {
    if (!target && Fighter) target = Fighter->Target();
    // Without a target the result is the world origin, which looks like any other point;
    // LineOfSightCheck therefore makes sure of its target before it asks.
    if (!target) return eng::Vec3(0);
    const eng::Animator* animator = target->Get<eng::Animator>();
    const bool inCover = animator && animator->HasParameter("CoverMode") && animator->GetBool("CoverMode");
    const float height = inCover ? detectionRayTargetInCoverOffset : detectionRayTargetOffset;
    return target->transform().position() + eng::Vec3(0, height, 0);
}

bool CombatAIController::LineOfSightCheck(FighterCore* target) {
    if (NavAgent && NavAgent->IsOnLink()) return false;
    if (!target && Fighter) target = Fighter->Target();
    eng::Physics* physics = world().module<eng::Physics>();
    if (!target || !physics) return false;
    const eng::Vec3 origin = GetDetectionRayOrigin();
    const eng::Vec3 toAim = GetDetectionRayTarget(target) - origin;
    eng::RaycastHit hit;
    // Sight is clear when the sphere meets nothing in obstacleMask. The cast is as long as the way
    // to the aim point, so obstacles behind the target do not count.
    return !physics->SphereCast(origin, kSightRadius, toAim, hit, eng::Length(toAim), obstacleMask);
}

void CombatAIController::AlertNearbyAllies() {
    eng::Physics* physics = world().module<eng::Physics>();
    if (!physics) return;
    std::vector<eng::Collider*> found;
    // The box takes half sizes: an AlertRange of 10 reaches 5 m to each side along the world axes,
    // however the AI is turned. The mask holds just this object's own layer, so allies on another
    // layer are not found.
    physics->OverlapBox(transform().position(), eng::Vec3(AlertRange / 2, kAlertHalfHeight, AlertRange / 2), found,
                        eng::Identity(), 1u << object().layer());
    const eng::Vec3 from = NeckOf(*this);
    for (eng::Collider* collider : found) {
        if (&collider->object() == &object()) continue;
        CombatAIController* ally = collider->object().Get<CombatAIController>();
        // Allies that already have a target keep it and are not alerted.
        if (!ally || !ally->Fighter || ally->Fighter->Target()) continue;
        eng::RaycastHit hit;
        // The line meets the ally's own body, so an ally in the open is alerted.
        if (physics->Linecast(from, NeckOf(*ally), hit)) StartRoutine(AlertAlly(eng::Ref<CombatAIController>(ally)));
    }
}

// Holds a reference because the ally may be destroyed during the delay. The target is read after
// the wait, so the ally gets the one this fighter has by then.
eng::Routine CombatAIController::AlertAlly(eng::Ref<CombatAIController> ally) {
    co_await eng::Seconds(kAlertDelay);
    if (CombatAIController* a = ally.Get()) a->SetTarget(Fighter ? Fighter->Target() : nullptr);
}

void CombatAIController::OnBeingAttacked(FighterCore*) {
    FighterCore* fighter = Fighter.Get();
    if (!fighter) return;
    const CombatWeapon* weapon = fighter->CurrentWeapon();
    if (!weapon || fighter->IsInSyncedAnimation || !fighter->Target()) return;
    const auto& reaction = fighter->CurrReaction();
    // False only while the fighter is taking a hit whose reaction will knock it down.
    const bool exposed = fighter->Action != FighterAction::TakingHit || !(reaction && reaction->willBeKnockedDown);
    eng::Random& random = world().random();
    if (weapon->canBlock && exposed && !fighter->IsKnockedDown && (canInteruptActionToBlock || !fighter->IsBusy())) {
        // The roll starts at 1, so a chance of 0 never blocks; with a chance of 30, a roll of 30
        // blocks and 31 does not. Success does not return, so the dodge is still considered below.
        if (chanceForBlockingAttack >= float(random.Range(1, 101))) {
            fighter->SetIsBlocking(true);
            blockingTimer = random.Range(kBlockMin, kBlockMax);
        }
    }
    // A brain already in Attack does not dodge, as DodgeAndAttack ends by entering that same
    // state.
    if (!fighter->CanDodge || fighter->Action == FighterAction::Dodging || IsInState(AIStates::Attack)) return;
    if (!exposed || fighter->IsKnockedDown || (fighter->IsBusy() && !canInteruptActionToDodge)) return;
    if (chanceForDodgingAttack >= float(random.Range(1, 101))) StartRoutine(DodgeAndAttack());
}

// The attack waits until the whole dodge routine has finished; without a fighter there is nothing
// to wait for and the state changes at once.
eng::Routine CombatAIController::DodgeAndAttack() {
    if (FighterCore* fighter = Fighter.Get()) {
        eng::Routine dodge = fighter->Dodge(eng::Vec3(0), false);
        co_await std::move(dodge);
    }
    ChangeState(AIStates::Attack);
}

}  // namespace QM_CombatCore
