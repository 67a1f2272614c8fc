/*
 * Drives an item equipper on an animated character and checks what the hands hold, which events
 * fire in which order, and how a switch ends when it is cut short. The tests share the Hands
 * fixture, whose constructor builds the character and writes the equipper's events to a journal.
 * Hold equips at once and clears that journal, so a test then sees just the events of its own
 * request. Animated requests spread their work over the clips, so Step moves time to points before
 * and after the moments that matter. Objects that may leave the hand or be destroyed are followed
 * through eng::Ref, because Held() changes with the hand.
 */
#include "core/items/item_equipper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/equip_hotspot.h"
#include "core/items/equip_settings.h"
#include "core/items/equippable_item.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/equippable_item_object.h"
#include "core/items/item_attacher.h"
#include "core/items/item_category.h"
#include "engine/animation/animation_fixture.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "support/log_capture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Object;

/// A clip of `seconds` that only holds the rest pose: what matters here is when its moments pass.
std::unique_ptr<eng::Clip> HoldClip(std::string name, float seconds, bool loop = false) {
    auto clip = std::make_unique<eng::Clip>();
    clip->name = std::move(name);
    clip->loop = loop;
    clip->length = seconds;
    clip->keys = {eng::ClipKey{}};
    return clip;
}

/// A character with both hand holders, the fists' colliders, an animation graph, an attacher and an equipper,
/// and three items: a sword and a pistol with 1 s clips that show them at 0.5 and hide them at 0.5, and fists.
struct Hands : eng::test::AnimationFixture {
    // The four clips are made by member initializers, after the base fixture and before the
    // constructor body, so MakeItem can already take their addresses there.
    eng::Clip& rest = AddClip(HoldClip("Rest", 1, true));
    eng::Clip& draw = AddClip(HoldClip("Draw", 1));
    eng::Clip& stow = AddClip(HoldClip("Stow", 1));
    eng::Clip& pose = AddClip(HoldClip("Pose", 1, true));
    // Owns the items; the raw pointers below and those inside the equipper refer to them.
    std::vector<std::unique_ptr<EquippableItem>> items;
    EquippableItem* sword = nullptr;
    EquippableItem* pistol = nullptr;
    EquippableItem* fists = nullptr;
    Object* hero = nullptr;
    ItemEquipper* equipper = nullptr;
    EquipSettings* settings = nullptr;
    std::vector<std::string> journal;

    Hands() {
        // The physics module goes in before any object with a body or a collider is created.
        world.AddModule(std::make_unique<eng::Physics>());
        AddContent("test/Blade", R"({"name": "Blade", "components": {"RigidBody": {"isKinematic": true},
            "BoxCollider": {"size": [0.1, 0.1, 0.8]}}})");
        AddContent("test/Gun", R"({"name": "Gun", "components": {"RigidBody": {"isKinematic": true},
            "BoxCollider": {"size": [0.05, 0.15, 0.2]}}})");
        AddContent("UI/Interact UI", R"({"name": "Prompt", "components": {"WorldText": {}}})");
        AddContent("test/Pickup", R"({"name": "Pickup", "components": {"SphereCollider": {"isTrigger": true},
            "EquipHotspot": {}}})");
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest")};
        eng::Animator& anim = MakeCharacter();
        hero = &anim.object();
        // Each hand gets a holder, under which a spawned model hangs, and a plain child object,
        // which is what the fists hold in place of a model.
        for (eng::Bone bone : {eng::Bone::LeftHand, eng::Bone::RightHand}) {
            Object& hand = anim.GetBone(bone)->object();
            Create(bone == eng::Bone::LeftHand ? "LeftHandHolder" : "RightHandHolder", &hand)
                .Add<EquippableItemHolder>();
            Create(bone == eng::Bone::LeftHand ? "LeftHandCollider" : "RightHandCollider", &hand);
        }
        hero->Add<QM_Core::AnimGraph>();
        hero->Add<QM_Core::BoneMapper>();
        hero->Add<QM_Core::ItemAttacher>();
        // Added after the graph, the bone mapper and the attacher, so they are already on the hero
        // when the equipper is created.
        equipper = &hero->Add<ItemEquipper>();
        settings = &Create("Settings").Add<EquipSettings>();
        // Names the content that a dropped item receives as its pick-up; the drop tests look for
        // its EquipHotspot below the item.
        settings->equipHotspot = "test/Pickup";
        sword = MakeItem("Sword", "test/Blade", 0);
        pistol = MakeItem("Pistol", "test/Gun", 1);
        fists = MakeItem("Fists", "", 2);
        // One dual item fills both hands. Its model path is empty, so nothing is spawned for it.
        fists->isDualItem = true;
        // The first word of a journal line tells the stage: "equip" and "unequip" mark the start,
        // "equipped" and "unequipped" the end, and "disable" the moment the old object leaves the
        // hand.
        equipper->OnEquip.Add([this](EquippableItem* i) { journal.push_back("equip " + i->name); });
        equipper->OnEquipComplete.Add([this](EquippableItem* i) { journal.push_back("equipped " + i->name); });
        equipper->OnUnEquip.Add([this] { journal.push_back("unequip"); });
        equipper->OnBeforeItemDisable.Add([this](EquippableItem* i) { journal.push_back("disable " + i->name); });
        equipper->OnUnEquipComplete.Add([this] { journal.push_back("unequipped"); });
        // Lets the new components run one frame before a test makes its first request.
        Frame();
    }

    // All items share the same clips and moments, so the timings in the tests hold whichever item
    // is switched. The returned pointer stays valid when the vector grows, because only the
    // unique_ptr moves, not the item.
    EquippableItem* MakeItem(std::string name, std::string model, int slot) {
        auto item = std::make_unique<EquippableItem>();
        item->name = std::move(name);
        item->modelPrefab = std::move(model);
        item->equipmentSlotIndex = slot;
        item->equipClip.clip = &draw;
        item->unEquipClip.clip = &stow;
        item->itemEnableTime = 0.5f;
        item->itemDisableTime = 0.5f;
        item->itemEquippedIdleClip = &pose;
        items.push_back(std::move(item));
        return items.back().get();
    }

    /// The object in the right hand, and whether it shows.
    EquippableItemObject* Held() const { return equipper->EquippedItemRight(); }
    // False for an empty hand too, and also when a parent such as the hero is inactive.
    bool HeldShown() const { return Held() && Held()->object().activeInHierarchy(); }
    // Meant for empty hands: the equip is then complete on return, so clearing the journal leaves
    // no event to arrive later.
    void Hold(EquippableItem* item) {
        equipper->EquipItem(item, false);
        journal.clear();
    }
};

