/*
 * Sets a fighter up for melee, keeps its state in step with the weapon it holds, and answers what
 * that weapon allows. OnCreate finds the components it works with and listens to the item
 * equipper; OnStart then finds the hitboxes on the bones. Equipping a melee weapon marks the
 * FighterCore as switching and refreshes the reach and the weapon's box, and a later equipper
 * event lifts that mark. If an attack step is still open when the fighter is deactivated or
 * destroyed, it is closed here.
 */
#include "melee/melee_fighter/melee_fighter.h"

#include <algorithm>

#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/item_equipper.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_combat_settings.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "melee/melee_fighter/melee_weapon_object.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<MeleeFighter> registration("MeleeFighter");

/// The reach of a weapon whose normal list is empty, m.
constexpr float kDefaultMaxAttackRange = 3;

using QM_CombatCore::FighterAction;
using QM_Core::BoneType;

// Checks the object itself and then each parent. A held weapon can also hang below a hand bone,
// and this tells it apart from the bone's own hitbox.
bool UnderItemHolder(const eng::Object& object) {
    for (const eng::Object* o = &object; o; o = o->parent())
        if (o->Get<QM_ThirdPerson::EquippableItemHolder>()) return true;
    return false;
}
}  // namespace

void MeleeFighter::Describe(eng::Fields& f) {
    f("isPlayer", isPlayer);
    f("rotationSpeedDuringAttack", rotationSpeedDuringAttack, {.unit = "deg/s", .min = 0});
    f("canRoll", canRoll);
    f("canDodge", canDodge);
    f("OnCounterMisusedEvent", OnCounterMisusedEvent);
    // Read-outs.
    f("AttackState", AttackState);
    f("comboCount", comboCount);
    f("doCombo", doCombo);
    f("AttackTimeNormalized", AttackTimeNormalized);
    f("attackStartDelay", attackStartDelay);
    f("CurrAttack", CurrAttack);
}

void MeleeFighter::OnCreate() {
    core.Reset(Get<FighterCore>());
    animator.Reset(Get<eng::Animator>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    animGraph.Reset(Get<QM_Core::AnimGraph>());
    boneMapper.Reset(Get<QM_Core::BoneMapper>());
    // Finishing an equip and disabling an item both lead to OnItemReady, so either one ends the
    // switching action.
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get()) {
        equipper->OnEquip.Add(this, &MeleeFighter::OnItemEquipped);
        equipper->OnEquipComplete.Add(this, &MeleeFighter::OnItemReady);
        equipper->OnBeforeItemDisable.Add(this, &MeleeFighter::OnItemReady);
        equipper->OnUnEquip.Add(this, &MeleeFighter::OnItemUnEquipped);
    }
}

// The bone search needs boneMapper, which OnCreate has set by now.
void MeleeFighter::OnStart() {
    FindBoneColliders();
}

void MeleeFighter::FindBoneColliders() {
    const std::pair<BoneType, eng::Ref<eng::BoxCollider>*> fields[] = {
        {BoneType::LeftHand, &leftHandCollider},   {BoneType::RightHand, &rightHandCollider},
        {BoneType::LeftFoot, &leftFootCollider},   {BoneType::RightFoot, &rightFootCollider},
        {BoneType::LeftElbow, &leftElbowCollider}, {BoneType::RightElbow, &rightElbowCollider},
        {BoneType::LeftKnee, &leftKneeCollider},   {BoneType::RightKnee, &rightKneeCollider},
        {BoneType::Head, &headCollider},
    };
    for (auto [type, field] : fields) {
        // Cleared first, so a bone that is missing or has no fitting hitbox leaves the field empty
        // and keeps nothing from an earlier search.
        field->Reset();
        eng::Transform* bone = boneMapper ? boneMapper->GetBone(type) : nullptr;
        if (!bone) continue;
        std::vector<MeleeWeaponObject*> candidates;
        bone->object().GetAllInChildren(candidates);
        // The first candidate outside an item holder wins; later ones are not looked at.
        for (MeleeWeaponObject* candidate : candidates)
            if (!UnderItemHolder(candidate->object())) {
                field->Reset(candidate->Get<eng::BoxCollider>());
                break;
            }
    }
}

// The number is read as an AttackHitbox: 3 gives the right foot's box. Weapon (4) and numbers
// outside the enum give nullptr; the held weapon's box is kept in weaponCollider.
eng::BoxCollider* MeleeFighter::BoneColliderFor(int hitbox) const {
    switch (AttackHitbox(hitbox)) {
        case AttackHitbox::LeftHand:
            return leftHandCollider.Get();
        case AttackHitbox::RightHand:
            return rightHandCollider.Get();
        case AttackHitbox::LeftFoot:
            return leftFootCollider.Get();
        case AttackHitbox::RightFoot:
            return rightFootCollider.Get();
        case AttackHitbox::LeftElbow:
            return leftElbowCollider.Get();
        case AttackHitbox::RightElbow:
            return rightElbowCollider.Get();
        case AttackHitbox::LeftKnee:
            return leftKneeCollider.Get();
        case AttackHitbox::RightKnee:
            return rightKneeCollider.Get();
        case AttackHitbox::Head:
            return headCollider.Get();
        case AttackHitbox::Weapon:
            break;
    }
    return nullptr;
}

// The result is nullptr without a core, without a weapon, or when the weapon is not a melee one,
// so callers need only one test.
MeleeWeapon* MeleeFighter::CurrentMeleeWeapon() const {
    const FighterCore* fighter = core.Get();
    return fighter ? dynamic_cast<MeleeWeapon*>(fighter->CurrentWeapon()) : nullptr;
}

