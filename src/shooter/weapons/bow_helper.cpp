/*
 * Hooks into the weapon's callbacks to learn who wields the bow and when an arrow is loaded, then
 * places string and arrow in each late update. Equipping caches the wielder's animator and right
 * hand, and installs the callback for new arrows. From then on the wielder's aiming, loading and
 * reloading states decide whether string and arrow follow the hand or return to rest.
 */
#include "shooter/weapons/bow_helper.h"

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/aiming/shooting_aim_controller.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<BowHelper> registration("BowHelper");

// World space is needed because the two ends belong to different transforms; a line that is not
// assigned is skipped.
void RunLine(eng::LineRenderer* line, eng::Vec3 to) {
    if (!line) return;
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    line->SetPosition(0, line->transform().position());
    line->SetPosition(1, to);
}
}  // namespace

void BowHelper::Describe(eng::Fields& f) {
    f("holdTransform", holdTransform);
    f("topLine", topLine);
    f("bottomLine", bottomLine);
    f("stringHoldingOffset", stringHoldingOffset, {.unit = "m"});
    f("arrowHoldingOffset", arrowHoldingOffset, {.unit = "m"});
    f("arrowHoldingRotationOffsetDuringReload", arrowHoldingRotationOffsetDuringReload, {.unit = "deg"});
    f("arrowForwardReference", arrowForwardReference);
    f("stringSmoothing", stringSmoothing, {.unit = "1/s", .min = 0});
    f("bowWeapon", bowWeapon);
    f("animator", animator);
    f("rightHandBone", rightHandBone);
    f("currentStringPosition", currentStringPosition, {.unit = "m"});
}

void BowHelper::OnEnable() {
    bowWeapon.Reset(Get<ShooterWeaponObject>());
    ShooterWeaponObject* bow = bowWeapon.Get();
    if (!bow) return;
    // Both live and die with this object, so the callbacks never outlive it; putting the bow away only hides it.
    bow->OnEquip = [this] { OnBowEquipped(); };
    bow->dontBreakAimingWhileReload = true;
}

// The callbacks capture this component, so they are cleared while the weapon can still be reached.
void BowHelper::OnDestroy() {
    if (ShooterWeaponObject* bow = bowWeapon.Get()) {
        bow->OnEquip = nullptr;
        bow->OnSetAmmo = nullptr;
    }
}

// Without a wielder both cached references are emptied, and the later steps then treat the hand as
// absent.
void BowHelper::OnBowEquipped() {
    ShooterWeaponObject* bow = bowWeapon.Get();
    ShooterFighter* wielder = bow ? bow->ParentShooterFighter.Get() : nullptr;
    animator.Reset(wielder ? wielder->Animator.Get() : nullptr);
    rightHandBone.Reset(animator ? animator->GetBone(eng::Bone::RightHand) : nullptr);
    if (bow) bow->OnSetAmmo = [this] { OnArrowSet(); };
}

// Turns the arrow's parent, not the arrow itself, and sets rotation only. PlaceArrow supplies the
// position and, during a reload, continues turning from this starting pose.
void BowHelper::OnArrowSet() {
    ShooterWeaponObject* bow = bowWeapon.Get();
    ShooterAmmoObject* arrow = bow ? bow->CurrentLoadedAmmo.Get() : nullptr;
    eng::Object* holder = arrow ? arrow->object().parent() : nullptr;
    if (!holder || !rightHandBone) return;
    holder->transform().SetRotation(rightHandBone->rotation() * eng::Euler(arrowHoldingRotationOffsetDuringReload));
}

void BowHelper::OnLateUpdate() {
    ShooterWeaponObject* bow = bowWeapon.Get();
    ShooterFighter* wielder = bow ? bow->ParentShooterFighter.Get() : nullptr;
    const eng::Vec3 rest = holdTransform ? holdTransform->position() : transform().position();
    // With no wielder the string jumps to rest and the arrow is left alone. Passing this check
    // also proves that the bow exists, which PlaceArrow relies on.
    if (!wielder) {
        currentStringPosition = rest;
        DrawString(rest);
        return;
    }
    const bool aiming = wielder->IsAiming;
    const bool reloading = wielder->IsReloading();
    eng::Transform* hand = rightHandBone.Get();
    eng::Vec3 target = rest;
    // The hand pulls the string only when no arrow is being loaded; in the other states the target
    // remains the rest point.
    if (hand && aiming && !wielder->IsLoadingAmmo && !reloading)
        target = hand->position() + hand->rotation() * stringHoldingOffset;
    const float dt = world().time().deltaTime;
    // During a reload the target is the rest point, so this eases the string back. At 30 per
    // second a 1/60 s frame covers half the remaining distance; from 1/30 s up the clamp makes it
    // arrive without overshooting.
    if (reloading)
        currentStringPosition = eng::Lerp(currentStringPosition, target, eng::Clamp01(dt * stringSmoothing));
    else
        currentStringPosition = target;
    DrawString(currentStringPosition);
    PlaceArrow(aiming, reloading, dt);
}

void BowHelper::DrawString(eng::Vec3 to) {
    RunLine(topLine.Get(), to);
    RunLine(bottomLine.Get(), to);
}

// Needs a valid bow, which OnLateUpdate has checked.
void BowHelper::PlaceArrow(bool aiming, bool reloading, float dt) {
    ShooterWeaponObject* bow = bowWeapon.Get();
    ShooterAmmoObject* arrow = bow->CurrentLoadedAmmo.Get();
    // An arrow flagged ready to perform or already hit is no longer moved from here.
    if (!arrow || arrow->ReadyToPerform || arrow->IsHit) return;
    eng::Object* holderObject = arrow->object().parent();
    if (!holderObject) return;
    eng::Transform& holder = holderObject->transform();
    eng::Transform* hand = rightHandBone.Get();
    // Zeroing the local pose puts the holder exactly on its own parent, which serves as the
    // arrow's rest.
    if ((!aiming && !reloading) || !hand) {
        holder.SetLocalPosition(eng::Vec3(0));
        holder.SetLocalRotation(eng::Identity());
        return;
    }
    // Position comes first, because both look directions below are measured from the holder's new
    // place.
    holder.SetPosition(hand->position() + hand->rotation() * arrowHoldingOffset);
    if (reloading) {
        ShootingAimController* aim = bow->aimController.get();
        eng::Transform* bowHand = aim ? aim->handAlignment.Helper.Get() : nullptr;
        if (!bowHand) return;
        const eng::Quat toward = eng::LookRotation(bowHand->position() - holder.position());
        // The turn is capped per frame: 300 degrees per second gives at most 5 degrees in a 1/60 s
        // frame.
        holder.SetRotation(eng::RotateTowards(holder.rotation(), toward, kArrowTurnRate * dt));
        return;
    }
    if (arrowForwardReference)
        holder.SetRotation(eng::LookRotation(arrowForwardReference->position() - holder.position()));
}

}  // namespace QM_ShooterSystem
