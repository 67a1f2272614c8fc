#pragma once
// A weapon, tool, armour piece or ammunition type: a data asset prepared with the content. It takes its flags,
// action and attributes from its category unless it overrides them; numeric tuning is read by attribute name.
//
// Templates (the model, holder, pick-up) are paths of object templates under content/.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/items/item_attribute.h"
#include "core/items/item_stack.h"
#include "core/items/qm_object.h"
#include "engine/animation/skeleton.h"
#include "engine/math/math.h"

namespace eng {
class ContentLibrary;
class Object;
}  // namespace eng

namespace QM_Core {

class CharacterID;
class IItemAttacher;
class ItemAction;
class ItemCategory;

class Item : public QMObject {
public:
    static constexpr const char* kDefaultCategoryPath = "Category/Default Category";

    std::string name;
    std::string description;
    std::string icon;  ///< A name in the icon font.
    ItemCategory* category = nullptr;
    bool overrideCategorySettings = false;    ///< sellable and droppable come from the item.
    bool overrideCategoryAttributes = false;  ///< overrideAttributes replace attributeValues.
    int equipmentSlotIndex = -1;              ///< Slot on the body, an index into the slot database; -1 none.
    std::string modelPrefab;
    bool attachOnBody = false;  ///< Shown on the body while owned.
    std::string modelToAttach;
    bool useCustomAttachmentModel = false;
    bool usePhysicsForAttachedItem = false;  ///< The body copy hangs on a joint.
    bool overridePhysicsPrefab = false;      ///< physicsPrefab instead of the shared attachment template.
    std::string physicsPrefab;
    bool isSkinnedMesh = false;  ///< The body copy is skinned to the character's skeleton.
    bool hasHolder = false;      ///< The body copy sits in a sheath or holster.
    std::string holderPrefab;
    eng::Bone attachBone = eng::Bone::Spine;
    eng::Vec3 holderLocalPosition{0};
    eng::Vec3 holderLocalRotation{0};  ///< Euler degrees.
    eng::Vec3 itemLocalPosition{0};
    eng::Vec3 itemLocalRotation{0};  ///< Euler degrees.
    std::vector<ItemAttachReference> holderAttachReferences;
    std::vector<ItemAttachReference> itemAttachReferences;
    bool sellable = false;
    bool droppable = false;
    float weight = 0;
    bool canCraft = false;
    CurrencyAmount priceToCraft;
    bool canDismantle = false;
    CurrencyAmount priceToDismantle;
    std::vector<ItemStack> ingredients;
    bool overrideDismantleItems = false;
    std::vector<ItemStack> dismantleToItems;
    CurrencyAmount price;
    bool requiresMultipleCurrencies = false;
    std::vector<CurrencyAmount> currenciesRequired;
    bool overrideAction = false;
    QM_Core::ItemAction* itemAction = nullptr;
    std::vector<ItemAttribute> attributeValues;  ///< Kept in step with the category's templates.
    std::vector<ItemAttribute> overrideAttributes;
    std::string pickupPrefab;

    void Describe(eng::Fields& f) override;

    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    const std::string& PickupPrefab() const { return pickupPrefab; }
    ItemCategory* Category() const { return category; }
    int EquipmentSlotIndex() const { return equipmentSlotIndex; }
    const std::vector<ItemStack>& Ingredients() const { return ingredients; }

    // From the category; an item without one has none of its flags.
    bool Stackable() const;
    bool Equippable() const;
    bool Consumable() const;
    bool Sellable() const;
    bool Droppable() const;
    QM_Core::ItemAction* ItemAction() const;
    const std::vector<ItemAttribute>& Attributes() const;
    const std::string& ModelToAttach() const;
    const std::vector<ItemStack>& DismantleItems() const;

    /// The value of the first attribute of that name, letter case aside, as T asks (int: intValue, float:
    /// floatValue, text: stringValue) whatever the attribute's own type; T's default when there is none.
    template <class T>
    T GetAttributeValue(std::string_view attributeName) const;

    // Offsets for one character: a reference for its id and body, else one for its body, else the item's default.
    eng::Vec3 HolderLocalPosition(const CharacterID* characterID, std::string_view avatar) const;
    eng::Vec3 HolderLocalRotation(const CharacterID* characterID, std::string_view avatar) const;
    eng::Vec3 ItemLocalPosition(const CharacterID* characterID, std::string_view avatar) const;
    eng::Vec3 ItemLocalRotation(const CharacterID* characterID, std::string_view avatar) const;
    const ItemAttachReference* FindAttachedHolderReferenceData(const CharacterID* characterID,
                                                               std::string_view avatar) const;
    const ItemAttachReference* FindAttachedItemReferenceData(const CharacterID* characterID,
                                                             std::string_view avatar) const;

    // Each returns whether the action ran. Equipping in play goes through the item equipper instead.
    virtual bool Use(eng::Object* character);
    /// Shows the body copy first when an attacher is given and the item is shown on the body.
    virtual bool Equip(eng::Object* character, IItemAttacher* itemAttacher);
    /// Takes the body copy off first when the item is shown on the body.
    virtual bool Unequip(eng::Object* character, IItemAttacher* itemAttacher);
    /// Names a new item and gives it the default category.
    void Init(eng::ContentLibrary& content, std::string newName);
    /// Kinds of item with a category of their own set it here; a plain item keeps its own.
    virtual void SetCategory(eng::ContentLibrary& content) {}

protected:
    /// The category at `path`, logged when it is missing.
    static ItemCategory* LoadCategory(eng::ContentLibrary& content, std::string_view path);

private:
    const ItemAttribute* FindAttribute(std::string_view attributeName) const;
};

template <class T>
T Item::GetAttributeValue(std::string_view attributeName) const {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "attributes are read as int, float or text");
    const ItemAttribute* a = FindAttribute(attributeName);
    if (!a) return T{};
    if constexpr (std::is_same_v<T, int>)
        return a->intValue;
    else if constexpr (std::is_same_v<T, float>)
        return a->floatValue;
    else
        return a->stringValue;
}

}  // namespace QM_Core
