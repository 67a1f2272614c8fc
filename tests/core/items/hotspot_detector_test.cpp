/*
 * Plays through the use of hotspots: a detector on the player picks the closest one, its prompt
 * appears, and pressing E uses it. The fixture builds the player, the physics world, the prompt
 * content and a bat, and tests place hotspots around the player and advance frames. Depending on
 * the hotspot, use equips an item and removes the showcase or pick-up, or leaves a notice where it
 * is. Detection and input take effect in frames, so a Frame must follow each placement or move
 * before the result is read.
 */
#include "core/items/hotspot_detector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/damage/damagable.h"
#include "core/items/bone_mapper.h"
#include "core/items/equip_hotspot.h"
#include "core/items/equippable_item.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/equippable_item_object.h"
#include "core/items/item_equip_trigger.h"
#include "core/items/item_equipper.h"
#include "core/items/message_hotspot.h"
#include "core/player/locomotion_input_manager.h"
#include "engine/animation/animation_fixture.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/world_text.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {

using eng::Object;
using eng::Vec3;
using QM_ThirdPerson::EquippableItem;
using QM_ThirdPerson::ItemEquipper;

/// A player with a detector, hands and an equipper, beside prompts on the layer "Hotspot".
struct HotspotTest : ::testing::Test, eng::test::AnimationFixture {
    Object* player = nullptr;
    HotspotDetector* detector = nullptr;
    ItemEquipper* equipper = nullptr;
    Damagable* health = nullptr;
    EquippableItem bat;

    HotspotTest() {
        // The layer needs this name before any hotspot is placed.
        world.layers().SetName(19, "Hotspot");
        world.AddModule(std::make_unique<eng::Physics>());
        // Gives prompts an object with a WorldText, whose text the tests read back through
        // PromptText.
        AddContent("UI/Interact UI", R"({"name": "Prompt", "components": {"WorldText": {}}})");
        AddContent("test/Bat", R"({"name": "Bat", "components": {"BoxCollider": {"size": [0.1, 0.1, 0.8]}}})");
        // The character needs a state to play; this one loops a one-second clip with a single key,
        // so the pose stays still.
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest")};
        auto rest = std::make_unique<eng::Clip>();
        rest->name = "Rest";
        rest->loop = true;
        rest->length = 1;
        rest->keys = {eng::ClipKey{}};
        AddClip(std::move(rest));
        eng::Animator& anim = MakeCharacter("Player");
        player = &anim.object();
        // The equipper's place for a held item, hung on the right hand bone before the equipper is
        // added.
        Create("RightHandHolder", &anim.GetBone(eng::Bone::RightHand)->object())
            .Add<QM_ThirdPerson::EquippableItemHolder>();
        player->Add<QM_ThirdPerson::LocomotionInputManager>();
        player->Add<BoneMapper>();
        health = &player->Add<Damagable>();
        equipper = &player->Add<ItemEquipper>();
        detector = &player->Add<HotspotDetector>();
        bat.name = "Bat";
        bat.modelPrefab = "test/Bat";
        Frame();
    }

    // Creates a trigger box of 0.4 a side at the given point and adds the hotspot last, so the
    // hotspot finds its collider there when it is added. Fields such as message or itemData can
    // only be set afterwards, on the returned reference.
    template <class T>
    T& Place(std::string name, Vec3 at) {
        Object& o = Create(std::move(name));
        o.transform().SetPosition(at);
        auto& box = o.Add<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = Vec3(0.4f);
        return o.Add<T>();
    }
    // The prompt object may not exist yet; that counts as not shown.
    static bool PromptShown(const Hotspot& h) { return h.interactUI && h.interactUI->activeSelf(); }
    static std::string PromptText(const Hotspot& h) { return h.interactText ? h.interactText->text : ""; }
    // Takes two frames: the key goes down in one and up in the other, so a second call is a new
    // press and not a held key.
    void PressE() {
        world.input().KeyEvent(eng::Key::E, true);
        Frame();
        world.input().KeyEvent(eng::Key::E, false);
        Frame();
    }
};

TEST_F(HotspotTest, OnlyTheNearestHotspotShowsItsPromptAndLeavingHidesIt) {
    // With the player at the origin, the distances are 0.5 to this one and 0.8 to the other, so
    // both compete and the nearer wins.
    auto& near = Place<MessageHotspot>("Near", Vec3(0.5f, 0, 0));
    near.message = "Near";
    auto& far = Place<MessageHotspot>("Far", Vec3(-0.8f, 0, 0));
    Frame();
    EXPECT_TRUE(PromptShown(near));
    EXPECT_EQ(PromptText(near), "Near");
    EXPECT_FALSE(PromptShown(far));

    // Now the distances are 1.0 to Near and 0.3 to Far, which reverses the choice.
    player->transform().SetPosition(Vec3(-0.5f, 0, 0));
    Frame();
    EXPECT_FALSE(PromptShown(near));
    EXPECT_TRUE(PromptShown(far)) << "the prompts change over in one frame";

    // Far is 4.2 away from here, and the detector must let go of it instead of keeping its last
    // find.
    player->transform().SetPosition(Vec3(-5, 0, 0));
    Frame();
    EXPECT_FALSE(PromptShown(far));
    EXPECT_EQ(detector->closestHotspot.Get(), nullptr);
}

