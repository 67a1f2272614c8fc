/*
 * Checks an item's own rules: how it reads attributes, when it falls back on its category, which
 * attach offsets it picks and how it runs its action. Most items here are plain local objects
 * whose fields are set by hand, and a scene is built just where character ids are needed. Small
 * attachers and actions record the calls they receive, so the order and the refusals can be
 * compared. The category tests go the other way and check how a category writes its attribute list
 * into an item.
 */
#include "core/items/item.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/items/character_id.h"
#include "core/items/i_item_attacher.h"
#include "core/items/item_action.h"
#include "core/items/item_category.h"
#include "engine/data/content_library.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::test::SceneFixture;

// Fills all three value fields whatever the type says, so a test can give a field that should be
// ignored a telltale value.
ItemAttribute Attribute(ItemAttributeType type, std::string name, int i = 0, float f = 0, std::string s = {}) {
    ItemAttribute a(type, std::move(name));
    a.intValue = i;
    a.floatValue = f;
    a.stringValue = std::move(s);
    return a;
}

TEST(ItemTest, AttributesAreFoundByNameWhateverTheCaseAndReadAsTheCallerAsks) {
    Item sword;
    // "Damage" has an integer field of 0 beside its 25.5, and "defence" holds 3, so a wrong field
    // or a wrong match would show in the results below.
    sword.attributeValues = {Attribute(ItemAttributeType::Decimal, "Damage", 0, 25.5f),
                             Attribute(ItemAttributeType::Integer, "Magazine Size", 12),
                             Attribute(ItemAttributeType::Decimal, "defence", 7, 3),
                             Attribute(ItemAttributeType::Text, "Sound", 0, 0, "clang")};
    EXPECT_EQ(sword.GetAttributeValue<float>("damage"), 25.5f);
    EXPECT_EQ(sword.GetAttributeValue<int>("DAMAGE"), 0) << "the int of a decimal, not a conversion";
    EXPECT_EQ(sword.GetAttributeValue<int>("magazine size"), 12);
    EXPECT_EQ(sword.GetAttributeValue<std::string>("Sound"), "clang");
    EXPECT_EQ(sword.GetAttributeValue<float>("defense"), 0) << "another attribute, not another spelling";
    EXPECT_EQ(sword.GetAttributeValue<float>("Weight"), 0);
    EXPECT_EQ(sword.GetAttributeValue<std::string>("Weight"), "");

    sword.overrideCategoryAttributes = true;
    sword.overrideAttributes = {Attribute(ItemAttributeType::Decimal, "Damage", 0, 40)};
    EXPECT_EQ(sword.GetAttributeValue<float>("Damage"), 40);
    // The override list replaces the item's own list as a whole. "Magazine Size" is missing from
    // it and reads as 0, not as the 12 still stored in attributeValues.
    EXPECT_EQ(sword.GetAttributeValue<int>("Magazine Size"), 0);
}

TEST(ItemTest, AttributeValuesShowAsTextAndNumbers) {
    // The float field holds 3, so "12" proves that the type chooses the field.
    EXPECT_EQ(Attribute(ItemAttributeType::Integer, "a", 12, 3).GetValueAsString(), "12");
    EXPECT_EQ(Attribute(ItemAttributeType::Decimal, "a", 12, 2.5f).GetValueAsFloat(), 2.5f);
    EXPECT_EQ(Attribute(ItemAttributeType::Text, "a", 1, 1, "7.25").GetValueAsFloat(), 7.25f);
    // Text that holds no number reads as 0 and does not throw.
    EXPECT_EQ(Attribute(ItemAttributeType::Text, "a", 1, 1, "sharp").GetValueAsFloat(), 0);
}