// Hands is a base and not the test class itself, so that a test can also build fresh ones as local
// variables.
struct ItemEquipperTest : ::testing::Test, Hands {};

TEST_F(ItemEquipperTest, WithoutAnimationAndWithEmptyHandsTheItemIsHeldBeforeEquipReturns) {
    equipper->EquipItem(sword, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"equip Sword", "equipped Sword"}));
    EXPECT_EQ(equipper->EquippedItem, sword);
    ASSERT_TRUE(HeldShown());
    EXPECT_EQ(Held()->itemData, sword);
    EXPECT_EQ(Held()->object().parent()->name(), "RightHandHolder");
    EXPECT_FALSE(equipper->IsChangingItem());
    EXPECT_EQ(equipper->equippableItems, (std::vector<EquippableItem*>{sword}));
}

TEST_F(ItemEquipperTest, SwitchingPutsTheFirstItemAwayAndShowsTheSecondAtItsMomentOfTheClip) {
    Hold(sword);
    // Held() will be the pistol later, so the sword's object is kept here to watch it being
    // hidden.
    eng::Ref<EquippableItemObject> swordObject(Held());
    equipper->EquipItem(pistol, true);
    // Only the putting away has begun; "equip Pistol" has to wait until the sword's clip is over.
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip"}));
    // The steps add up to 0.35, 0.65, 1.25, 1.75 and 2.55 s. The sword is hidden at 0.5 and its
    // clip ends at 1; the pistol's clip starts then, shows it at about 1.5 and ends at about 2.
    // Each check thus lies clear of the moment it is about.
    Step(0.35);
    EXPECT_TRUE(swordObject->object().activeSelf()) << "the sword leaves the hand halfway through the clip";
    Step(0.3);
    EXPECT_FALSE(swordObject->object().activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip", "disable Sword"}));
    Step(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip", "disable Sword", "unequipped", "equip Pistol"}));
    EXPECT_EQ(equipper->EquippedItem, pistol);
    EXPECT_FALSE(HeldShown()) << "the pistol is not in sight before its moment";
    Step(0.5);
    EXPECT_TRUE(HeldShown());
    Step(0.8);
    EXPECT_EQ(journal.back(), "equipped Pistol");
    EXPECT_FALSE(equipper->IsChangingItem());
}

// Each case starts from a held sword and makes one request. The lambdas capture nothing, which
// lets them convert to the plain function pointer in the table, so they get their fixture as a
// parameter.
TEST_F(ItemEquipperTest, RequestsThatCannotBeServedChangeNothing) {
    struct Case {
        const char* what;
        void (*arrange)(Hands&);
    } cases[] = {
        {"the held item again", [](Hands& h) { h.equipper->EquipItem(h.sword, true); }},
        {"switching prevented",
         [](Hands& h) {
             h.equipper->PreventItemSwitching = true;
             h.equipper->EquipItem(h.pistol, true);
         }},
        {"putting away prevented",
         [](Hands& h) {
             h.equipper->PreventItemUnEquip = true;
             h.equipper->UnEquipItem(true, false);
         }},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since the prevent flags set by one would otherwise block
        // the next.
        Hands h;
        h.Hold(h.sword);
        c.arrange(h);
        // Longer than both clips together, so a switch that did start would be over and in the
        // journal.
        h.Step(2.5);
        EXPECT_TRUE(h.journal.empty()) << c.what;
        EXPECT_EQ(h.equipper->EquippedItem, h.sword) << c.what;
    }
}

TEST_F(ItemEquipperTest, ARequestWhileASwitchRunsIsDropped) {
    Hold(sword);
    equipper->EquipItem(pistol, true);
    Step(0.2);
    // At 0.2 s the sword is still being put away. Neither this equip nor the unequip after it may
    // be queued: the 3 s that follow outlast the running switch by about a second, time enough for
    // a waiting request to begin.
    equipper->EquipItem(fists, true);
    equipper->UnEquipItem(false, false);
    Step(3);
    EXPECT_EQ(equipper->EquippedItem, pistol);
}

TEST_F(ItemEquipperTest, PuttingAwayWithoutAnimationEmptiesTheHandTwoFramesLater) {
    Hold(sword);
    equipper->UnEquipItem(false, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip"}));
    // After the first frame the item still shows; the second one hides it, reports it and clears
    // the hand. Code that calls UnEquipItem must not expect an empty hand on return.
    Frame();
    EXPECT_TRUE(HeldShown());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip", "disable Sword", "unequipped"}));
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(ItemEquipperTest, AnInterruptedSwitchPutsTheOldItemAwayAndTakesNothing) {
    QM_Core::ItemCategory wearable;
    wearable.equippable = true;
    pistol->category = &wearable;
    pistol->attachOnBody = true;
    // Makes the pistol a carried item without taking it in hand, which is what lets it show on the
    // body.
    equipper->AddItem(pistol);
    Hold(sword);
    equipper->EquipItem(pistol, true);
    // Set after the request, while the sword is on its way out: the putting away runs to its end,
    // and the flag then stops the second half, so no "equip Pistol" is written.
    equipper->InterruptItemSwitching = true;
    Step(2.5);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip", "disable Sword", "unequipped"}));
    // Still carried, the pistol shows on the body, not hidden as if it were in the hand.
    const auto& worn = hero->Get<QM_Core::ItemAttacher>()->AttachedItems;
    // The key 1 is the equipment slot index the pistol was made with.
    ASSERT_TRUE(worn.contains(1));
    EXPECT_TRUE(worn.at(1).itemModel->activeInHierarchy());
    EXPECT_FALSE(worn.at(1).isEquipped);
}

TEST_F(ItemEquipperTest, DeactivationMidSwitchFinishesItSoLaterSwitchesWork) {
    // Getting into a car or a cinematic takes the character out of play halfway through an equip or an unequip.
    for (bool equipping : {true, false}) {
        Hands h;
        if (!equipping) h.Hold(h.sword);
        equipping ? h.equipper->EquipItem(h.sword, true) : h.equipper->UnEquipItem(true, false);
        // At 0.2 s of a 1 s clip neither the showing nor the hiding at 0.5 has happened, so
        // deactivation has both that step and the completion left to do.
        h.Step(0.2);
        h.hero->SetActive(false);
        // No frame runs between SetActive and this check, so the switch has to finish inside the
        // deactivation itself.
        EXPECT_FALSE(h.equipper->IsChangingItem()) << equipping;
        EXPECT_EQ(h.equipper->EquippedItem, equipping ? h.sword : nullptr) << equipping;
        EXPECT_EQ(h.journal.back(), equipping ? "equipped Sword" : "unequipped");
        h.hero->SetActive(true);
        h.Step(0.1);
        // A switch left half done would still count as running and drop this request. In the first
        // pass the sword is put away before the pistol comes; in the second the hands are empty.
        h.equipper->EquipItem(h.pistol, false);
        h.Step(2.5);
        EXPECT_EQ(h.equipper->EquippedItem, h.pistol) << equipping;
        EXPECT_TRUE(h.HeldShown()) << equipping;
    }
}

TEST_F(ItemEquipperTest, PuttingAwayOnAnInactiveCharacterHappensAtOnce) {
    Hold(sword);
    hero->SetActive(false);
    // Compare the active character, where the same call takes two frames. Here there is no frame
    // to wait for, so all three events must be written before the call returns.
    equipper->UnEquipItem(false, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip", "disable Sword", "unequipped"}));
    EXPECT_EQ(equipper->EquippedItem, nullptr);
}

TEST_F(ItemEquipperTest, ADroppedItemFallsAsAPickUpOfTheSameObject) {
    Hold(pistol);
    eng::Ref<EquippableItemObject> gun(Held());
    // A null item stands for the one in the hand; the second argument says whether the object is
    // destroyed or left in the world.
    equipper->DropItem(nullptr, false);
    Step(0.1);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_TRUE(equipper->equippableItems.empty());
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->object().parent(), nullptr);
    EXPECT_TRUE(gun->object().activeInHierarchy()) << "a dropped item stays in sight";
    // The prefab makes the body kinematic for the time it is held; the drop turns that off so that
    // physics moves it.
    EXPECT_FALSE(gun->rb->isKinematic);
    EXPECT_TRUE(gun->EnableEquip);
    auto* pickUp = gun->GetInChildren<QM_Core::EquipHotspot>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->item, pistol);
    // The pick-up refers to the very object that was held, so taking it again needs no new model.
    EXPECT_EQ(pickUp->itemObject.Get(), gun.Get());
}

TEST_F(ItemEquipperTest, DestroyingADroppedItemLeavesNoPickUp) {
    Hold(pistol);
    eng::Ref<EquippableItemObject> gun(Held());
    equipper->DropItem(nullptr, true);
    Step(0.1);
    // The reference turns false once its object is gone, which makes it fit to be checked after
    // destruction.
    EXPECT_FALSE(gun);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
}

TEST_F(ItemEquipperTest, DroppingMidEquipEndsTheSwitchAndLetsGo) {
    // A fighter killed while taking a weapon out.
    equipper->EquipItem(pistol, true);
    Step(0.2);
    // The object exists from the start of the equip although it is hidden until 0.5. Dropped at
    // 0.2 s, it must be made visible by the drop, because its moment in the clip no longer comes.
    eng::Ref<EquippableItemObject> gun(Held());
    equipper->DropItem(nullptr, false);
    Step(0.5);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_FALSE(equipper->IsChangingItem());
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->object().parent(), nullptr);
    EXPECT_TRUE(gun->object().activeInHierarchy());
}

TEST_F(ItemEquipperTest, BareHandsHoldEachHandsOwnColliderAndAreOnlyPutAwayWhenDropped) {
    eng::test::LogCapture log;
    Hold(fists);
    EXPECT_FALSE(log.Has("Cannot equip item")) << "both fists are found";
    ASSERT_NE(Held(), nullptr);
    ASSERT_NE(equipper->EquippedItemLeft(), nullptr);
    EXPECT_EQ(equipper->EquippedItemLeft()->object().name(), "LeftHandCollider");
    EXPECT_EQ(equipper->EquippedItemLeft()->object().parent(),
              &hero->Get<eng::Animator>()->GetBone(eng::Bone::LeftHand)->object());
    // Object and parent are noted before the drop, since Held() no longer leads to them
    // afterwards.
    Object* handCollider = &Held()->object();
    EXPECT_EQ(handCollider->name(), "RightHandCollider");
    Object* hand = handCollider->parent();
    equipper->DropItem(nullptr, false);
    Step(0.1);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_EQ(handCollider->parent(), hand) << "the hand's own collider stays on the hand";
    EXPECT_EQ(handCollider->GetInChildren<QM_Core::EquipHotspot>(true), nullptr);
}

TEST_F(ItemEquipperTest, WithOneItemPerSlotTakingASecondOfTheSlotDropsTheFirst) {
    settings->equipItemsBasedOnSlot = true;
    // The two were made with slots 0 and 1; the rule applies only once they share one.
    pistol->equipmentSlotIndex = sword->equipmentSlotIndex;
    Hold(sword);
    eng::Ref<EquippableItemObject> blade(Held());
    equipper->EquipItem(pistol, false);
    Step(0.2);
    EXPECT_EQ(equipper->EquippedItem, pistol);
    // The sword has left the list of carried items as well as the hand.
    EXPECT_EQ(equipper->equippableItems, (std::vector<EquippableItem*>{pistol}));
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->object().parent(), nullptr);
    EXPECT_NE(blade->GetInChildren<QM_Core::EquipHotspot>(), nullptr);
}

TEST_F(ItemEquipperTest, CyclingWrapsAtBothEnds) {
    equipper->ChangeAbleItems = {sword, pistol, fists};
    equipper->currentIndex = 2;
    equipper->NextItem();
    // The index moves at once, from 2 past the end to 0, while the item itself follows over the
    // next seconds.
    EXPECT_EQ(equipper->currentIndex, 0);
    Step(2);
    EXPECT_EQ(equipper->EquippedItem, sword);
    equipper->PreviousItem();
    EXPECT_EQ(equipper->currentIndex, 2);
    // Three seconds and not two, because the sword has to be put away first: 1 s to stow it and 1
    // s to draw the fists.
    Step(3);
    EXPECT_EQ(equipper->EquippedItem, fists);
}

}  // namespace
}  // namespace QM_ThirdPerson