MeleeWeaponObject* MeleeFighter::CurrentMeleeWeaponObject() const {
    const QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    return equipper ? dynamic_cast<MeleeWeaponObject*>(equipper->EquippedItemObject()) : nullptr;
}

bool MeleeFighter::IsMeleeWeaponEquipped() const {
    const QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (!equipper || !dynamic_cast<MeleeWeapon*>(equipper->EquippedItem)) return false;
    // The right hand decides whenever it holds something: a right-hand object of another kind
    // gives false even if the left one is a melee weapon.
    if (QM_ThirdPerson::EquippableItemObject* right = equipper->EquippedItemRight())
        return dynamic_cast<MeleeWeaponObject*>(right) != nullptr;
    return dynamic_cast<MeleeWeaponObject*>(equipper->EquippedItemLeft()) != nullptr;
}

// With the first-attack rule on, step 0 can be countered during its wind-up and step 1 cannot;
// with it off, any step can during its wind-up.
bool MeleeFighter::IsCounterable() const {
    if (AttackState != AttackStates::Windup) return false;
    return !MeleeCombatSettings::OnlyCounterFirstAttackOfComboNow() || comboCount == 0;
}

void MeleeFighter::OnItemEquipped(QM_ThirdPerson::EquippableItem* item) {
    auto* weapon = dynamic_cast<MeleeWeapon*>(item);
    if (!weapon) return;
    weapon->InIt();
    // These steps were chosen before the switch and must not be carried over to the new weapon.
    CurrAttacksList.clear();
    if (FighterCore* fighter = core.Get()) {
        fighter->SetAction(FighterAction::SwitchingWeapon);
        fighter->TriggerOnWeaponEquip(weapon);
    }
    // Measures the core's current weapon, not the item passed in, so the core must already hold
    // the new one.
    FindMaxAttackRange();
    if (MeleeWeaponObject* held = CurrentMeleeWeaponObject()) {
        held->object().SetTag("Hitbox");
        weaponCollider.Reset(held->GetInChildren<eng::BoxCollider>(true));
    }
}

void MeleeFighter::OnItemReady(QM_ThirdPerson::EquippableItem* item) {
    if (dynamic_cast<MeleeWeapon*>(item) && core) core->ResetActionToNone(FighterAction::SwitchingWeapon);
}

// The event carries no item, so the weapon is read from the core. A busy fighter is left alone,
// which keeps SwitchingWeapon from replacing the action under way.
void MeleeFighter::OnItemUnEquipped() {
    MeleeWeapon* weapon = CurrentMeleeWeapon();
    FighterCore* fighter = core.Get();
    if (!weapon || !fighter || fighter->IsBusy()) return;
    fighter->SetAction(FighterAction::SwitchingWeapon);
    fighter->TriggerOnWeaponUnEquip(weapon);
}

void MeleeFighter::FindMaxAttackRange() {
    FighterCore* fighter = core.Get();
    if (!fighter) return;
    // Starts again from 0, or the longer reach of an earlier weapon would survive the maximum
    // taken below. Entries reaching 2, 4 and 3 m give 4.
    fighter->MaxAttackRange = 0;
    const MeleeWeapon* weapon = CurrentMeleeWeapon();
    if (!weapon || weapon->attacks.empty()) {
        fighter->MaxAttackRange = kDefaultMaxAttackRange;
        return;
    }
    for (const AttackContainer& entry : weapon->attacks)
        fighter->MaxAttackRange = std::max(fighter->MaxAttackRange, entry.maxDistance);
}

void MeleeFighter::EquipDefaultWeapon(bool playSwitchingAnimation) {
    FighterCore* fighter = core.Get();
    if (fighter && fighter->defaultWeapon && itemEquipper)
        itemEquipper->EquipItem(fighter->defaultWeapon, playSwitchingAnimation);
}

// The defender's side of the test in WillTargetBlockAttack; the two conditions have to stay alike.
// Without a core or an attack the answer is false.
bool MeleeFighter::WillBlockAttack(const AttackData* attack) const {
    const FighterCore* fighter = core.Get();
    return fighter && fighter->IsBlocking() && attack && !attack->isUnblockableAttack;
}

bool MeleeFighter::WillTargetBlockAttack(const FighterCore* target, const AttackData* attack) {
    return target && target->IsBlocking() && attack && !attack->isUnblockableAttack;
}

void MeleeFighter::OnDisable() {
    // Deactivation ends the attack routine with no closing steps: close the step here, so that the target is let
    // go and this fighter comes back free to attack.
    if (object().activeInHierarchy()) return;
    // Passing false leaves out the end of the action and OnEndAttack, which is why the action is
    // reset separately on the next line.
    if (step_.active) CloseStep(false);
    if (core) core->ResetActionToNone(FighterAction::Attacking);
    AttackState = AttackStates::Idle;
    comboCount = 0;
    doCombo = false;
    isChargedInput = false;
    attackStartDelay = 0;
    // Both the live hitbox and the handled list belong to the impact window that was cut off. A
    // list left filled would make a later sweep pass over objects already hit.
    DisableActiveCollider();
    ForgetHandled();
}

void MeleeFighter::OnDestroy() {
    // Only the open step reaches beyond this fighter, through its target; the remaining state goes
    // with the component.
    if (step_.active) CloseStep(false);
}

}  // namespace QM_CombatSystem