TEST(ItemTest, FlagsActionAndModelsComeFromTheCategoryUnlessTheItemOverridesThem) {
    ItemCategory weapons;
    ItemAction categoryAction, ownAction;
    weapons.equippable = weapons.stackable = weapons.consumable = true;
    weapons.sellable = weapons.droppable = true;
    weapons.itemAction = &categoryAction;
    Item knife;
    knife.category = &weapons;
    knife.modelPrefab = "items/Knife";
    // Set from the start but without effect until useCustomAttachmentModel is on; till then the
    // model in the hand is also the one attached.
    knife.modelToAttach = "items/KnifeSheathed";
    knife.ingredients = {ItemStack{}};
    EXPECT_TRUE(knife.Equippable() && knife.Stackable() && knife.Consumable());
    EXPECT_TRUE(knife.Sellable() && knife.Droppable());
    EXPECT_EQ(knife.ItemAction(), &categoryAction);
    EXPECT_EQ(knife.ModelToAttach(), "items/Knife");
    EXPECT_EQ(knife.DismantleItems().size(), 1u);

    // The item's own sellable and droppable flags were never set, so with the override on both
    // turn false although the category allows them.
    knife.overrideCategorySettings = knife.overrideAction = knife.useCustomAttachmentModel = true;
    knife.overrideDismantleItems = true;
    knife.itemAction = &ownAction;
    EXPECT_FALSE(knife.Sellable() || knife.Droppable());
    EXPECT_TRUE(knife.Equippable()) << "always the category's";
    EXPECT_EQ(knife.ItemAction(), &ownAction);
    EXPECT_EQ(knife.ModelToAttach(), "items/KnifeSheathed");
    // Overriding with an empty list means that nothing comes back from dismantling; it does not
    // fall back on the ingredients.
    EXPECT_TRUE(knife.DismantleItems().empty());

    Item loose;  // No category: none of its flags, no action.
    EXPECT_FALSE(loose.Equippable() || loose.Sellable());
    EXPECT_EQ(loose.ItemAction(), nullptr);
}

TEST(ItemTest, AttachOffsetsPreferTheCharacterThenTheBodyThenTheDefault) {
    SceneFixture s;
    auto& krovel = s.Create("Krovel").Add<CharacterID>();
    auto& other = s.Create("Other").Add<CharacterID>();
    Item gun;
    gun.itemLocalPosition = {0, 0, 1};
    gun.holderLocalRotation = {0, 90, 0};
    auto ref = [](std::string id, std::string avatar, eng::Vec3 p) {
        ItemAttachReference r;
        r.characterReference = {std::move(id), std::move(avatar)};
        r.localPosition = p;
        // The rotation is ten times the position, so each result tells which reference it came
        // from: (2, 0, 0) goes with (20, 0, 0).
        r.localRotation = p * 10.0f;
        return r;
    };
    // The stranger's entry comes first on purpose. A search that stopped at the first matching
    // body would return 1 for Krovel; the expected 2 shows that the character's own entry wins
    // whatever its place in the list.
    gun.itemAttachReferences = {ref("someone", "Broad", {1, 0, 0}), ref(krovel.id, "Broad", {2, 0, 0})};
    gun.holderAttachReferences = {ref("someone", "Broad", {3, 0, 0})};

    EXPECT_EQ(gun.ItemLocalPosition(&krovel, "Broad"), eng::Vec3(2, 0, 0));
    EXPECT_EQ(gun.ItemLocalRotation(&krovel, "Broad"), eng::Vec3(20, 0, 0));
    EXPECT_EQ(gun.ItemLocalPosition(&other, "Broad"), eng::Vec3(1, 0, 0)) << "same body, another character";
    // The holder list has no entry for Krovel, so the one for the same body serves.
    EXPECT_EQ(gun.HolderLocalPosition(&krovel, "Broad"), eng::Vec3(3, 0, 0));
    // Krovel's own entry is for "Broad", so with another body the id alone does not count and the
    // default applies.
    EXPECT_EQ(gun.ItemLocalPosition(&krovel, "Slim"), eng::Vec3(0, 0, 1));
    EXPECT_EQ(gun.ItemLocalPosition(nullptr, "Broad"), eng::Vec3(0, 0, 1)) << "no id: the defaults";
    EXPECT_EQ(gun.HolderLocalRotation(nullptr, "Broad"), eng::Vec3(0, 90, 0));
}

