/*
 * Exercises the wearing of items on a character's body: ItemAttacher copies an item's model to a
 * bone, a holder, a swinging body or the skeleton, and keeps one record per equipment slot. Wearer
 * builds the character and the item content, and logs attach and detach events in a journal, while
 * HandsJournal notes what the attacher asks of the hands. Tests load an item, attach, equip or
 * detach it, and then inspect the record, the scene objects and the journals. Armour handling and
 * health sit on the same character, so their defence totals follow what is attached. Where objects
 * are replaced or removed, a frame runs before their absence is checked.
 */
#include "core/items/item_attacher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/damage/damagable.h"
#include "core/damage/damage_calculator.h"
#include "core/items/armor_handler.h"
#include "core/items/armor_item.h"
#include "core/items/i_item_equipper.h"
#include "core/items/item.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/data/content_library.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::Object;
using eng::Vec3;

/// Remembers what the attacher asked of the hands.
class HandsJournal : public eng::Component, public IItemEquipper {
public:
    std::vector<std::string> asked;
    // Writes the call as words, for example "equip default animated" or "equip none", so a test
    // can compare calls as plain strings. A null item is allowed and gives "none".
    void EquipItem(QM_ThirdPerson::EquippableItem* itemData, bool playEquipAnimation) override {
        asked.push_back(std::string("equip ") + (itemData ? "default" : "none") +
                        (playEquipAnimation ? " animated" : ""));
    }
    // Flags add a word only when set: a plain "unequip" therefore means no animation and no drop.
    void UnEquipItem(bool playUnEquipAnimation, bool dropItem) override {
        asked.push_back(std::string("unequip") + (playUnEquipAnimation ? " animated" : "") + (dropItem ? " drop" : ""));
    }
};

/// A character with the skeleton, an animator, hands, armour handling, health and the item attacher, and items:
/// a sheathed sword and a dagger for slot 1, armour for slot 2, a charm that cannot be worn.
struct Wearer {
    eng::test::SceneFixture s;
    Object* hero = nullptr;
    Object* hair = nullptr;
    ItemAttacher* attacher = nullptr;
    HandsJournal* hands = nullptr;
    std::vector<std::string> journal;

