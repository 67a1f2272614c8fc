// Items, categories and the registries as content files.

#include <gtest/gtest.h>

#include <string>

#include "core/items/currency_database.h"
#include "core/items/equipment_slots_database.h"
#include "core/items/item.h"
#include "core/items/item_category.h"
#include "core/items/qm_object_database.h"
#include "core/items/qm_settings.h"
#include "engine/data/content_library.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::test::LogCapture;
using eng::test::SceneFixture;

// Gives the template one concrete type that a scene object can carry through Add<ItemDatabase>();
// it adds nothing of its own.
struct ItemDatabase : QMObjectDatabase<Item> {};

TEST(ItemContentTest, AnItemLoadsWithItsCategoryAndANewItemTakesTheDefaultOne) {
    SceneFixture s;
    // The new item at the end of this test takes its category from the content library, so this
    // asset has to be there before Init is called.
    s.AddContent("Category/Default Category", R"({"type": "ItemCategory", "name": "Default Category"})");
    s.AddContent("Category/Melee Weapon", R"({"type": "ItemCategory", "name": "Melee Weapon", "equippable": true,
        "attributes": [{"attributeType": "Decimal", "attributeName": "Damage"}]})");
    // Both ingredient entries say 3 and differ only in "serialized": without the flag the count
    // reads as 1, with it the stored 3 is kept. The item also names itself as ingredient, so
    // loading has to cope with a reference to the asset being loaded.
    s.AddContent("items/Bat", R"({"type": "Item", "id": "bat", "name": "Bat", "category": "Category/Melee Weapon",
        "attachBone": "Chest", "attributeValues": [{"attributeType": "Decimal", "attributeName": "Damage",
        "floatValue": 12}], "ingredients": [{"item": "items/Bat", "count": 3}, {"item": "items/Bat", "count": 3,
        "serialized": true}]})");
    auto* bat = s.Content().Load<Item>("items/Bat");
    ASSERT_NE(bat, nullptr) << s.Content().errors().count();
    EXPECT_TRUE(bat->Equippable());
    EXPECT_EQ(bat->attachBone, eng::Bone::Chest);
    EXPECT_EQ(bat->GetAttributeValue<float>("damage"), 12);
    ASSERT_EQ(bat->ingredients.size(), 2u);
    EXPECT_EQ(bat->ingredients[0].count, 1) << "a stack stored before counts were kept holds one";
    EXPECT_EQ(bat->ingredients[1].count, 3);

    Item fresh;
    fresh.Init(s.Content(), "Crowbar");
    EXPECT_EQ(fresh.Name(), "Crowbar");
    ASSERT_NE(fresh.Category(), nullptr);
    EXPECT_EQ(fresh.Category()->Name(), "Default Category");
}

