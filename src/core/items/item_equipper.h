#pragma once
// Puts items into a character's hands and takes them out again, each with its clip: the item shows in the hand at
// a set moment of the equip clip and leaves it at a set moment of the unequip clip, while its body copy hides and
// shows. It keeps the list of items the character carries, cycles through a list, drops the held item into the
// world as a pick-up, and loops the held item's hand pose. Requests that arrive while a switch runs are dropped.
//
// A switch that the character's deactivation cuts short (getting into a car, a cinematic) is finished on the spot,
// so that the hands and the flags agree and later switches are not refused.

#include <functional>
#include <memory>
#include <vector>

#include "common/ports/hero_parts.h"
#include "core/items/i_item_equipper.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class BoneMapper;
class CharacterID;
class ItemAttacher;
}  // namespace QM_Core

namespace QM_ThirdPerson {

class EquippableItem;
class EquippableItemHolder;
class EquippableItemObject;

class ItemEquipper : public eng::Component, public QM_Core::IItemEquipper, public IItemCycler {
public:
    using Callback = std::function<void()>;

    std::vector<EquippableItem*> equippableItems;  ///< Carried; grown by equipping.
    std::vector<EquippableItem*> ChangeAbleItems;  ///< The list NextItem and PreviousItem cycle through.
    EquippableItem* EquippedItem = nullptr;
    bool IsCurrentItemUnusable = false;  ///< The hand pose is stopped for a while.
    eng::Ref<EquippableItemHolder> LeftHandHolder, RightHandHolder;
    bool IsEquippingItem = false;
    bool IsUnEquippingItem = false;
    bool PreventItemSwitching = false;    ///< Set by other systems: equipping is refused.
    bool PreventItemUnEquip = false;      ///< Set by other systems: putting away is refused.
    bool InterruptItemSwitching = false;  ///< An equip that reaches the hand-over while this is set stops there.

    eng::Event<EquippableItem*> OnItemBecameUnusable;  ///< The held item was dropped.
    eng::Event<EquippableItem*> OnItemBecameRestricted;
    eng::Event<EquippableItem*> OnItemBecameUnrestricted;
    eng::Event<EquippableItem*> OnEquip;  ///< The item became the held one, before its clip.
    eng::Event<> OnUnEquip;               ///< Putting away started.
    eng::Event<EquippableItem*> OnEquipComplete;
    eng::Event<EquippableItem*> OnBeforeItemDisable;
    eng::Event<> OnUnEquipComplete;

    std::vector<EquippableItem*> defaultStartItems;  ///< Content only; nothing is equipped from it.
    eng::Ref<QM_Core::AnimGraph> animGraph;
    eng::Ref<QM_Core::ItemAttacher> itemAttacher;
    eng::Ref<QM_Core::BoneMapper> boneMapper;
    eng::Ref<eng::Animator> Animator;
    eng::Ref<QM_Core::CharacterID> CharacterId;
    int currentIndex = 0;  ///< Place in ChangeAbleItems.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDisable() override;

    bool IsChangingItem() const { return IsEquippingItem || IsUnEquippingItem; }
    EquippableItemObject* EquippedItemRight() const;
    EquippableItemObject* EquippedItemLeft() const;
    EquippableItemObject* EquippedItemObject() const;

    void EquipItem(EquippableItem* itemData, bool playEquipAnimation) override {
        EquipItem(itemData, playEquipAnimation, {}, {}, nullptr);
    }
    void EquipItem(EquippableItem* itemData, bool playEquipAnimation, Callback onItemEnabled,
                   Callback onPrevItemDisabled, EquippableItemObject* itemObject);
    eng::Routine Equip(EquippableItem* itemData, bool playEquipAnimation, Callback onItemEnabled,
                       Callback onPrevItemDisabled, eng::Ref<EquippableItemObject> itemObject, bool dropItem);
    /// On an inactive character, where no routine can run, the item is put away at once.
    void UnEquipItem(bool playUnEquipAnimation, bool dropItem) override {
        UnEquipItem(playUnEquipAnimation, dropItem, {});
    }
    void UnEquipItem(bool playUnEquipAnimation, bool dropItem, Callback onItemDisabled);
    eng::Routine UnEquipItemAsync(bool playUnEquipAnimation, bool dropItem, Callback onItemDisabled);

    void NextItem() override;
    void PreviousItem() override;
    void AddItem(EquippableItem* item);
    void RemoveItem(EquippableItem* item);
    /// No item: the held one. destroyItem: no pick-up is left.
    void DropItem(EquippableItem* item, bool destroyItem);

    bool SetItem(EquippableItem* equippableItemData, EquippableItemObject* itemObject);
    bool SpawnItem(EquippableItem* itemData, EquippableItemHolder* itemHolder, eng::Vec3 localPosition,
                   eng::Vec3 localRotation, eng::Transform* bodyBone, EquippableItemObject* itemObject);
    void EnableItem(EquippableItem* itemData, bool playEquipAnimation);
    void DisableCurrentItem(bool disableItem);
    void PlayIdleAnimation();
    void StopIdleAnimation();
    void ResumeIdleAnimation();

private:
    /// The step of a switch that shows or hides the item, and whether it has run.
    struct PendingStep {
        Callback step;
        bool done = false;
        void Run();
    };

    bool CanUnEquip(bool forced) const;
    std::shared_ptr<PendingStep> MakeEnableStep(EquippableItem* itemData, bool playEquipAnimation,
                                                Callback onItemEnabled);
    std::shared_ptr<PendingStep> MakeDisableStep(EquippableItem* item, bool playUnEquipAnimation, bool dropItem,
                                                 Callback onItemDisabled);
    eng::Routine PutAway(bool playUnEquipAnimation, bool dropItem, Callback onItemDisabled);
    void UnEquipAtOnce(bool dropItem, Callback onItemDisabled);
    /// Runs the pending step of a cut-short switch and ends it as completed.
    void FinishSwitch();
    std::string Avatar() const;

    std::shared_ptr<PendingStep> pendingEnable_, pendingDisable_;
    EquippableItem* equippingItem_ = nullptr;
    eng::RoutineHandle equipRoutine_, unEquipRoutine_;
};

}  // namespace QM_ThirdPerson
