// Aiming of the shooting fighter: the aim state, the aim points, the upper body's turn, the arms' alignment and
// IK after the animator has posed the skeleton, and throwing.

#include <cmath>

#include "core/animation/anim_graph.h"
#include "core/animation/animator_parameters.h"
#include "core/items/item_equipper.h"
#include "core/util/async_util.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/aiming/shooting_aim_controller.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"
#include "shooter/weapons/throwable_item_object.h"

namespace QM_ShooterSystem {
namespace {
using QM_CombatCore::FighterAction;

// Shoot and HandleCharging refuse for this long after StartAiming, so no shot leaves while the
// arms are still coming up.
constexpr float kAimBlendSeconds = 0.2f;
constexpr float kAimPointBlendSpeed = 1000;  ///< m/s the player's aim point may move.
constexpr float kHipsConeDegrees = 75;       ///< The aim point stays within this of the hips' forward.
constexpr float kAlignSmoothSpeed = 100;     ///< 1/s, rate at which the arm alignment takes hold.
constexpr float kAiMinTargetDistance = 2;    ///< m; a nearer target is aimed at from this far.
constexpr float kAiAimHeight = 1;            ///< m above the target's feet.
constexpr float kAiIdleAimDistance = 10;     ///< m ahead without a target.
constexpr float kThrowSpin = 10;             ///< rad/s, most spin on each axis of a throw.
constexpr float kMinBodyTurnDistance = 0.001f;

// A round may sit beneath a template root. Detaching has to act on that root, or the two would be
// torn apart; a round without a parent stands for itself.
eng::Object& Holder(ShooterAmmoObject& p) {
    return p.object().parent() ? *p.object().parent() : p.object();
}
}  // namespace

// Repeating the call during an aim does not start it again, but it can end the aim: when CanAim
// has been cleared, or when the gun is empty and may not be aimed without ammo.
void ShooterFighter::StartAiming() {
    ShooterWeapon* gun = CurrentWeapon();
    ThrowableItem* throwable = CurrentThrowableItem();
    if (gun && !gun->canAimWithoutAmmo) {
        ShooterWeaponObject* held = CurrentShooterWeaponObject();
        if (held && held->CurrentAmmoCount == 0) {
            // The magazine can already read empty while the last round's shot clip still plays, so
            // a running shot keeps its aim and a later call ends it.
            if (IsAiming && !IsShooting()) StopAiming();
            return;
        }
    }
    // A CanAim cleared earlier does not hold back a throwable. The stopping branch below is
    // therefore reached only without one.
    if (throwable) CanAim = true;
    const bool busy = Fighter && Fighter->IsBusy();
    if (!IsAiming && CanAim && !busy && !IsLoadingAmmo) {
        OnStartAim.Raise();
        const QM_Core::AnimGraphClipInfo* clip = nullptr;
        QM_Core::Mask mask = QM_Core::Mask::UpperBody;
        if (throwable) {
            clip = &throwable->aimAnimation;
        } else if (gun) {
            clip = &gun->aimClip;
            mask = gun->aimAnimationMask;
        }
        if (clip && animGraph) animGraph->PlayLoopingAnimation(clip->clip, clip, mask, false, false, 0.2f, 0.2f, 1);
        // The pointer above leads to the clip's settings, and the clip inside them may be missing.
        // The flag records whether a real loop was asked for, which StopAiming then has to end.
        aimingAnimationPlaying = clip && clip->clip;
        if (eng::Animator* a = Animator.Get()) {
            a->SetBool(QM_Core::AnimatorParameters::IsAiming, true);
            a->CrossFade(QM_Core::AnimationNames::ShootingAim, 0.2f);
        }
        IsAiming = true;
        IsTransitioningToAim = true;
        // The delay can run out after the fighter is gone or the aim has been dropped, so it holds
        // a ref and checks both before it clears the flag.
        StartRoutine(
            QM_ThirdPerson::AsyncUtil::RunAfterDelay(kAimBlendSeconds, [self = eng::Ref<ShooterFighter>(this)] {
                if (self && self->IsAiming) self->IsTransitioningToAim = false;
            }));
    } else if (!CanAim && IsAiming) {
        StopAiming();
    }
}

void ShooterFighter::StopAiming() {
    if (!IsAiming) return;
    // Cleared before the event is raised, so a listener that calls StopAiming again returns at
    // once instead of raising the event a second time.
    IsAiming = false;
    OnStopAim.Raise();
    if (eng::Animator* a = Animator.Get()) a->SetBool(QM_Core::AnimatorParameters::IsAiming, false);
    ShooterWeapon* gun = CurrentWeapon();
    // A charged gun takes this path even if no charge loop has started yet. Dropping the aim
    // before the shot must also end the loop from HandleCharging, because FireRoutine, which
    // otherwise ends it, does not run. The idle motion is asked for after the loops are stopped.
    if (chargingAnimationPlayed || (gun && gun->isChargedWeapon)) {
        if (animGraph) animGraph->StopLoopingAnimations(true);
        chargingAnimationPlayed = false;
        if (itemEquipper) itemEquipper->PlayIdleAnimation();
        aimingAnimationPlaying = false;
    } else if (aimingAnimationPlaying) {
        if (animGraph) animGraph->StopLoopingAnimations(false);
        aimingAnimationPlaying = false;
    }
}

void ShooterFighter::SetAimPoint(eng::Vec3 aimPoint, bool blendXZ, bool blendY) {
    // Without an aim the point is taken over unblended, so the next aim starts from where the
    // player already looks and does not sweep in from an old point.
    if (!IsAiming) {
        TargetAimPoint = aimPoint;
        return;
    }
    // At 60 frames a second a step is about 16.7 m. A point that jumps 95 m, from a near wall to a
    // far one, arrives on the sixth frame.
    const float step = kAimPointBlendSpeed * world().time().deltaTime;
    eng::Vec3 point = TargetAimPoint;
    // Flat position and height move separately, each by up to a full step, so a caller can blend
    // one and let the other follow at once.
    if (blendXZ) {
        eng::Vec3 flat = eng::MoveTowards(eng::Vec3(point.x, 0, point.z), eng::Vec3(aimPoint.x, 0, aimPoint.z), step);
        point.x = flat.x;
        point.z = flat.z;
    } else {
        point.x = aimPoint.x;
        point.z = aimPoint.z;
    }
    point.y = blendY ? eng::MoveTowards(point.y, aimPoint.y, step) : aimPoint.y;

    eng::Transform* hips = Animator ? Animator->GetBone(eng::Bone::Hips) : nullptr;
    if (hips) {
        const eng::Vec3 origin = hips->position();
        const eng::Vec3 toPoint(point.x - origin.x, 0, point.z - origin.z);
        const float h = eng::Length(toPoint);
        const eng::Vec3 direction = eng::Normalized(toPoint);
        const eng::Vec3 hipsForward = eng::Normalized(eng::Flat(hips->forward()));
        // The clamp turns the point around the hips and keeps its flat distance and height. With
        // the hips facing +z and the point 10 m straight out to +x, the angle is 90 degrees; it is
        // held at 75, which gives x 9.66 and z 2.59 from the hips.
        if (eng::Angle(hipsForward, direction) > kHipsConeDegrees) {
            const float maxRadians = kHipsConeDegrees * float(M_PI) / 180.0f;
            const eng::Vec3 held = eng::RotateTowards(hipsForward, direction, maxRadians, 0);
            point.x = origin.x + held.x * h;
            point.z = origin.z + held.z * h;
        }
    }
    // The clamped point is stored, so the next frame's blend starts from what the body was really
    // given.
    TargetAimPoint = point;
}

void ShooterFighter::UpdateAimingTargets(float randomFactor) {
    QM_CombatCore::FighterCore* target = Fighter ? Fighter->Target() : nullptr;
    eng::Transform& self = transform();
    // A reload counts as having no target: the gunman stops turning and looks straight ahead, at
    // the height of its own origin, until the reload ends.
    if (!target || IsReloading()) {
        TargetAimPoint = self.position() + self.forward() * kAiIdleAimDistance;
        BulletHitPoint = TargetAimPoint;
        return;
    }
    const eng::Vec3 here = self.position();
    eng::Vec3 p = target->transform().position();
    const eng::Vec3 flat(p.x - here.x, 0, p.z - here.z);
    // Standing on the same spot as the target leaves no flat direction to look along, so the
    // rotation is kept. The turn ignores height, which keeps the body upright.
    if (eng::SqrLength(flat) > 0) self.SetRotation(eng::LookRotation(flat));
    // Pushes the point 2 m further along the line to the target, so the arms do not have to fold
    // onto something right in front of them: a target 1.5 m away is aimed at as if it stood 3.5 m
    // away.
    if (eng::Distance(here, p) < kAiMinTargetDistance) p += eng::Normalized(p - here) * kAiMinTargetDistance;
    TargetAimPoint = p + eng::Vec3(0, kAiAimHeight, 0);
    // The scatter goes into the shot point alone, so body and arms hold steady while the shots
    // stray. A randomFactor of 0.5 moves a shot point by up to 0.5 m.
    BulletHitPoint = TargetAimPoint + world().random().InsideUnitSphere() * randomFactor;
}

// The order of the steps matters. The chest turn carries both arms with it, the hand targets are
// then read from the turned hands, the holding arm is aligned, and the support hand is placed at
// the end. Swapping steps would use hand positions from before the turn.
void ShooterFighter::UpdateAim(float dt) {
    ShooterWeapon* gun = CurrentWeapon();
    ShooterWeaponObject* held = CurrentShooterWeaponObject();
    if (!gun) return;
    const bool keepsAimWhileReloading = held && held->dontBreakAimingWhileReload;
    if (!IsAiming || (IsReloading() && !keepsAimWhileReloading) || !CanAim) {
        // Zero angles blend the chest back to its stored rotation over several frames, where
        // skipping the call would let the turn snap away.
        ApplyBoneRotations(0, 0, dt);
        if (gun->isDualItem) return;
        if (!IsShooting()) UpdateHandIkTarget(false);
        // The weapon's idle setting decides about the support arm only; the holding hand is put on
        // its target either way.
        if (gun->UseHandIkForIdle) ApplyArmIK(true);
        ApplyArmIK(false);
        return;
    }
    RotateBodyTowardsTarget(TargetAimPoint, dt);
    // When the scope is part of the model, the held object itself has to point at the aim point.
    // With a canvas image for the scope it keeps the direction the hand gives it.
    if (IsInScopeView && held && !held->useCanvasImageForScope)
        held->transform().SetForward(eng::Normalized(TargetAimPoint - held->transform().position()));
    const ArmIkData* record = ActiveIkData(true);
    if (gun->isDualItem) {
        ShooterWeaponObject* pair[2] = {CurrentWeaponLeft(), CurrentWeaponRight()};
        eng::Transform* hands[2] = {leftHand.Get(), rightHand.Get()};
        // Index 0 is the left gun with the left hand, 1 the right with the right. Each hand holds
        // a gun here, so both use the holding record and there is no support hand to place
        // afterwards.
        for (int i = 0; i < 2; ++i)
            if (pair[i] && pair[i]->holdHandIkTarget && hands[i] && record && !IsShooting())
                UpdateHandIkTargetPositionAndRotation(pair[i]->holdHandIkTarget.Get(),
                                                      pair[i]->holdHandIkSetupHelperTarget.Get(), hands[i],
                                                      record->holdHandPosition, record->holdHandRotation);
        for (ShooterWeaponObject* g : pair) {
            if (!g || !g->aimController || !g->holdHandIkTarget) continue;
            g->aimController->AlignBones(TargetAimPoint, IsShooting(), false, kAlignSmoothSpeed, dt,
                                         g->holdHandIkTarget->position(), g->holdHandIkTarget->eulerAngles(), true);
        }
        return;
    }
    // The targets are copied from the hands, and the shot clip moves the hands. Refreshing them
    // during a shot would carry that motion into the IK goals.
    if (!IsShooting() && !IsInScopeView) UpdateHandIkTarget(true);
    if (held && held->aimController) {
        eng::Transform* goal = held->holdHandIkTarget.Get();
        // The last argument below is true only with a target and outside scope view, so the zero
        // pose merely fills the call when there is none.
        eng::Vec3 goalPosition = goal ? goal->position() : eng::Vec3(0);
        eng::Vec3 goalRotation = goal ? goal->eulerAngles() : eng::Vec3(0);
        held->aimController->AlignBones(TargetAimPoint, IsShooting(), false, kAlignSmoothSpeed, dt, goalPosition,
                                        goalRotation, goal && !IsInScopeView);
    }
    // Comes last because the alignment may still move the gun, and the support hand has to follow
    // it.
    ApplyArmIK(true);
}

void ShooterFighter::RotateBodyTowardsTarget(eng::Vec3 targetPoint, float dt) {
    // Read before ApplyBoneRotations writes the same bone. It relies on the animator having posed
    // the chest this frame; otherwise the last turn would be taken as the base and the turns would
    // add up.
    if (eng::Transform* top = upperChest.Get()) upperChestOriginal = top->localRotation();
    eng::Transform* from = spine ? spine.Get() : &transform();
    const eng::Vec3 v = targetPoint - from->position();
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    // A point straight above or below gives no heading to turn to, so the chest blends back.
    if (h <= kMinBodyTurnDistance) {
        ApplyBoneRotations(0, 0, dt);
        return;
    }
    const eng::Vec3 flat = eng::Normalized(eng::Vec3(v.x, 0, v.z));
    const eng::Vec3 full = eng::Normalized(v);
    const float vertical = eng::SignedAngle(flat, full, transform().right());
    const eng::Vec3 local = eng::Inverse(transform().rotation()) * flat;
    // Zero is straight ahead and 180 directly behind; a local direction with equal x and z gives
    // 45 degrees.
    const float sideways = std::atan2(local.x, local.z) * 180.0f / float(M_PI);
    // Both limits must hold, and a turn beyond either is dropped rather than clamped. With the
    // default limits, 71 degrees sideways also cancels a vertical angle of 10, and the chest
    // returns to its stored rotation.
    if (std::fabs(vertical) <= maxVerticalAngle && std::fabs(sideways) <= maxHorizontalAngle)
        ApplyBoneRotations(vertical, sideways, dt);
    else
        ApplyBoneRotations(0, 0, dt);
}

void ShooterFighter::ApplyBoneRotations(float verticalAngle, float localYRotation, float dt) {
    eng::Transform* top = upperChest.Get();
    if (!top) return;
    // With the default weight of 0.4, a vertical angle of 30 degrees pitches the chest by 12; the
    // arm alignment has to make up the rest.
    const eng::Quat target = upperChestOriginal * eng::Euler(eng::Vec3(upperChestWeight * verticalAngle,
                                                                       upperChestWeight * localYRotation, 0));
    // Blends from the member and not from the bone, which the animator overwrites. At the default
    // speed and 60 frames a second, a sixth of the remaining way is covered each frame. A lerp
    // between quaternions shortens them, hence the normalising.
    currentUpperChestRot = eng::Normalized(eng::Lerp(currentUpperChestRot, target, rotationSpeed * dt));
    top->SetLocalRotation(currentUpperChestRot);
}

// The character's own offsets win over the weapon's. Null comes back only when there is neither a
// reference nor a gun, and callers check for it.
const ArmIkData* ShooterFighter::ActiveIkData(bool isAiming) const {
    if (existingArmIKReference)
        return isAiming ? &existingArmIKReference->aimIKData : &existingArmIKReference->idleIKData;
    ShooterWeapon* gun = CurrentWeapon();
    if (!gun) return nullptr;
    return isAiming ? &gun->aimIKData : &gun->idleIKData;
}

void ShooterFighter::UpdateHandIkTarget(bool isAiming) {
    ShooterWeapon* gun = CurrentWeapon();
    ShooterWeaponObject* held = CurrentShooterWeaponObject();
    const ArmIkData* record = ActiveIkData(isAiming);
    if (!gun || !held || !record) return;
    // Any holder bone other than the right hand is treated as the left.
    const bool rightHolds = gun->holderBone == eng::Bone::RightHand;
    eng::Transform* holding = rightHolds ? rightHand.Get() : leftHand.Get();
    eng::Transform* support = rightHolds ? leftHand.Get() : rightHand.Get();
    UpdateHandIkTargetPositionAndRotation(held->supportHandIkTarget.Get(), held->supportHandIkSetupHelperTarget.Get(),
                                          support, record->supportHandPosition, record->supportHandRotation);
    UpdateHandIkTargetPositionAndRotation(held->holdHandIkTarget.Get(), held->holdHandIkSetupHelperTarget.Get(),
                                          holding, record->holdHandPosition, record->holdHandRotation);
}

void ShooterFighter::UpdateHandIkTargetPositionAndRotation(eng::Transform* target, eng::Transform* setupHelper,
                                                           eng::Transform* hand, eng::Vec3 position,
                                                           eng::Vec3 rotation) {
    if (!hand) return;
    if (target) {
        // Starting from the hand's pose each time keeps the offsets from adding up over the
        // frames. They are applied in the frame of the target's parent. The setup helper below
        // gets the bare hand pose, so the gap between the two is the recorded offset.
        target->SetPose(hand->position(), hand->rotation());
        target->SetLocalPosition(target->localPosition() + position);
        target->SetLocalEulerAngles(target->localEulerAngles() + rotation);
    }
    if (setupHelper) setupHelper->SetPose(hand->position(), hand->rotation());
}

void ShooterFighter::ApplyArmIK(bool applyToSupportArm) {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    // While reloading or loading, the hands belong to the clip; IK would pin them to the gun and
    // hide the motion.
    if (!enableIk || IsReloading() || IsLoadingAmmo) return;
    if (equipper && (equipper->IsChangingItem() || equipper->IsCurrentItemUnusable)) return;
    if (Fighter && Fighter->IsDead) return;
    ShooterWeaponObject* held = CurrentShooterWeaponObject();
    if (!held || !held->aimController) return;
    eng::Transform* goal = applyToSupportArm ? held->supportHandIkTarget.Get() : held->holdHandIkTarget.Get();
    if (!goal) return;
    held->aimController->ApplyArmIK(goal->position(), goal->eulerAngles(), applyToSupportArm, 1);
}

void ShooterFighter::EquipThrowableAmmo() {
    ThrowableItemObject* held = CurrentThrowableItemObject();
    if (!held) return;
    held->EquipThrowableAmmo();
    if (held->TotalAmmoCount > 0) return;
    // Raised before the item is put away, while CurrentThrowableItem can still name it for the
    // listeners.
    OnItemBecameUnused.Raise(CurrentThrowableItem());
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get()) {
        equipper->IsEquippingItem = false;
        equipper->UnEquipItem(false, false);
    }
}