    // Content comes first, then the character. The hero stays inactive until all its components
    // and the slot are in place, so they start together and can find one another. The journal
    // listeners are added last and capture this, so a Wearer must not be copied or moved.
    Wearer() {
        s.AddContent("Category/Armor", R"({"type": "ItemCategory", "name": "Armor", "equippable": true})");
        s.AddContent("Category/Blades", R"({"type": "ItemCategory", "name": "Blades", "equippable": true})");
        // Leaves out "equippable", which is what makes the charm below unwearable.
        s.AddContent("Category/Trinkets", R"({"type": "ItemCategory", "name": "Trinkets"})");
        s.AddContent("test/Blade", R"({"name": "Blade"})");
        s.AddContent("test/Sheath", R"({"name": "Sheath"})");
        s.AddContent("test/Plate", R"({"name": "Plate"})");
        // A body with a joint, used when an attached item is to swing instead of sitting fixed on
        // its bone.
        s.AddContent("test/Swinging", R"({"name": "Swinging", "components": {"RigidBody": {}, "Joint": {}}})");
        // The holder's offset and 30 degree turn belong to the sheath, while itemLocalPosition
        // belongs to the blade; the values differ so that a mix-up would show.
        s.AddContent("items/Sword", R"({"type": "Item", "name": "Sword", "category": "Category/Blades",
            "equipmentSlotIndex": 1, "attachOnBody": true, "modelPrefab": "test/Blade", "attachBone": "Chest",
            "hasHolder": true, "holderPrefab": "test/Sheath", "holderLocalPosition": [0, 0.1, -0.15],
            "holderLocalRotation": [0, 0, 30], "itemLocalPosition": [0, 0.05, 0]})");
        // Shares slot 1 with the sword but has another bone and no holder, which serves both the
        // replacement test and the hiding of a bare model.
        s.AddContent("items/Dagger", R"({"type": "Item", "name": "Dagger", "category": "Category/Blades",
            "equipmentSlotIndex": 1, "attachOnBody": true, "modelPrefab": "test/Blade", "attachBone": "Hips"})");
        // Carries both spellings, "defense" 10 and "defence" 4, because the attacher and the
        // armour handler read different attributes. Unifying the names would change the totals.
        s.AddContent("items/Vest", R"({"type": "ArmorItem", "name": "Vest", "category": "Category/Armor",
            "equipmentSlotIndex": 2, "attachOnBody": true, "modelPrefab": "test/Plate",
            "attributeValues": [{"attributeType": "Decimal", "attributeName": "defense", "floatValue": 10},
                                {"attributeType": "Decimal", "attributeName": "defence", "floatValue": 4}]})");
        // An ArmorItem by type but of the Blades category, so the two ways of counting armour
        // disagree about it.
        s.AddContent("items/Buckler", R"({"type": "ArmorItem", "name": "Buckler", "category": "Category/Blades",
            "equipmentSlotIndex": 3, "attachOnBody": true, "modelPrefab": "test/Plate",
            "attributeValues": [{"attributeType": "Decimal", "attributeName": "defense", "floatValue": 7},
                                {"attributeType": "Decimal", "attributeName": "defence", "floatValue": 3}]})");
        s.AddContent("items/Charm", R"({"type": "Item", "name": "Charm", "category": "Category/Trinkets",
            "equipmentSlotIndex": 4, "attachOnBody": true, "modelPrefab": "test/Plate"})");

        hero = &s.CreateInactive("Hero");
        eng::BuildSkeleton(*hero);
        hair = &s.Create("Hair", hero);
        hero->Add<eng::Animator>();
        hands = &hero->Add<HandsJournal>();
        attacher = &hero->Add<ItemAttacher>();
        // Ties slot 1 to the hair: an item worn there switches the hair off, and emptying the slot
        // brings it back.
        ItemHolderSlot slot;
        slot.equipmentSlotIndex = 1;
        slot.objectsToDisable.emplace_back(hair);
        attacher->itemHolderSlots.push_back(slot);
        hero->Add<QM_ThirdPerson::ArmorHandler>();
        hero->Add<Damagable>();
        hero->SetActive(true);
        attacher->OnItemAttach.Add([this](Item* item) { journal.push_back("attach " + item->name); });
        attacher->OnItemDettach.Add([this](Item* item) { journal.push_back("detach " + item->name); });
        s.Frame();
    }
    // Dereferences the result unchecked, so the path must name content added beforehand.
    Item& Load(std::string_view path) { return *s.Content().Load<Item>(path); }
    eng::Transform& Bone(eng::Bone bone) { return *hero->Get<eng::Animator>()->GetBone(bone); }
};

TEST(ItemAttacher, ASheathedItemHangsInItsHolderOnItsBone) {
    Wearer w;
    Item& sword = w.Load("items/Sword");
    w.attacher->AttachItem(sword, false);
    // If the repeat detached and attached again, the journal would hold three entries instead of
    // one.
    w.attacher->AttachItem(sword, false);  // the same item again changes nothing

    EXPECT_EQ(w.journal, (std::vector<std::string>{"attach Sword"}));
    EXPECT_EQ(w.attacher->GetAttachedItem(1), &sword);
    const AttachedItem& record = w.attacher->AttachedItems.at(1);
    ASSERT_TRUE(record.itemHolder);
    EXPECT_EQ(record.itemHolder->name(), "Holder Parent");
    EXPECT_EQ(record.itemHolder->parent(), &w.Bone(eng::Bone::Chest).object());
    // Without physics the holder itself is the parent object; the jointed test below expects the
    // two to differ.
    EXPECT_EQ(record.parentObject.Get(), record.itemHolder.Get());
    Object* sheath = record.itemHolder->Find("Sheath");
    ASSERT_NE(sheath, nullptr);
    // The offset is applied to the sheath inside the holder parent, not to the holder parent
    // itself.
    EXPECT_EQ(sheath->transform().localPosition(), Vec3(0, 0.1f, -0.15f));
    EXPECT_NEAR(sheath->transform().localEulerAngles().z, 30, 1e-3);
    ASSERT_TRUE(record.itemModel);
    // The blade hangs beside the sheath under the holder parent, so hiding or destroying that one
    // object deals with both.
    EXPECT_EQ(record.itemModel->parent(), record.itemHolder.Get());
    EXPECT_EQ(record.itemModel->transform().localPosition(), Vec3(0, 0.05f, 0));
    EXPECT_FALSE(w.hair->activeSelf()) << "the slot hides the hair";
}

