/*
 * Keeps an item's attribute values in step with the templates of its category. An update first
 * looks for a repeated attribute name and stops with a report if it finds one. Otherwise it
 * compares both lists by name and type, appends what the item lacks and erases what the category
 * does not list. The report stays in the category between calls, which is how an update knows that
 * it has appeared or gone away.
 */
#include "core/items/item_category.h"

#include <algorithm>

#include "core/items/item.h"
#include "core/items/item_action.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::AssetRegistration<ItemCategory> registration("ItemCategory");

// Values take no part in the match, so a "Damage" of 25 still fits its template. A template
// changed from Integer to Decimal is another kind: the old entry goes and an empty one comes.
bool SameKind(const ItemAttribute& a, const ItemAttribute& b) {
    return a.attributeName == b.attributeName && a.attributeType == b.attributeType;
}

bool ContainsKind(const std::vector<ItemAttribute>& list, const ItemAttribute& a) {
    return std::any_of(list.begin(), list.end(), [&](const ItemAttribute& b) { return SameKind(a, b); });
}

}  // namespace

void ItemCategory::Describe(eng::Fields& f) {
    f("name", name);
    f("description", description);
    f("icon", icon);
    f("stackable", stackable);
    f("equippable", equippable);
    f("consumable", consumable);
    f("sellable", sellable);
    f("droppable", droppable);
    f("itemAction", itemAction);
    f("equipmentSlotIndex", equipmentSlotIndex);
    f("attributes", attributes);
    f("duplicateAttributName", duplicateAttributName);
}

void ItemCategory::SetCategoryDetails(std::string newName, std::string newDescription, std::string newIcon,
                                      bool isStackable, bool isEquippable, bool isConsumable, bool isSellable,
                                      bool isDroppable, const std::vector<ItemAttribute>* newAttributes) {
    name = std::move(newName);
    description = std::move(newDescription);
    icon = std::move(newIcon);
    stackable = isStackable;
    equippable = isEquippable;
    consumable = isConsumable;
    sellable = isSellable;
    droppable = isDroppable;
    // The list is copied before it is assigned, so a pointer to this category's own attributes
    // keeps their content.
    attributes = newAttributes ? *newAttributes : std::vector<ItemAttribute>{};
}

// Compares names alone: "Damage" as Integer and "Damage" as Decimal are a repeat here, although
// SameKind tells them apart.
std::string ItemCategory::FirstDuplicateName() const {
    // Names are taken in the order they first appear, so the report names the earliest of several repeats.
    for (const ItemAttribute& a : attributes)
        if (std::count_if(attributes.begin(), attributes.end(),
                          [&a](const ItemAttribute& b) { return b.attributeName == a.attributeName; }) > 1)
            return a.attributeName;
    return {};
}

void ItemCategory::UpdateItemAttributeBasedOnCategory(Item& item, const std::function<void()>& repaint) {
    if (item.category != this || item.overrideCategoryAttributes) return;

    std::string duplicate = FirstDuplicateName();
    if (!duplicate.empty()) {
        if (duplicateAttributName.empty() && repaint) repaint();
        duplicateAttributName = duplicate;
        return;
    }
    if (!duplicateAttributName.empty() && repaint) repaint();
    duplicateAttributName.clear();

    // With templates "Damage" and "Range" and an item holding "Damage" = 25 and "Weight", missing
    // becomes {"Range"} and extra is true. The item ends with "Damage" = 25 and an empty "Range".
    std::vector<ItemAttribute>& values = item.attributeValues;
    std::vector<ItemAttribute> missing;
    for (const ItemAttribute& a : attributes)
        if (!ContainsKind(values, a)) missing.emplace_back(a.attributeType, a.attributeName);
    bool extra = std::any_of(values.begin(), values.end(),
                             [this](const ItemAttribute& a) { return !ContainsKind(attributes, a); });
    if (missing.empty() && !extra) return;
    values.insert(values.end(), missing.begin(), missing.end());
    std::erase_if(values, [this](const ItemAttribute& a) { return !ContainsKind(attributes, a); });
}

}  // namespace QM_Core
