// The attack routine of one step, the hitbox sweep of its impact window, and the hits it hands out.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "core/damage/damage_calculator.h"
#include "core/items/qm_settings.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_combat_settings.h"
#include "melee/melee_fighter/melee_fighter.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "melee/melee_fighter/melee_weapon_object.h"

namespace QM_CombatSystem {
namespace {
using QM_CombatCore::FighterAction;

// Below this length a vector counts as having no direction. Code that divides by a length tests
// against it first and uses a zero vector instead, which later steps read as "do not turn" or "do
// not push".
constexpr float kMinDirectionLength = 1e-5f;
/// Layer 2 is left out of every sweep, as of ordinary queries.
constexpr int kIgnoreRaycastLayer = 2;
const eng::Vec3 kUp{0, 1, 0};

// One flag covers a pair animation for a blow that lands, the other for a blow that is blocked.
// Either is enough for the collision and clean-up rules, which treat the two alike.
bool IsSynced(const AttackData& attack) {
    return attack.isSyncedReaction || attack.isSyncedBlockedReaction;
}

eng::Quat FacingGoal(eng::Vec3 attackDir, float rotationOffset) {
    return eng::LookRotation(attackDir) * eng::AngleAxis(rotationOffset, kUp);
}

eng::Vec3 BoxCentre(const eng::BoxCollider& box) {
    // The box's centre is an offset in its own space, so it goes through the transform to follow
    // the position, rotation and scale of the weapon or bone.
    return box.transform().TransformPoint(box.center);
}

/// The seconds until a synced blow lands, given the fraction of the attack at which it does.
float SecondsUntil(float fraction, float attackLength, float timer) {
    // With a fraction of 0.5, a 2 s attack and a timer at 0.4 s, the moment is 1.0 s and the
    // result 0.6 s. Once the moment has passed the result stays at 0. The fraction must not be
    // negative, since clamp needs its lower bound to be no greater than its upper one.
    const float at = fraction * attackLength;
    return std::clamp(at - timer, 0.0f, at);
}
}  // namespace

// Plays one step as a coroutine: it fixes attack and target, places both fighters, starts the
// clip, then advances Windup, Impact and Cooldown from the clip's own timer. It ends in CloseStep,
// or hands over to a new Attack for the next combo step. The target is held as a Ref and resolved
// again after waiting, because it may vanish between frames.
eng::Routine MeleeFighter::Attack(eng::Ref<FighterCore> targetRef) {
    FighterCore* self = core.Get();
    if (!self) co_return;
    self->StopMovement = false;
    self->TriggerOnStartAction();
    OnStartAttack.Raise();
    self->SetAction(FighterAction::Attacking);
    self->TargetOfAttack = targetRef;
    AttackState = AttackStates::Windup;

    // The index can be left over from a longer list: 3 with a list of two entries goes back to 0.
    // An empty list also gives 0, and then the default slot without an attack leads to the error
    // exit.
    if (comboCount < 0 || comboCount >= int(CurrAttacksList.size())) comboCount = 0;
    const AttackSlot slot = CurrAttacksList.empty() ? AttackSlot{} : CurrAttacksList[size_t(comboCount)];
    AttackData* attack = slot.attack;
    if (isChargedInput && slot.canBeCharged && slot.chargedAttack) attack = slot.chargedAttack;
    if (!attack) {
        eng::log::Error("[MeleeFighter] {}: the chosen step has no attack", object().name());
        // The action is already set to Attacking and its start has been announced, so even this
        // exit goes through CloseStep. The null attack makes CloseStep pass over the synced-pair
        // clean-up.
        step_ = {targetRef, nullptr, true};
        CloseStep(true);
        co_return;
    }
    FighterCore* target = targetRef.Get();
    if (target && attack->moveToTarget) {
        // A snap puts the fighters at a set spacing, so collisions are forced off for it. The flag
        // is written into the attack data itself, and CloseStep later switches collisions back on
        // for the fighters.
        if (attack->moveType == TargetMatchType::Snap) attack->ignoreCollisions = true;
        self->IgnoreCollisions = attack->ignoreCollisions;
        if (IsSynced(*attack)) target->IgnoreCollisions = attack->ignoreCollisions;
    }
    // Remembered before the input flag is cleared, because the combo code far below needs it to
    // send the chain back to its first entry after a charged attack.
    const bool wasChargedAttack = isChargedInput;
    isChargedInput = false;
    CurrAttack = attack;
    CurrAttackContainer = slot.Container;
    // CloseStep reads the target and attack from this record and not from the routine's locals, so
    // it must be filled before anything below can end the step.
    step_ = {targetRef, attack, true};

    // A counter waits for the countered blow to reach its moment, and no longer once that blow is over.
    if (attackStartDelay > 0 && target) {
        MeleeFighter* countered = target->Get<MeleeFighter>();
        if (countered && countered->CurrAttack) {
            eng::Ref<MeleeFighter> watched(countered);
            const AttackData* awaited = countered->CurrAttack;
            const float delay = attackStartDelay;
            // The condition runs on later frames, so it captures copies and a Ref rather than
            // locals by reference. Comparing CurrAttack with the awaited pointer notices both an
            // ended blow and one replaced by another. With a delay of 0.3, the wait ends when the
            // countered attack has played 30 percent.
            eng::Until reached([watched, awaited, delay] {
                const MeleeFighter* m = watched.Get();
                const FighterCore* c = m ? m->core.Get() : nullptr;
                return !m || !c || c->IsDead || m->CurrAttack != awaited || m->AttackTimeNormalized >= delay;
            });
            co_await reached;
        }
    }
    // Cleared even when no wait took place, so that the delay chosen for one counter can't hold
    // back a later ordinary attack.
    attackStartDelay = 0;
    // Frames may have passed during the wait, so the earlier pointer can no longer be used.
    target = targetRef.Get();

    OnAttack.Raise(target);
    eng::Vec3 attackDir = transform().forward();
    // Taken before any placement. The steady move in the loop measures its whole displacement from
    // this point.
    const eng::Vec3 startPos = transform().position();
    eng::Vec3 targetPos{0};
    eng::Vec3 rootMotionScaleFactor{1, 1, 1};
    bool willAttackBeBlocked = false;
    bool syncedReactionPlayed = false;
    bool shouldStartBlockingEarlier = false;

    if (target) {
        willAttackBeBlocked = WillTargetBlockAttack(target, attack);
        target->BeingAttacked(self);
        eng::Vec3 toTarget = target->transform().position() - transform().position();
        // Height is dropped so that the fighter turns and moves only in the ground plane. An
        // offset of (3, 2, 4) becomes (3, 0, 4), length 5, direction (0.6, 0, 0.8). Fighters
        // standing on one spot give a zero direction, which also keeps the loop from turning.
        toTarget.y = 0;
        const float length = eng::Length(toTarget);
        attackDir = length > kMinDirectionLength ? toTarget / length : eng::Vec3(0);
        if (attack->rotateToTarget && attack->GetRotationType() == RotationType::Snap)
            transform().SetRotation(FacingGoal(attackDir, attack->rotateToTargetSettings.rotationOffset));
        if (attack->moveToTarget) PlaceForMove(*attack, *target, attackDir, targetPos, rootMotionScaleFactor);

        const MeleeWeapon* weapon = CurrentMeleeWeapon();
        eng::Vec3 apart = target->transform().position() - transform().position();
        apart.y = 0;
        // Measured again because a snap may just have moved either fighter. With a minimum of 1.5
        // and a distance of 0.9, the target is asked to back off by 0.6. Synced and moving attacks
        // are left out, as they set their own spacing.
        const float flatDistance = eng::Length(apart);
        if (weapon && weapon->minAttackDistance > flatDistance && !IsSynced(*attack) && !attack->moveToTarget)
            StartRoutine(target->PullBackCharacter(self, weapon->minAttackDistance - flatDistance));

        if (target->CheckIfAttackKills(self->CurrentWeapon(), attack->damage, willAttackBeBlocked) &&
            !attack->isFinisher && !attack->reaction.willBeKnockedDown) {
            // A killing blow that is neither a finisher nor a knockdown does not run as a pair.
            // With the flag off, the synced reaction is never started and the hit comes from the
            // hitbox sweep instead.
            self->IsInSyncedAnimation = false;
            target->IsInSyncedAnimation = false;
        } else {
            if (willAttackBeBlocked) {
                // A blocked pair only notes that the block must start ahead of contact.
                // IsInSyncedAnimation is not set here, unlike for a synced reaction that lands.
                shouldStartBlockingEarlier = attack->overrideBlockedReaction && attack->isSyncedBlockedReaction;
            } else if (attack->overrideReaction && attack->isSyncedReaction) {
                self->IsInSyncedAnimation = true;
                target->IsInSyncedAnimation = true;
            }
            if (self->IsInSyncedAnimation) {
                // The address of the clip info marks which attack owns the pair. The combo
                // hand-over and CloseStep compare against it, so they don't release a pair that
                // belongs to a different attack.
                self->CurrSyncedAction = &attack->clipInfo;
                target->CurrSyncedAction = &attack->clipInfo;
            }
        }
    }

    QM_Core::AnimGraph* graph = animGraph.Get();
    if (graph)
        graph->Crossfade(attack->clipInfo.clip, &attack->clipInfo, true, QM_Core::Mask::Null, false, 0.2f, 0.2f,
                         FighterCore::MeleeFightSpeed, {}, {}, false, {});
    self->MatchingTargetDeltaPos = eng::Vec3(0);
    self->IsMatchingTarget = false;
    float timer = 0;
    // The clip plays at MeleeFightSpeed, so its length shrinks by that factor: a 1.8 s clip at
    // speed 1.5 lasts 1.2 s. All fractions in the attack data are taken against this value.
    const float attackLength = graph ? graph->currentClipStateInfo.clipLength / FighterCore::MeleeFightSpeed : 0;

    while (true) {
        graph = animGraph.Get();
        const float clipTimer = graph ? graph->currentClipStateInfo.timer : 0;
        // Being hit or dying cuts the attack short at once, whatever phase it is in. CloseStep
        // then switches off a hitbox that may still be active.
        if (clipTimer > attackLength || self->Action == FighterAction::TakingHit || self->IsDead) break;
        if (world().time().timeScale != 0) {
            // A timer that no longer advances means the clip is over or was replaced. The test is
            // skipped at time scale 0, where a standing timer only means a pause. It also guards
            // the division below: without a graph both timers are 0 and the loop ends before
            // dividing by a zero length.
            if (timer >= clipTimer) break;
            timer = clipTimer;
            const float n = timer / attackLength;
            AttackTimeNormalized = n;
            target = targetRef.Get();
            const float dt = world().time().deltaTime;

            if (target && self->IsInSyncedAnimation && !syncedReactionPlayed && !willAttackBeBlocked &&
                attack->overrideReaction && attack->isSyncedReaction) {
                // The target is held still even before syncStartTime, so it can't walk out of the
                // spot from which the pair animation begins.
                target->StopMovement = true;
                if (n >= attack->syncStartTime) {
                    // Set before the call so the reaction is handed out once per step. The blow is
                    // sent now, although it lands later; the hit data carries the seconds left
                    // until contact.
                    syncedReactionPlayed = true;
                    target->TakeHit(GetHitData(*this, *target, attack->reaction, std::nullopt,
                                               SecondsUntil(attack->hittingTime, attackLength, timer)),
                                    self);
                }
            }
            if (target && shouldStartBlockingEarlier && n >= attack->blockSyncStartTime) {
                // The flag doubles as the once-only guard. The outcome is passed as blocked
                // outright, since it was settled when the step began, and the target is told
                // beforehand that its block animation starts early.
                shouldStartBlockingEarlier = false;
                target->PlayingBlockAnimationEarlier = true;
                target->TakeHit(GetHitData(*this, *target, attack->blockedReaction, true,
                                           SecondsUntil(attack->blockedHittingTime, attackLength, timer)),
                                self);
            }

            if (target && attack->moveToTarget && attack->moveType != TargetMatchType::Snap &&
                attack->moveStartTime <= n && n <= attack->moveEndTime) {
                self->IsMatchingTarget = true;
                if (attack->moveType == TargetMatchType::ScaleRootMotion) {
                    const eng::Vec3 delta = animator ? animator->deltaPosition() : eng::Vec3(0);
                    // The clip's own movement of this frame is stretched per axis by the factors
                    // from PlaceForMove, so the timing of the clip is kept while the distance
                    // covered fits the target.
                    self->MatchingTargetDeltaPos = delta * rootMotionScaleFactor;
                } else {
                    const float window = (attack->moveEndTime - attack->moveStartTime) * attackLength;
                    // Spreads the displacement evenly over the window. A window of 0.5 in a 0.8 s
                    // attack lasts 0.4 s; covering 2 units at 0.02 s per frame gives 0.1 per
                    // frame. A window without width gives no movement instead of a division by
                    // zero.
                    self->MatchingTargetDeltaPos = window > 0 ? (targetPos - startPos) * dt / window : eng::Vec3(0);
                }
            } else if (target && attack->moveToTarget && attack->moveType == TargetMatchType::Snap && graph &&
                       graph->currentClipInfo() && n <= graph->currentClipInfo()->TranistionInAndOut.x) {
                // The snapped fighter is put back on its spot each frame until n passes the
                // transition-in value, so movement during the blend can't shift it. After that it
                // is free again.
                FighterCore* mover = attack->snapTarget == SnapTarget::Victim ? target : self;
                mover->transform().SetPosition(moveToPos);
            } else {
                self->IsMatchingTarget = false;
            }

            if (attack->rotateToTarget && eng::Length(attackDir) > 0) {
                const eng::Quat goal = FacingGoal(attackDir, attack->rotateToTargetSettings.rotationOffset);
                const RotationSettings& turn = attack->rotateToTargetSettings;
                // Snap turning was done once before the loop; only the two gradual kinds are
                // handled here. AlwaysRotate is limited by a turning speed, Linear by its time
                // window.
                if (turn.rotationType == RotationType::AlwaysRotate) {
                    transform().SetRotation(
                        eng::RotateTowards(transform().rotation(), goal, rotationSpeedDuringAttack * dt));
                } else if (turn.rotationType == RotationType::Linear && turn.rotateStartTime <= n &&
                           n <= turn.rotateEndTime) {
                    const float span = turn.rotateEndTime - turn.rotateStartTime;
                    // Runs from 0 to 1 across the window: at n = 0.3 in a window from 0.2 to 0.4
                    // it is 0.5. A window without width goes straight to the goal.
                    const float t = span > 0 ? (n - turn.rotateStartTime) / span : 1.0f;
                    transform().SetRotation(eng::Slerp(transform().rotation(), goal, t));
                }
            }

            if (AttackState == AttackStates::Windup) {
                if (n >= attack->impactStartTime) {
                    AttackState = AttackStates::Impact;
                    // The collider is chosen first, since the starting point of the sweep is read
                    // from it. The handled list is emptied so that objects struck in an earlier
                    // window can be struck again. Sweeping begins on the next frame, from the
                    // position stored here.
                    EnableActiveCollider(*attack);
                    ForgetHandled();
                    if (eng::BoxCollider* box = activeCollider.Get()) prevColliderPos = BoxCentre(*box);
                }
            } else if (AttackState == AttackStates::Impact) {
                // A synced pair gets its hit through TakeHit above, so sweeping as well would
                // strike the target twice. The sweep comes before the end test, so the frame that
                // closes the window still covers its last stretch of movement.
                if (!self->IsInSyncedAnimation) HandleColliderSweep(target);
                if (n >= attack->impactEndTime) {
                    AttackState = AttackStates::Cooldown;
                    DisableActiveCollider();
                    ForgetHandled();
                }
            } else if (AttackState == AttackStates::Cooldown && doCombo && !CurrAttacksList.empty() &&
                       !(attack->waitForNextAttack && n < attack->waitForAttackTime)) {
                doCombo = false;
                // In a list of three, entries 0, 1 and 2 are followed by 1, 2 and 0. A charged
                // attack always leads back to entry 0.
                comboCount = wasChargedAttack ? 0 : (comboCount + 1) % int(CurrAttacksList.size());
                if (!target || !target->IsDead) {
                    if (self->CurrSyncedAction == &attack->clipInfo && IsSynced(*attack)) {
                        self->IsInSyncedAnimation = false;
                        if (target) target->IsInSyncedAnimation = false;
                    }
                    // This exit skips CloseStep on purpose: the action stays Attacking and the
                    // combo index survives. The record must be released before the next routine
                    // starts, because that routine fills the same record for itself.
                    step_.active = false;
                    StartRoutine(Attack(targetRef));
                    co_return;
                }
            }
        }
        co_await eng::NextFrame();
    }
    CloseStep(true);
}

// Works out where the move should end and, for a snap, carries it out at once. attackDir must be
// flat and either unit length or zero. Results go to the two reference arguments and to moveToPos,
// which the attack loop reads on later frames.
void MeleeFighter::PlaceForMove(AttackData& attack, FighterCore& target, eng::Vec3 attackDir, eng::Vec3& targetPos,
                                eng::Vec3& rootMotionScaleFactor) {
    FighterCore* self = core.Get();
    const eng::Vec3 position = transform().position();
    targetPos = target.transform().position() - attackDir * attack.distanceFromTarget;
    if (!target.isPlayer) target.StopMovement = true;
    if (attack.moveType == TargetMatchType::ScaleRootMotion) {
        const float length = attack.clipInfo.length();
        const eng::Vec3 end = attack.rootCurves.GetPositionAtTime(attack.moveEndTime * length);
        const eng::Vec3 begin = attack.rootCurves.GetPositionAtTime(attack.moveStartTime * length);
        const eng::Vec3 delta = targetPos - position;
        // Turns the movement recorded in the clip from its own forward axis towards the target, so
        // that it can be compared with the needed movement axis by axis.
        const eng::Vec3 v = eng::LookRotation(delta) * (end - begin);
        // Each factor is needed movement over recorded movement: 3 units needed where the clip
        // covers 2 gives 1.5 at a mask of 1, and a mask of 0 stops that axis. Where the clip
        // doesn't move, the divisor 1 keeps the result finite.
        for (int axis = 0; axis < 3; ++axis)
            rootMotionScaleFactor[axis] = delta[axis] * attack.weightMask[axis] / (v[axis] == 0 ? 1.0f : v[axis]);
    }
    moveToPos = targetPos;
    if (attack.moveType == TargetMatchType::Snap) {
        // Exactly one fighter is moved. A moved victim goes in front of the attacker or to a point
        // in the attacker's space; a moved attacker goes to the usual distance or to a point in
        // the victim's space.
        if (attack.snapTarget == SnapTarget::Victim) {
            moveToPos = attack.snapType == SnapType::Distance
                            ? position + attackDir * attack.distanceFromTarget
                            : transform().TransformPoint(attack.localPositionFromTarget);
            target.transform().SetPosition(moveToPos);
        } else {
            if (attack.snapType == SnapType::LocalPosition)
                moveToPos = target.transform().TransformPoint(attack.localPositionFromTarget);
            if (self) self->transform().SetPosition(moveToPos);
        }
    }
    // The ray starts slightly above the spot so that ground at the same height is still found.
    // Only the heights are corrected, and only on a hit; otherwise the target's own height stands.
    eng::Physics* physics = world().module<eng::Physics>();
    const QM_Core::QMSettings* settings = QM_Core::QMSettings::i.Get();
    eng::RaycastHit hit;
    if (physics && settings &&
        physics->Raycast(moveToPos + kUp * 0.1f, -kUp, hit, MeleeCombatSettings::VerticalLimitForAttacksNow() + 1,
                         settings->groundLayer, eng::QueryTriggers::Ignore)) {
        moveToPos.y = hit.point.y;
        targetPos.y = hit.point.y;
    }
}

// Common end of a step that isn't followed by a combo step. It undoes what Attack set on both
// fighters, and copes with either of them being gone. With raiseEnd false the clean-up still
// happens but nothing is announced.
void MeleeFighter::CloseStep(bool raiseEnd) {
    FighterCore* self = core.Get();
    FighterCore* target = step_.target.Get();
    const AttackData* attack = step_.attack;
    step_.active = false;
    if (self) {
        if (attack && self->CurrSyncedAction == &attack->clipInfo && IsSynced(*attack)) {
            self->IsInSyncedAnimation = false;
            if (target) target->IsInSyncedAnimation = false;
        }
        // Must follow the release of the pair above: while a fighter is still marked as synced,
        // collisions stay off, because the running pair needs the overlap.
        if (self->IgnoreCollisions && !self->IsInSyncedAnimation) {
            self->IgnoreCollisions = false;
            if (target) target->IgnoreCollisions = false;
        }
        self->IsMatchingTarget = false;
        self->MatchingTargetDeltaPos = eng::Vec3(0);
    }
    if (target) {
        target->AttackOver(self);
        if (!isPlayer) target->StopMovement = false;
    }
    AttackState = AttackStates::Idle;
    comboCount = 0;
    if (self) self->TargetOfAttack.Reset();
    CurrAttack = nullptr;
    DisableActiveCollider();
    // If a hit or another action has taken over meanwhile, the end is not announced and the new
    // action isn't reset.
    if (raiseEnd && self && self->Action == FighterAction::Attacking) {
        self->TriggerOnEndAction();
        OnEndAttack.Raise();
        self->ResetActionToNone(FighterAction::Attacking);
    }
}

void MeleeFighter::EnableActiveCollider(const AttackData& attack) {
    if (attack.hitboxToUse == AttackHitbox::Weapon) {
        // The weapon's box is looked up only while none is stored, then reused. Other hitboxes are
        // looked up by the number of their enum value on each call.
        if (!weaponCollider)
            if (MeleeWeaponObject* held = CurrentMeleeWeaponObject())
                weaponCollider.Reset(held->Get<eng::BoxCollider>());
        activeCollider = weaponCollider;
        CurrentMeleeBoneWeapon.Reset(CurrentMeleeWeaponObject());
    } else {
        activeCollider.Reset(BoneColliderFor(int(attack.hitboxToUse)));
        eng::BoxCollider* box = activeCollider.Get();
        CurrentMeleeBoneWeapon.Reset(box ? box->Get<MeleeWeaponObject>() : nullptr);
    }
    OnEnableHit.Raise(CurrentMeleeBoneWeapon.Get());
    if (!activeCollider) eng::log::Error("There is no collider for {}", eng::NameOf(attack.hitboxToUse));
}

void MeleeFighter::ForgetHandled() {
    prevGameObj.Reset();
    handled_.clear();
}

// Tests two things per frame: what the box touches now, and, if that struck nothing, what it
// passed through since the last frame. The second test catches thin targets that a fast swing
// would skip between two frames.
void MeleeFighter::HandleColliderSweep(FighterCore*) {
    eng::BoxCollider* box = activeCollider.Get();
    eng::Physics* physics = world().module<eng::Physics>();
    if (!box || box->object().IsDestroyed() || !physics || !CurrAttack) return;
    const eng::Vec3 centre = BoxCentre(*box);
    const eng::Vec3 move = centre - prevColliderPos;
    const float travelled = eng::Length(move);
    const eng::Vec3 dir = travelled > kMinDirectionLength ? move / travelled : eng::Vec3(0);
    // The physics calls want half sizes in world units, so the local size is scaled first: 0.4 at
    // scale 2 gives 0.4 as half size.
    const eng::Vec3 halfExtents = box->size * box->transform().lossyScale() * 0.5f;
    const eng::Quat orientation = box->transform().rotation();
    // Starts from all layers and removes the fighter's own, the box's own and the ignored one, so
    // a swing can't strike its own side of these layers.
    const uint32_t mask = ~((1u << object().layer()) | (1u << kIgnoreRaycastLayer) | (1u << box->object().layer()));

    bool handled = false;
    std::vector<eng::Collider*> overlaps;
    physics->OverlapBox(centre, halfExtents, overlaps, orientation, mask, eng::QueryTriggers::Collide);
    for (eng::Collider* c : overlaps) {
        if (!c) continue;
        // An overlap reports no contact point, so the collider's point nearest to the attacker
        // stands in for it.
        if (SweepCandidate(&c->object(), c, c->ClosestPoint(transform().position()), dir, handled)) break;
    }
    if (!handled && travelled > kMinDirectionLength) {
        std::vector<eng::RaycastHit> hits;
        physics->BoxCastAll(prevColliderPos, halfExtents, dir, hits, orientation, travelled, mask,
                            eng::QueryTriggers::Collide);
        for (const eng::RaycastHit& hit : hits) {
            if (!hit.collider) continue;
            eng::RigidBody* body = hit.rigidBody();
            eng::Object* hitObject = body ? &body->object() : &hit.collider->object();
            if (SweepCandidate(hitObject, hit.collider, hit.point, dir, handled)) break;
        }
    }
    // Stored last, since the cast above still needs the old position, and stored after a hit too,
    // so that the next frame starts where this one ended.
    prevColliderPos = centre;
}

// Returns true when the caller should stop looking. Objects without a Damagable and objects
// already struck in this window return false and leave handled unchanged, so the search goes on
// past them.
bool MeleeFighter::SweepCandidate(eng::Object* hitObject, eng::Collider* hitCollider, eng::Vec3 point, eng::Vec3 dir,
                                  bool& handled) {
    if (!hitObject || !hitObject->Get<QM_Core::Damagable>()) return false;
    const eng::Ref<eng::Object> key(hitObject);
    if (std::find(handled_.begin(), handled_.end(), key) != handled_.end()) return false;
    // Entered before the hit is handed out, so that the object already counts as struck whatever
    // the hit sets off.
    handled_.push_back(key);
    prevGameObj = key;
    HandleHitObject(*hitObject, *hitCollider, point, dir);
    handled = true;
    // CurrAttack is read again because handling the hit may have ended the step.
    return !CurrAttack || !CurrAttack->canHitMultipleTargets;
}

void MeleeFighter::HandleHitObject(eng::Object& hitObject, eng::Collider& hitCollider, eng::Vec3 point, eng::Vec3 dir) {
    eng::BoxCollider* box = activeCollider.Get();
    if (!CurrAttack || !box) return;
    // A fighter gets the full hit data and decides the outcome itself, so no damage is applied
    // here. Anything else takes damage and a push directly; it must carry a Damagable, which
    // SweepCandidate has checked.
    if (FighterCore* victim = hitObject.GetInParent<FighterCore>()) {
        victim->OnTriggerEnterAction(*box, weaponCollider.Get(),
                                     GetHitData(*this, *victim, std::nullopt, std::nullopt, 0));
        OnAttackHit.Raise(CurrAttack, victim);
        return;
    }
    QM_Core::Damagable* damagable = hitObject.Get<QM_Core::Damagable>();
    const float damage = CalculateDamage(CurrentMeleeWeapon(), CurrAttack->damage, damagable);
    damagable->TakeDamage(damage, QM_Core::HitType::Melee, core.Get());
    ApplyHitForce(hitCollider, point, dir, damage * 0.5f);
}

void MeleeFighter::ApplyHitForce(eng::Collider& hitCollider, eng::Vec3 hitPoint, eng::Vec3 hitDir, float force) {
    eng::RigidBody* body = hitCollider.object().Get<eng::RigidBody>();
    if (!body) body = hitCollider.attachedRigidBody();
    const eng::Vec3 direction = eng::Normalized(hitDir);
    // The direction is zero when the box hardly moved since the last frame. The damage still
    // counts then, but there is no way to push.
    if (!body || eng::Length(direction) == 0) return;
    body->AddForceAtPosition(direction * force, hitPoint, eng::ForceMode::Impulse);
}

float MeleeFighter::CalculateDamage(const QM_CombatCore::CombatWeapon* weapon, float attackDamage,
                                    const QM_Core::Damagable* damagable) {
    const float weaponDamage = weapon ? weapon->GetAttributeValue<float>("Damage") : 0;
    return QM_Core::DamageCalculator::CalculateDamage(weaponDamage, attackDamage, damagable);
}

// Packs the attacker's current attack into the form a fighter receives. A reaction passed in wins
// over the attack's own. An empty willBeBlocked stays empty in the result, leaving the question
// open for the receiver.
CombatHitData MeleeFighter::GetHitData(const MeleeFighter& attacker, const FighterCore& target,
                                       std::optional<QM_CombatCore::Reaction> reaction,
                                       std::optional<bool> willBeBlocked, float hittingTime) {
    CombatHitData hit;
    const AttackData* attack = attacker.CurrAttack;
    hit.HitType = QM_Core::HitType::Melee;
    if (attacker.CurrAttackContainer) hit.AttackType = attacker.CurrAttackContainer->attackType;
    if (attack) {
        hit.ReactionTag = attack->reactionTag;
        hit.IsFinisher = attack->isFinisher;
        hit.HitDirection = attack->hitDirection;
        hit.IsUnBlockableHit = attack->isUnblockableAttack;
        hit.CanHitMultipleTargets = attack->canHitMultipleTargets;
        hit.AttackName = attack->Name();
    }
    hit.WillBeBlocked = willBeBlocked;
    hit.Reaction = std::move(reaction);
    hit.HittingTime = hittingTime;
    const FighterCore* attackerCore = attacker.core.Get();
    hit.Damage = CalculateDamage(attackerCore ? attackerCore->CurrentWeapon() : nullptr, attack ? attack->damage : 0,
                                 target.Damagable.Get());
    // For this choice an open outcome counts as not blocked. Without the matching override flag
    // the reaction stays empty.
    if (!hit.Reaction && attack) {
        if (willBeBlocked.value_or(false) && attack->overrideBlockedReaction) hit.Reaction = attack->blockedReaction;
        if (!willBeBlocked.value_or(false) && attack->overrideReaction) hit.Reaction = attack->reaction;
    }
    return hit;
}

// Called on the fighter being struck, with the attacker as argument. The result is the point of
// the attacker's hitbox nearest to this fighter, or to its weapon while it is blocking.
std::optional<eng::Vec3> MeleeFighter::GetHitPoint(MeleeFighter* attacker) {
    if (!attacker || !attacker->CurrAttack || !core) return std::nullopt;
    // A synced blow can be sent during Windup, before the impact window has picked a collider, so
    // the one for this attack is picked here.
    attacker->EnableActiveCollider(*attacker->CurrAttack);
    eng::BoxCollider* box = attacker->activeCollider.Get();
    if (!box) return std::nullopt;
    const eng::BoxCollider* guard = weaponCollider.Get();
    const eng::Vec3 reference = core->IsBlocking() && guard ? guard->transform().position() : transform().position();
    // The engine answers closest points of a switched-off shape as well, so the box stays as it is.
    const eng::Vec3 point = box->ClosestPoint(reference);
    attacker->DisableActiveCollider();
    return point;
}

}  // namespace QM_CombatSystem