TEST(ItemAttacher, ItemsThatCannotBeWornAreIgnoredSilently) {
    Wearer w;
    Item& charm = w.Load("items/Charm");  // its category is not equippable
    w.attacher->AttachItem(charm, false);
    Item& sword = w.Load("items/Sword");
    // The sword passes the category check, so this flag alone must stop it.
    sword.attachOnBody = false;
    w.attacher->AttachItem(sword, false);
    EXPECT_TRUE(w.attacher->AttachedItems.empty());
    EXPECT_TRUE(w.journal.empty());
}

TEST(ItemAttacher, ASecondItemOfASlotReplacesTheFirst) {
    Wearer w;
    Item& sword = w.Load("items/Sword");
    Item& dagger = w.Load("items/Dagger");
    w.attacher->AttachItem(sword, false);
    // Copied out of the record, because the record for slot 1 is about to be replaced; the Ref
    // then tells whether the old holder still exists.
    eng::Ref<Object> holder = w.attacher->AttachedItems.at(1).itemHolder;
    w.attacher->AttachItem(dagger, false);
    w.s.Frame();

    // The old item is reported as detached before the new one is attached, so listeners never see
    // two items in one slot.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"attach Sword", "detach Sword", "attach Dagger"}));
    EXPECT_FALSE(holder) << "the sword's sheath went with it";
    EXPECT_EQ(w.attacher->GetAttachedItem(1), &dagger);
    // Having no holder, the dagger's model is parented straight to its bone.
    EXPECT_EQ(w.attacher->AttachedItems.at(1).itemModel->parent(), &w.Bone(eng::Bone::Hips).object());
    EXPECT_FALSE(w.hair->activeSelf()) << "still hidden for the new item of the slot";
}

TEST(ItemAttacher, TakingOffAJointedSheathedItemLeavesNothingOnTheBody) {
    Wearer w;
    Item& sword = w.Load("items/Sword");
    // These three settings replace the fixed parent with an instance of the swinging prefab.
    sword.usePhysicsForAttachedItem = true;
    sword.overridePhysicsPrefab = true;
    sword.physicsPrefab = "test/Swinging";
    w.attacher->AttachItem(sword, false);
    // Taken by value on purpose: detaching erases the record, and a reference into AttachedItems
    // would dangle. The copied Refs can still be asked whether their objects live.
    const AttachedItem record = w.attacher->AttachedItems.at(1);
    ASSERT_TRUE(record.parentObject);
    // Now there are separate objects to remove, the swinging body and the holder, besides the
    // model.
    ASSERT_NE(record.parentObject.Get(), record.itemHolder.Get());
    EXPECT_EQ(record.parentObject->parent(), &w.Bone(eng::Bone::Chest).object());
    // The joint needs a body to hang from, so the bone gets this child with a RigidBody. It is
    // kinematic, so it follows the bone and is not pulled by the item.
    Object* attachPoint = w.Bone(eng::Bone::Chest).object().Find("QM_Attach");
    ASSERT_NE(attachPoint, nullptr);
    EXPECT_EQ(record.parentObject->Get<eng::Joint>()->connectedBody.Get(), attachPoint->Get<eng::RigidBody>());
    EXPECT_TRUE(attachPoint->Get<eng::RigidBody>()->isKinematic);

    w.attacher->DettachItem(sword, true);
    w.s.Frame();
    EXPECT_FALSE(record.itemModel);
    EXPECT_FALSE(record.parentObject);
    EXPECT_FALSE(record.itemHolder) << "the sheath must not stay on the body";
    EXPECT_TRUE(w.hair->activeSelf());
    EXPECT_EQ(w.attacher->GetAttachedItem(1), nullptr);

    // Detaching an item that is not worn still raises the event, so a listener must not take it as
    // proof that something was removed.
    w.attacher->DettachItem(sword, true);  // not attached: only the event
    EXPECT_EQ(w.journal, (std::vector<std::string>{"attach Sword", "detach Sword", "detach Sword"}));
}