TEST(ItemTest, CharacterIdsAreNewRandomGuidsUnlessStoredWithTheScene) {
    SceneFixture s;
    auto& a = s.Create("A").Add<CharacterID>();
    auto& b = s.Create("B").Add<CharacterID>();
    EXPECT_TRUE(std::regex_match(a.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_NE(a.id, b.id);
    // An id stored with the scene is kept as it is, even one that does not have the shape of a
    // GUID; items refer to characters by it, so it must not change between loads.
    eng::Object* stored = s.Build(R"({"name": "C", "components": {"CharacterID": {"id": "hero-1"}}})");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Get<CharacterID>()->id, "hero-1");
}

/// Records what the item asks of it.
struct JournalAttacher : IItemAttacher {
    std::vector<std::string> journal;
    // The flag is written as a digit, so "attach 0" means attached without hiding and "detach 1"
    // means taken off with restore set.
    void AttachItem(Item& item, bool hide) override { journal.push_back("attach " + std::to_string(hide)); }
    void DettachItem(Item& item, bool restore) override { journal.push_back("detach " + std::to_string(restore)); }
};

// Says no before anything runs; the counter shows whether OnUse was reached all the same.
struct RefusingAction : ItemAction {
    int used = 0;
    bool CanUse(Item&, eng::Object*) override { return false; }
    bool CanEquip(Item&, eng::Object*) override { return false; }
    void OnUse(Item&, eng::Object*) override { ++used; }
};

// Leaves the Can... checks as ItemAction has them, and the test relies on those agreeing.
struct CountingAction : ItemAction {
    std::vector<std::string> journal;
    void OnUse(Item&, eng::Object*) override { journal.push_back("use"); }
    void OnEquip(Item&, eng::Object*) override { journal.push_back("equip"); }
    void OnUnequip(Item&, eng::Object*) override { journal.push_back("unequip"); }
};

TEST(ItemTest, UseEquipAndUnequipRunTheActionAfterTheBodyCopy) {
    Item armour;
    armour.attachOnBody = true;
    JournalAttacher attacher;
    EXPECT_TRUE(armour.Use(nullptr)) << "nothing to do counts as used";
    EXPECT_FALSE(armour.Equip(nullptr, &attacher)) << "no action: not equipped, but attached";
    EXPECT_FALSE(armour.Unequip(nullptr, &attacher));
    EXPECT_EQ(attacher.journal, (std::vector<std::string>{"attach 0", "detach 1"}));

    CountingAction counting;
    armour.overrideAction = true;
    armour.itemAction = &counting;
    EXPECT_TRUE(armour.Use(nullptr));
    // With attachOnBody set but no attacher given, the body copy is skipped and the action still
    // runs.
    EXPECT_TRUE(armour.Equip(nullptr, nullptr));
    eng::test::LogCapture log;
    EXPECT_TRUE(armour.Unequip(nullptr, nullptr)) << "no attacher to take the copy off: told, not a crash";
    EXPECT_EQ(counting.journal, (std::vector<std::string>{"use", "equip", "unequip"}));

    RefusingAction refusing;
    armour.itemAction = &refusing;
    EXPECT_FALSE(armour.Use(nullptr));
    EXPECT_FALSE(armour.Equip(nullptr, nullptr));
    // Unequip is turned down too, although the action overrides no check of that name.
    EXPECT_FALSE(armour.Unequip(nullptr, nullptr));
    EXPECT_EQ(refusing.used, 0);
}

TEST(ItemTest, ACategoryKeepsItsItemsAttributesInStep) {
    ItemCategory guns;
    guns.attributes = {Attribute(ItemAttributeType::Decimal, "Damage"), Attribute(ItemAttributeType::Integer, "Ammo"),
                       Attribute(ItemAttributeType::Decimal, "Range")};
    Item pistol;
    pistol.category = &guns;
    pistol.attributeValues = {Attribute(ItemAttributeType::Decimal, "Old", 0, 1),
                              Attribute(ItemAttributeType::Decimal, "Range", 0, 30),
                              Attribute(ItemAttributeType::Decimal, "Ammo", 0, 8)};  // The category says Integer.
    int repaints = 0;
    auto repaint = [&] { ++repaints; };
    // "Old" goes because the category lacks it, and the decimal "Ammo" because its type differs.
    // "Range" stays and so comes first; the missing "Damage" and "Ammo" are then appended in the
    // category's order.
    guns.UpdateItemAttributeBasedOnCategory(pistol, repaint);
    ASSERT_EQ(pistol.attributeValues.size(), 3u);
    EXPECT_EQ(pistol.attributeValues[0].attributeName, "Range");
    EXPECT_EQ(pistol.attributeValues[0].floatValue, 30) << "a match keeps its value";
    EXPECT_EQ(pistol.attributeValues[1].attributeName, "Damage");
    EXPECT_EQ(pistol.attributeValues[2].attributeName, "Ammo");
    EXPECT_EQ(pistol.attributeValues[2].attributeType, ItemAttributeType::Integer);
    EXPECT_EQ(pistol.attributeValues[2].floatValue, 0) << "a changed type comes back empty";
    EXPECT_EQ(repaints, 0);

    // Both Damage and Range are listed twice; the report names the one the list gives first.
    guns.attributes.push_back(Attribute(ItemAttributeType::Text, "Range"));
    guns.attributes.push_back(Attribute(ItemAttributeType::Text, "Damage"));
    guns.attributes.push_back(Attribute(ItemAttributeType::Text, "Extra"));
    // The report goes from empty to "Damage" on the first call, which repaints once. The second
    // call finds the same name and repaints nothing.
    guns.UpdateItemAttributeBasedOnCategory(pistol, repaint);
    guns.UpdateItemAttributeBasedOnCategory(pistol, repaint);
    EXPECT_EQ(guns.duplicateAttributName, "Damage");
    EXPECT_EQ(pistol.attributeValues.size(), 3u) << "untouched while a name is listed twice";
    EXPECT_EQ(repaints, 1) << "only when the report changes";

    // Removes the entries at 3 and 4, the second "Range" and the second "Damage". Damage, Ammo,
    // Range and Extra are left, so the update runs again and the pistol ends with four.
    guns.attributes.erase(guns.attributes.begin() + 3, guns.attributes.begin() + 5);
    guns.UpdateItemAttributeBasedOnCategory(pistol, repaint);
    EXPECT_EQ(guns.duplicateAttributName, "");
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(pistol.attributeValues.size(), 4u);

    // Two items the category must leave alone: one brings its own attributes, the other belongs to
    // another category. The calls also show that the repaint callback may be left out.
    Item own, stranger;
    own.category = &guns;
    own.overrideCategoryAttributes = true;
    ItemCategory other;
    stranger.category = &other;
    guns.UpdateItemAttributeBasedOnCategory(own);
    guns.UpdateItemAttributeBasedOnCategory(stranger);
    EXPECT_TRUE(own.attributeValues.empty());
    EXPECT_TRUE(stranger.attributeValues.empty());
}

TEST(ItemTest, SettingCategoryDetailsCopiesTheAttributes) {
    ItemCategory c;
    std::vector<ItemAttribute> list{Attribute(ItemAttributeType::Decimal, "Damage")};
    c.SetCategoryDetails("Blade", "Sharp", "sword", true, true, false, false, true, &list);
    // Emptying the caller's list must not reach the category, which holds a copy.
    list.clear();
    EXPECT_EQ(c.Name(), "Blade");
    EXPECT_TRUE(c.Stackable() && c.Equippable() && c.Droppable());
    EXPECT_FALSE(c.Consumable() || c.Sellable());
    EXPECT_EQ(c.Attributes().size(), 1u);
    // A null list clears the attributes; it does not mean keeping the old ones.
    c.SetCategoryDetails("Blade", "", "", false, false, false, false, false, nullptr);
    EXPECT_TRUE(c.Attributes().empty());
}

}  // namespace
}  // namespace QM_Core
