/*
 * Resolves what an item offers by choosing between its own values and its category's, and runs its
 * action. Without an override, flags and action come from the category, and a null category reads
 * as false or no action. Body offsets come from a per-character reference if one matches, else
 * from the item's defaults. Use, Equip and Unequip look the action up on each call, ask its
 * permission and then hand it the item and character; Equip and Unequip turn to the attacher
 * before they consult the action.
 */
#include "core/items/item.h"

#include <algorithm>
#include <cctype>

#include "common/game_debug_zorv.h"
#include "core/items/character_id.h"
#include "core/items/i_item_attacher.h"
#include "core/items/item_action.h"
#include "core/items/item_category.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::AssetRegistration<Item> registration("Item");

// The sizes are compared first because std::equal with three iterators would read past the end of
// a shorter b. The casts keep tolower defined, since a negative char is outside the range it
// accepts.
bool SameLowerCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Two passes, so a reference for the exact character wins wherever it stands in the list. With
// entries (id 1, body A) and (id 2, body A), character 2 on body A gets the second, while
// character 3 gets the first, because the second pass ignores the id. A null characterID ends the
// search before either pass.
const ItemAttachReference* FindReference(const std::vector<ItemAttachReference>& references,
                                         const CharacterID* characterID, std::string_view avatar) {
    if (!characterID) return nullptr;
    for (const ItemAttachReference& r : references)
        if (r.characterReference.charcaterId == characterID->id && r.characterReference.avatar == avatar) return &r;
    for (const ItemAttachReference& r : references)
        if (r.characterReference.avatar == avatar) return &r;
    return nullptr;
}

}  // namespace

void Item::Describe(eng::Fields& f) {
    QMObject::Describe(f);
    f("name", name);
    f("description", description);
    f("icon", icon);
    f("category", category);
    f("overrideCategorySettings", overrideCategorySettings);
    f("overrideCategoryAttributes", overrideCategoryAttributes);
    // The lower bound of -1 leaves room for the value that means no slot.
    f("equipmentSlotIndex", equipmentSlotIndex, {.min = -1});
    f("modelPrefab", modelPrefab);
    f("attachOnBody", attachOnBody);
    f("modelToAttach", modelToAttach);
    f("useCustomAttachmentModel", useCustomAttachmentModel);
    f("usePhysicsForAttachedItem", usePhysicsForAttachedItem);
    f("overridePhysicsPrefab", overridePhysicsPrefab);
    f("physicsPrefab", physicsPrefab);
    f("isSkinnedMesh", isSkinnedMesh);
    f("hasHolder", hasHolder);
    f("holderPrefab", holderPrefab);
    f("attachBone", attachBone);
    f("holderLocalPosition", holderLocalPosition, {.unit = "m"});
    f("holderLocalRotation", holderLocalRotation, {.unit = "deg"});
    f("itemLocalPosition", itemLocalPosition, {.unit = "m"});
    f("itemLocalRotation", itemLocalRotation, {.unit = "deg"});
    f("holderAttachReferences", holderAttachReferences);
    f("itemAttachReferences", itemAttachReferences);
    f("sellable", sellable);
    f("droppable", droppable);
    f("weight", weight, {.min = 0});
    f("canCraft", canCraft);
    f("priceToCraft", priceToCraft);
    f("canDismantle", canDismantle);
    f("priceToDismantle", priceToDismantle);
    f("ingredients", ingredients);
    f("overrideDismantleItems", overrideDismantleItems);
    f("dismantleToItems", dismantleToItems);
    f("price", price);
    f("requiresMultipleCurrencies", requiresMultipleCurrencies);
    f("currenciesRequired", currenciesRequired);
    f("overrideAction", overrideAction);
    f("itemAction", itemAction);
    f("attributeValues", attributeValues);
    f("overrideAttributes", overrideAttributes);
    f("pickupPrefab", pickupPrefab);
}

bool Item::Stackable() const {
    return category && category->stackable;
}
bool Item::Equippable() const {
    return category && category->equippable;
}
bool Item::Consumable() const {
    return category && category->consumable;
}
bool Item::Sellable() const {
    // The conditional binds more loosely than &&, so the category is read only without the
    // override. An item that overrides with sellable false stays unsellable even in a sellable
    // category.
    return overrideCategorySettings ? sellable : category && category->sellable;
}
bool Item::Droppable() const {
    return overrideCategorySettings ? droppable : category && category->droppable;
}