TEST(ItemAttacher, TheBodyCopyHidesWhileTheItemIsInTheHands) {
    Wearer w;
    Item& sword = w.Load("items/Sword");
    // The second argument says that the item is already in the hands, so the body copy starts out
    // hidden.
    w.attacher->AttachItem(sword, true);
    // A live reference, so the changes below can be read from it; it must not be used once the
    // sword is detached.
    const AttachedItem& record = w.attacher->AttachedItems.at(1);
    EXPECT_FALSE(record.itemHolder->activeSelf()) << "attached hidden";
    // The model keeps its own active flag, so showing the holder again is enough to bring both
    // back.
    EXPECT_TRUE(record.itemModel->activeSelf()) << "the holder hides, with the model in it";

    // Equipping and unequipping here only switch the body copy and isEquipped; the record stays in
    // its slot throughout.
    w.attacher->UnEquipItem(sword);
    EXPECT_TRUE(record.itemHolder->activeSelf());
    EXPECT_FALSE(record.isEquipped);
    w.attacher->EquipItem(sword);
    EXPECT_FALSE(record.itemHolder->activeSelf());
    EXPECT_TRUE(record.isEquipped);

    Item& dagger = w.Load("items/Dagger");  // no holder: the model itself hides
    // The sword leaves slot 1 first, which ends the use of record above.
    w.attacher->DettachItem(sword, false);
    w.attacher->AttachItem(dagger, true);
    EXPECT_FALSE(w.attacher->AttachedItems.at(1).itemModel->activeSelf());
}

TEST(ItemAttacher, TakingOffAHeldItemEmptiesTheHands) {
    Wearer w;
    Item& sword = w.Load("items/Sword");
    w.attacher->AttachItem(sword, false);
    // AttachItem was called with false, so the sword counts as worn but not held, and the hands
    // must not be bothered.
    w.attacher->DettachItem(sword, false);
    EXPECT_TRUE(w.hands->asked.empty()) << "not in the hands: nothing to put away";

    w.attacher->AttachItem(sword, false);
    // Marks the sword as held, which is the one difference from the first round and the reason the
    // hands are now asked.
    w.attacher->EquipItem(sword);
    w.attacher->DettachItem(sword, false);
    EXPECT_EQ(w.hands->asked, (std::vector<std::string>{"unequip"})) << "at once, without animation or drop";
    EXPECT_EQ(w.attacher->GetAttachedItem(1), nullptr);
}

TEST(ItemAttacher, ArmourDefenceCountsTheArmourCategoryAndTheHandlerCountsArmourItems) {
    Wearer w;
    Item& vest = w.Load("items/Vest");
    Item& buckler = w.Load("items/Buckler");  // armour, but of another category
    w.attacher->AttachItem(vest, false);
    w.attacher->AttachItem(buckler, false);
    w.attacher->AttachItem(w.Load("items/Sword"), false);

    // The buckler's 7 is left out for its category; otherwise the total would be 17.
    EXPECT_EQ(w.attacher->GetTotalDefense(), 10) << "only the armour category's \"defense\"";
    auto* handler = w.hero->Get<QM_ThirdPerson::ArmorHandler>();
    EXPECT_EQ(handler->attachedArmors.size(), 2u);
    // 4 from the vest plus 3 from the buckler. The result equals the buckler's "defense" of 7 only
    // by its numbers.
    EXPECT_EQ(handler->TotalDefence(), 7) << "every armour item's \"defence\"";

    auto* health = w.hero->Get<Damagable>();
    // Health reports the attacher's total of 10, not the handler's 7.
    EXPECT_EQ(health->GetDefense(), 10);
    // With a defence of 10, damage of 40 is halved to 20.
    EXPECT_FLOAT_EQ(DamageCalculator::ApplyDefenseReductionPrecentage(40, health), 20);

    w.attacher->DettachItem(vest, true);
    // The buckler is still worn but does not count towards this total, so it falls to 0, while the
    // handler keeps the buckler in its list.
    EXPECT_EQ(health->GetDefense(), 0);
    EXPECT_EQ(handler->attachedArmors, (std::vector<ArmorItem*>{static_cast<ArmorItem*>(&buckler)}));
}