void ShooterFighter::ThrowItem(eng::Vec3 targetPoint) {
    ThrowableItemObject* held = CurrentThrowableItemObject();
    ThrowableItem* throwable = CurrentThrowableItem();
    if (!held || !throwable || held->TotalAmmoCount <= 0) return;
    ShooterAmmoObject* ammo = held->CurrentEquippedAmmo.Get();
    eng::RigidBody* body = ammo ? ammo->rigidBody.Get() : nullptr;
    // Leaves before anything changes: the aim, the action and the count stay as they were.
    if (!body) {
        eng::log::Warning("The Throwable Ammo does not contain rigid body component");
        return;
    }
    StopAiming();
    if (Fighter) Fighter->SetAction(FighterAction::ThrowingObject);
    if (animGraph)
        animGraph->Crossfade(throwable->throwAnimation.clip, &throwable->throwAnimation, true,
                             QM_Core::Mask::UpperBodyWithRoot, false, 0.2f, 0.2f, 1, {},
                             [self = eng::Ref<ShooterFighter>(this)] {
                                 if (self) self->OnThrowComplete();
                             });
    // The round is freed from the hand and its physics switched on before it gets its velocity,
    // and the launch point is its position at that moment.
    Holder(*ammo).SetParent(nullptr, true);
    ammo->HandlePhysics(true);
    ammo->ReadyToPerform = true;
    body->SetVelocity(CalculateVelocityFromTargetPoint(ammo->transform().position(), targetPoint));
    eng::Random& random = world().random();
    // The spin limit is turned into degrees: 10 rad/s is about 573 degrees per second on each
    // axis, in either direction.
    const float spin = kThrowSpin * 180.0f / float(M_PI);
    body->SetAngularVelocity(
        eng::Vec3(random.Range(-spin, spin), random.Range(-spin, spin), random.Range(-spin, spin)));
    // Counted down at launch, while the next round is fetched when the throw clip ends.
    // EquipThrowableAmmo then sees the new count and puts the item away if it has reached zero.
    held->TotalAmmoCount -= 1;
}

