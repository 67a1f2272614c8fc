#pragma once
// What the item attacher needs of the character's item equipper: taking an item out of the hands, or putting the
// character's default item into them, when the body copy of the held item is taken off.

namespace QM_ThirdPerson {
class EquippableItem;
}

namespace QM_Core {

class IItemEquipper {
public:
    virtual ~IItemEquipper() = default;
    /// Starts equipping itemData; refused while another equip or unequip runs.
    virtual void EquipItem(QM_ThirdPerson::EquippableItem* itemData, bool playEquipAnimation) = 0;
    /// Starts putting the held item away; refused while another equip or unequip runs.
    virtual void UnEquipItem(bool playUnEquipAnimation, bool dropItem) = 0;
};

}  // namespace QM_Core
