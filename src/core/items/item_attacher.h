#pragma once
// Shows the items a character carries on its body, one body copy for each equipment slot: on a bone, in a holder
// (sheath, holster), hanging from a joint, or skinned to the character's own skeleton. While an item is in the
// hands its body copy is hidden. Also sums the defence of the armour worn.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/i_item_attacher.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class Object;
class SkinnedMeshRenderer;
class Transform;
}  // namespace eng

namespace QM_ThirdPerson {
class EquippableItem;
}

namespace QM_Core {

class IItemEquipper;
class Item;

/// Parts of the character hidden while an item of one slot is worn (hair under a helmet).
struct ItemHolderSlot {
    int equipmentSlotIndex = 0;
    std::vector<eng::Ref<eng::Object>> objectsToDisable;

    void Describe(eng::Fields& f);
};

/// One item on the body.
struct AttachedItem {
    Item* item = nullptr;
    eng::Ref<eng::Object> itemModel;     ///< The body copy.
    eng::Ref<eng::Object> itemHolder;    ///< "Holder Parent", when a holder was used.
    eng::Ref<eng::Object> parentObject;  ///< The physics object when one was made, else the holder parent.
    bool isEquipped = false;             ///< In the hands, its body copy hidden.
};

class ItemAttacher : public eng::Component, public IItemAttacher {
public:
    static constexpr const char* kArmorCategoryPath = "Category/Armor";
    static constexpr const char* kAttachmentPhysicsPath = "Attachment Physics Prefab";

    std::vector<ItemHolderSlot> itemHolderSlots;
    std::map<int, AttachedItem> AttachedItems;  ///< By equipment slot.
    eng::Ref<eng::SkinnedMeshRenderer> characterSMR;
    std::map<std::string, eng::Ref<eng::Transform>, std::less<>> characterBones;
    eng::Event<Item*> OnItemAttach;
    eng::Event<Item*> OnItemDettach;  ///< After every detach request, attached or not.
    eng::Ref<IItemEquipper> ItemEquipper;
    eng::Ref<eng::Animator> animator;
    /// Put into the hands, without animation, in place of a held item whose body copy is taken off; with none the
    /// hands are emptied.
    QM_ThirdPerson::EquippableItem* DefaultItem = nullptr;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    /// Puts the item's body copy on (hidden with disableItemAfterAttach), replacing another item of its slot.
    void AttachItem(Item& item, bool disableItemAfterAttach) override;
    /// Takes it off; with enableDefaultItems the parts its slot hid show again.
    void DettachItem(Item& item, bool enableDefaultItems) override;
    /// The item went into the hands: its body copy hides.
    void EquipItem(Item& item) { ActiveAttachedItem(item, false); }
    /// The item was put away: its body copy shows again.
    void UnEquipItem(Item& item) { ActiveAttachedItem(item, true); }
    void ActiveAttachedItem(Item& item, bool activate);
    Item* GetAttachedItem(int equipmentSlot) const;
    /// The "defense" of the worn items of the armour category.
    float GetTotalDefense() const;
    eng::Transform* FindBoneByName(eng::Transform* root, std::string_view name) const;
    /// Remembers the character's bones by name, for skinning attached meshes to them.
    void SaveCharacterBones();

private:
    const ItemHolderSlot* FindHolderSlot(int equipmentSlotIndex) const;
    AttachedItem* FindRecord(const Item& item);
    /// The body copy skinned to the character's skeleton; nullptr when the template has no skinned mesh.
    eng::Object* AttachSkinned(Item& item);
    /// The body copy on its bone, holder or joint; fills the record's holder and parent.
    eng::Object* AttachOnBone(Item& item, AttachedItem& record);
    eng::Object* MakePhysicsObject(const Item& item, eng::Transform& bone);
    std::string Avatar() const;
};

}  // namespace QM_Core