QM_Core::ItemAction* Item::ItemAction() const {
    // An override with a null itemAction leaves the item with no action at all: the category's is
    // not consulted.
    if (overrideAction) return itemAction;
    return category ? category->itemAction : nullptr;
}

// One list replaces the other whole, so an attribute present only in attributeValues is not found
// once the override is on.
const std::vector<ItemAttribute>& Item::Attributes() const {
    return overrideCategoryAttributes ? overrideAttributes : attributeValues;
}

const std::string& Item::ModelToAttach() const {
    return useCustomAttachmentModel ? modelToAttach : modelPrefab;
}

const std::vector<ItemStack>& Item::DismantleItems() const {
    return overrideDismantleItems ? dismantleToItems : ingredients;
}

const ItemAttribute* Item::FindAttribute(std::string_view attributeName) const {
    for (const ItemAttribute& a : Attributes())
        if (SameLowerCase(a.attributeName, attributeName)) return &a;
    return nullptr;
}

const ItemAttachReference* Item::FindAttachedHolderReferenceData(const CharacterID* characterID,
                                                                 std::string_view avatar) const {
    return FindReference(holderAttachReferences, characterID, avatar);
}

const ItemAttachReference* Item::FindAttachedItemReferenceData(const CharacterID* characterID,
                                                               std::string_view avatar) const {
    return FindReference(itemAttachReferences, characterID, avatar);
}

eng::Vec3 Item::HolderLocalPosition(const CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindAttachedHolderReferenceData(characterID, avatar);
    // A reference replaces the item's default offset and is not added to it.
    return r ? r->localPosition : holderLocalPosition;
}

eng::Vec3 Item::HolderLocalRotation(const CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindAttachedHolderReferenceData(characterID, avatar);
    return r ? r->localRotation : holderLocalRotation;
}

eng::Vec3 Item::ItemLocalPosition(const CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindAttachedItemReferenceData(characterID, avatar);
    return r ? r->localPosition : itemLocalPosition;
}

eng::Vec3 Item::ItemLocalRotation(const CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindAttachedItemReferenceData(characterID, avatar);
    return r ? r->localRotation : itemLocalRotation;
}

bool Item::Use(eng::Object* character) {
    QM_Core::ItemAction* action = ItemAction();
    // No action counts as success here, while Equip and Unequip return false for the same item.
    if (!action) return true;
    if (!action->CanUse(*this, character)) return false;
    action->OnUse(*this, character);
    return true;
}

bool Item::Equip(eng::Object* character, IItemAttacher* itemAttacher) {
    // The attacher is called before the action is asked, so the body copy can go on even when the
    // result is false.
    if (itemAttacher && attachOnBody) itemAttacher->AttachItem(*this, false);
    QM_Core::ItemAction* action = ItemAction();
    if (!action || !action->CanEquip(*this, character)) return false;
    action->OnEquip(*this, character);
    return true;
}

bool Item::Unequip(eng::Object* character, IItemAttacher* itemAttacher) {
    if (attachOnBody) {
        if (itemAttacher)
            itemAttacher->DettachItem(*this, true);
        else
            GameDebugZorv::LogWarning("[Item] {}: shown on the body, but no attacher was given to take it off", name);
    }
    QM_Core::ItemAction* action = ItemAction();
    // ItemAction has no separate check for unequipping, so CanEquip decides here too.
    if (!action || !action->CanEquip(*this, character)) return false;
    action->OnUnequip(*this, character);
    return true;
}

void Item::Init(eng::ContentLibrary& content, std::string newName) {
    name = std::move(newName);
    // A failed load leaves category null, which the flag and action getters accept.
    category = LoadCategory(content, kDefaultCategoryPath);
}

ItemCategory* Item::LoadCategory(eng::ContentLibrary& content, std::string_view path) {
    auto* loaded = content.Load<ItemCategory>(path);
    if (!loaded) GameDebugZorv::LogError("[Item] no item category at {}", path);
    return loaded;
}

}  // namespace QM_Core