void ShooterFighter::OnThrowComplete() {
    // The item may have been changed during the clip, so a throwable must still be held before a
    // new round is asked for.
    if (CurrentThrowableItemObject()) EquipThrowableAmmo();
    if (Fighter) Fighter->ResetActionToNone(FighterAction::ThrowingObject);
}

// Force grows with flat distance. With throwForce 10, distanceMultiplier 0.8, maxThrowDistance 5
// and arcHeight 0.5, a level throw over 5 m gets force 10 * (0.8 + 1) = 18, so 18 m/s forward and
// 18 * 0.5 = 9 m/s upward.
eng::Vec3 ShooterFighter::CalculateVelocityFromTargetPoint(eng::Vec3 startPoint, eng::Vec3 targetPoint) const {
    ThrowableItem* throwable = CurrentThrowableItem();
    const float throwForce = throwable ? throwable->throwForce : 10;
    const float distanceMultiplier = throwable ? throwable->distanceMultiplier : 0.8f;
    const float maxThrowDistance = throwable ? throwable->maxThrowDistance : 5;
    const float arcHeight = throwable ? throwable->arcHeight : 0.5f;
    const eng::Vec3 d = targetPoint - startPoint;
    const eng::Vec3 dir = eng::Normalized(d);
    const float h = std::sqrt(d.x * d.x + d.z * d.z);
    const float force =
        maxThrowDistance > 0 ? throwForce * (h * distanceMultiplier / maxThrowDistance + 1) : throwForce;
    float vertical = dir.y * force;
    // Straight up or down there is no flat distance to shape an arc over.
    if (h > 0) vertical += force * (1 - std::fabs(d.y) / h) * arcHeight;
    // The root is the speed needed to rise to the target's height, and half of it is added. For a
    // target 5 m higher at 9.81 m/s² that is about 4.95 m/s; a lower or level target adds nothing.
    if (d.y > 0) {
        const eng::Physics* physics = world().module<eng::Physics>();
        const float g = std::fabs(physics ? physics->gravity().y : -9.81f);
        vertical += 0.5f * std::sqrt(2 * g * d.y);
    }
    return eng::Vec3(dir.x * force, vertical, dir.z * force);
}

}  // namespace QM_ShooterSystem