TEST(ItemContentTest, TheRegistriesFindTheirAssetAnywhereAndReportWhenThereIsNone) {
    SceneFixture s;
    s.Content();
    {
        LogCapture log;
        EXPECT_EQ(EquipmentSlotsDatabase::Instance(s.world), nullptr);
        EXPECT_EQ(CurrencyDatabase::Instance(s.world), nullptr);
        // The whole list is compared, so each failed lookup must log exactly one error, in the
        // order of the calls.
        EXPECT_EQ(log.errors, (std::vector<std::string>{"Equipment Slots not found!",
                                                        "CurrencyDatabase not found in Resources folder!"}));
    }
    // Looked for again on the next use.
    s.AddContent("deep/down/Slots", R"({"type": "EquipmentSlotsDatabase", "equipmentSlotList": ["Back", "Hip"]})");
    // The folders and names of these two assets are arbitrary; the lookup has to go by the "type"
    // field.
    s.AddContent("money/Cash", R"({"type": "CurrencyDatabase", "currencyList": [{"name": "Cash", "symbol": "$"}]})");
    auto* slots = EquipmentSlotsDatabase::Instance(s.world);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->EquipmentSlotList(), (std::vector<std::string>{"Back", "Hip"}));
    EXPECT_EQ(EquipmentSlotsDatabase::Instance(s.world), slots);
    auto* cash = CurrencyDatabase::Instance(s.world);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->GetCurrencyByIndex(0)->symbol, "$");
    // The earlier capture ended with its block, so this one starts empty and the single error
    // counted below belongs to index 1.
    LogCapture log;
    // With one currency, 0 is the last valid index; 1 is just past the end and gives null and an
    // error instead of a read outside the list.
    EXPECT_EQ(cash->GetCurrencyByIndex(1), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(ItemContentTest, AnObjectDatabaseFindsItemsOfEveryKindByIdAndGivesADuplicateANewOne) {
    SceneFixture s;
    s.AddContent("items/A", R"({"type": "Item", "id": "same", "name": "A"})");
    s.AddContent("items/B", R"({"type": "Item", "id": "same", "name": "B"})");
    s.AddContent("items/C", R"({"type": "Item", "name": "C"})");
    s.AddContent("Category/Armor", R"({"type": "ItemCategory", "name": "Armor"})");
    auto& database = s.Create("Database").Add<ItemDatabase>();

    Item* a = database.GetObjectById("same");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "A");
    // Four assets were added, but the category is no Item, so three entries remain. B is among
    // them because it got a new id instead of replacing A under "same".
    EXPECT_EQ(database.objectDict.size(), 3u);
    auto* b = s.Content().Load<Item>("items/B");
    auto* c = s.Content().Load<Item>("items/C");
    EXPECT_NE(b->id, "same");
    // Finding B under its new id yields the same object that Load returned, so the id was changed
    // on the shared asset and not on a copy.
    EXPECT_EQ(database.GetObjectById(b->id), b);
    EXPECT_EQ(c->id.size(), 36u) << "an asset without an id gets one";

    LogCapture log;
    EXPECT_EQ(database.GetObjectById("missing"), nullptr);
    EXPECT_EQ(database.GetObjectById("missing"), nullptr);
    // The second miss logs again; a failed id is not remembered and silenced.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "Could not find item with id missing. Make sure it's inside a resource folder");
}

TEST(ItemContentTest, SettingsCountLedgesAndHotspotsAsGround) {
    SceneFixture s;
    s.world.layers().SetName(11, "Ledge");
    auto& settings = s.Create("Settings").Add<QMSettings>();
    EXPECT_EQ(QMSettings::i.Get(), &settings);
    // Bit 0 is always part of the ground, and Ledge adds bit 11: 1 + 2048 = 2049.
    EXPECT_EQ(settings.GroundLayer(), 1u | 1u << 11) << "no Hotspot layer in this world";
    EXPECT_TRUE(settings.LayerExists("Ledge"));
    EXPECT_FALSE(settings.LayerExists("Hotspot"));

    s.world.layers().SetName(19, "Hotspot");
    // A second settings object is made after the layer got its name, and it also takes over as
    // QMSettings::i.
    auto& second = s.Create("Second").Add<QMSettings>();
    EXPECT_EQ(second.GroundLayer(), 1u | 1u << 11 | 1u << 19);
    EXPECT_EQ(QMSettings::i.Get(), &second);
}

TEST(ItemContentTest, TheShippedCategoriesAndRegistriesLoadClean) {
    SceneFixture s;
    auto root = eng::ContentLibrary::FindContentFolder(std::filesystem::current_path());
    ASSERT_FALSE(root.empty());
    // This library reads the real content folder, in place of the assets the other tests write
    // inline.
    auto& content = s.world.AddModule(std::make_unique<eng::ContentLibrary>(s.world, root));
    for (const char* name : {"Default Category", "Armor", "Melee Weapon", "Shooter Weapon", "Ammo", "Throwable",
                             "Swing Hook", "Grappling Hook"}) {
        auto* category = content.Load<ItemCategory>(std::string("Category/") + name);
        ASSERT_NE(category, nullptr) << name;
        EXPECT_EQ(category->Name(), name);
        EXPECT_EQ(category->Equippable(), std::string(name) != "Ammo" && std::string(name) != "Default Category")
            << name;
    }
    // Needs no null check, since the loop has already asserted that this category loads.
    auto* armour = content.Load<ItemCategory>("Category/Armor");
    EXPECT_EQ(armour->Attributes().at(0).attributeName, "defense");
    EXPECT_NE(content.Load<EquipmentSlotsDatabase>("core/items/EquipmentSlots"), nullptr);
    EXPECT_NE(content.Load<CurrencyDatabase>("core/items/Currencies"), nullptr);
    // Comes last so that it covers the errors of every load above.
    EXPECT_EQ(content.errors().count(), 0);
}

}  // namespace
}  // namespace QM_Core
