#pragma once
// The kind of an item ("Melee Weapon", "Armor"): the flags, action and attribute templates its items take unless
// they override them. Loaded by path, "Category/" + its name.

#include <functional>
#include <string>
#include <vector>

#include "core/items/item_attribute.h"
#include "engine/data/asset.h"

namespace QM_Core {

class Item;
class ItemAction;

class ItemCategory : public eng::Asset {
public:
    std::string name;
    std::string description;
    std::string icon;  ///< A name in the icon font.
    bool stackable = false;
    bool equippable = false;  ///< Its items may be shown on the body; the item attacher refuses others.
    bool consumable = false;
    bool sellable = true;
    bool droppable = true;
    ItemAction* itemAction = nullptr;  ///< For items that do not name their own.
    int equipmentSlotIndex = 0;        ///< Carried as content; nothing reads it at run time.
    std::vector<ItemAttribute> attributes;
    /// The first name that occurs twice in attributes; empty when none does.
    std::string duplicateAttributName;

    void Describe(eng::Fields& f) override;

    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    bool Stackable() const { return stackable; }
    bool Equippable() const { return equippable; }
    bool Consumable() const { return consumable; }
    bool Sellable() const { return sellable; }
    bool Droppable() const { return droppable; }
    const std::vector<ItemAttribute>& Attributes() const { return attributes; }

    void SetCategoryName(std::string newName) { name = std::move(newName); }
    /// Sets every detail; the attributes become a copy of the given list (empty when none is given).
    void SetCategoryDetails(std::string newName, std::string newDescription, std::string newIcon, bool isStackable,
                            bool isEquippable, bool isConsumable, bool isSellable, bool isDroppable,
                            const std::vector<ItemAttribute>* newAttributes);

    /// Brings the item's attribute values in step with this category's templates: missing ones are added empty,
    /// extra ones removed, matching ones keep their values. Items of other categories, items that override their
    /// attributes, and every item while the category lists a name twice are left alone. repaint is called when
    /// the duplicate report changes.
    void UpdateItemAttributeBasedOnCategory(Item& item, const std::function<void()>& repaint = {});

private:
    /// The first attribute name listed more than once; empty when there is none.
    std::string FirstDuplicateName() const;
};

}  // namespace QM_Core