TEST(ItemAttacher, ASkinnedItemTakesTheCharactersBonesByName) {
    Wearer w;
    // The bone paths start from Mesh. LeftHand exists on the character as well, while Tail does
    // not, which covers a bone with a match and one without.
    w.s.AddContent("test/Gloves", R"({"name": "Gloves", "children": [
        {"name": "Hips", "children": [{"name": "LeftHand"}, {"name": "Tail"}]},
        {"name": "Mesh", "components": {"SkinnedMeshRenderer": {"bones": ["../Hips/LeftHand", "../Hips/Tail"]}}}]})");
    w.s.AddContent("items/Gloves", R"({"type": "Item", "name": "Gloves", "category": "Category/Armor",
        "equipmentSlotIndex": 5, "attachOnBody": true, "modelPrefab": "test/Gloves", "isSkinnedMesh": true,
        "itemLocalPosition": [0, 0.01, 0]})");
    // The character's own body, skinned to its skeleton.
    auto& body = w.s.Create("Body", w.hero).Add<eng::SkinnedMeshRenderer>();
    // The gloves name no root bone in their content; the check for Hips further down shows that
    // they get one from the character.
    body.rootBone.Reset(&w.Bone(eng::Bone::Hips));
    body.bones.emplace_back(&w.Bone(eng::Bone::LeftHand));
    w.attacher->characterSMR.Reset(&body);
    // Has to follow the bone assignments, since the names it saves are what a skinned item's bones
    // are matched against.
    w.attacher->SaveCharacterBones();

    w.attacher->AttachItem(w.Load("items/Gloves"), false);
    w.s.Frame();
    Object* mesh = w.attacher->AttachedItems.at(5).itemModel.Get();
    ASSERT_NE(mesh, nullptr);
    // The record keeps the object with the skinned renderer, not the root of the copied prefab.
    EXPECT_EQ(mesh->name(), "Mesh");
    EXPECT_EQ(mesh->parent(), w.hero);
    // The item's own offset applies even though the mesh hangs on the character and not on a bone.
    EXPECT_EQ(mesh->transform().localPosition(), Vec3(0, 0.01f, 0));
    auto* gloves = mesh->Get<eng::SkinnedMeshRenderer>();
    EXPECT_EQ(gloves->rootBone.Get(), &w.Bone(eng::Bone::Hips));
    // An unmatched bone leaves an empty entry instead of being dropped: vertex weights refer to
    // bones by index, so a shorter list would shift the later ones.
    ASSERT_EQ(gloves->bones.size(), 2u);
    EXPECT_EQ(gloves->bones[0].Get(), &w.Bone(eng::Bone::LeftHand));
    EXPECT_FALSE(gloves->bones[1]) << "the character has no tail";
    EXPECT_EQ(w.hero->Find("Gloves"), nullptr) << "the rest of the copy is gone";

    // A skinned mesh on the template's own root is the body copy itself: it stays.
    w.s.AddContent("test/Cape", R"({"name": "Cape", "components": {"SkinnedMeshRenderer": {}}})");
    // Here the prefab root and the mesh are one object, so clearing away the rest of the copy must
    // not take the mesh with it.
    w.s.AddContent("items/Cape", R"({"type": "Item", "name": "Cape", "category": "Category/Armor",
        "equipmentSlotIndex": 6, "attachOnBody": true, "modelPrefab": "test/Cape", "isSkinnedMesh": true})");
    w.attacher->AttachItem(w.Load("items/Cape"), false);
    // The frame gives a pending destruction the chance to happen before the model is checked.
    w.s.Frame();
    ASSERT_TRUE(w.attacher->AttachedItems.at(6).itemModel);
    EXPECT_EQ(w.attacher->AttachedItems.at(6).itemModel->parent(), w.hero);
}

}  // namespace
}  // namespace QM_Core