TEST_F(HotspotTest, AHotspotOnAnotherLayerIsNeverFound) {
    auto& h = Place<MessageHotspot>("Hidden", Vec3(0.3f, 0, 0));
    Frame();
    h.object().SetLayer(0);
    // The frame before found the hotspot on its proper layer; clearing this keeps that earlier
    // find from influencing the next search.
    detector->previousClosest.Reset();
    Frame();
    EXPECT_EQ(detector->closestHotspot.Get(), nullptr);
}

TEST_F(HotspotTest, ADeadOrPausedPlayerUsesNothing) {
    auto& showcase = Place<QM_ThirdPerson::ItemEquipTrigger>("Showcase", Vec3(0.4f, 0, 0));
    showcase.itemData = &bat;
    Frame();
    world.time().timeScale = 0;
    PressE();
    // Time runs again before health drops to 0, so the second press is refused for death alone and
    // not for the pause.
    world.time().timeScale = 1;
    health->SetCurrentHealth(0);
    PressE();
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_TRUE(showcase.object().activeInHierarchy());
}

TEST_F(HotspotTest, AShowcaseGivesItsItemAndGoes) {
    // Held as a Ref because the showcase is destroyed by its use; the last check reads the Ref as
    // empty, where a plain reference would dangle.
    eng::Ref<QM_ThirdPerson::ItemEquipTrigger> showcase(
        Place<QM_ThirdPerson::ItemEquipTrigger>("Showcase", Vec3(0.4f, 0, 0)));
    showcase->itemData = &bat;
    // Place added the trigger before itemData was known. Switching the object off and on lets it
    // start again with the bat set, after which its display object is expected.
    showcase->object().SetActive(false);
    showcase->object().SetActive(true);
    Frame();
    EXPECT_EQ(PromptText(*showcase), "Press [E] to equip");
    ASSERT_TRUE(showcase->itemObject);
    PressE();
    EXPECT_EQ(equipper->EquippedItem, &bat);
    ASSERT_NE(equipper->EquippedItemObject(), nullptr);
    EXPECT_TRUE(equipper->EquippedItemObject()->object().activeInHierarchy());
    EXPECT_FALSE(showcase);
}

TEST_F(HotspotTest, ABusyEquipperLeavesTheShowcaseInPlace) {
    auto& showcase = Place<QM_ThirdPerson::ItemEquipTrigger>("Showcase", Vec3(0.4f, 0, 0));
    showcase.itemData = &bat;
    Frame();
    // Either flag alone must block the pick-up. Each is cleared again before the checks, so the
    // second pass tests its own flag only.
    for (bool* busy : {&equipper->PreventItemSwitching, &equipper->IsUnEquippingItem}) {
        *busy = true;
        PressE();
        *busy = false;
        EXPECT_TRUE(showcase.object().activeInHierarchy());
        EXPECT_EQ(equipper->EquippedItem, nullptr);
    }
}

TEST_F(HotspotTest, ADroppedItemIsPickedUpAsTheSameObjectAndStaysInSight) {
    Object* dropped = Content().Instantiate("test/Bat");
    dropped->transform().SetPosition(Vec3(0.4f, 0, 0));
    auto& item = dropped->Add<QM_ThirdPerson::EquippableItemObject>();
    item.itemData = &bat;
    // The pick-up is a child of the bat, so it can be switched off by itself while the bat stays
    // visible in the hand.
    Object& pickUpObject = Create("Pickup", dropped);
    auto& sphere = pickUpObject.Add<eng::SphereCollider>();
    sphere.isTrigger = true;
    auto& pickUp = pickUpObject.Add<EquipHotspot>();
    pickUp.item = &bat;
    // Points at the existing object, which is why the equipper must end up holding this very item
    // and not a new instance of the prefab.
    pickUp.itemObject.Reset(&item);
    Frame();
    EXPECT_EQ(PromptText(pickUp), "[E] Equip Bat");
    PressE();
    EXPECT_EQ(equipper->EquippedItem, &bat);
    EXPECT_EQ(equipper->EquippedItemObject(), &item);
    EXPECT_TRUE(dropped->activeInHierarchy()) << "the object just put in the hand stays shown";
    EXPECT_FALSE(pickUpObject.activeSelf()) << "the pick-up itself is used up";
}

TEST_F(HotspotTest, ANoticeStaysAfterUse) {
    auto& notice = Place<MessageHotspot>("Notice", Vec3(0.4f, 0, 0));
    Frame();
    PressE();
    // A second press proves that the first one did not use the notice up.
    PressE();
    EXPECT_TRUE(notice.object().activeInHierarchy());
}

}  // namespace
}  // namespace QM_Core
