// The melee demonstration's rooms: walking in brings out the room's thugs once, hands over its weapon and shuts
// the doors; the pad at the back takes them away and opens up again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/damage/damagable.h"
#include "core/items/item_equipper.h"
#include "engine/data/content_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/demo/demo_scene_door_manager.h"
#include "melee/demo/door_controller.h"
#include "melee/demo/door_exit_controller.h"
#include "melee/demo/set_melee_combat_layers_for_demo.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "support/scene_fixture.h"

namespace QM_CombatSystem {
namespace {

struct DemoRooms : ::testing::Test {
    static constexpr int kPlayer = 6, kEnemy = 7, kAlly = 25;
    eng::test::SceneFixture s;
    eng::ContentLibrary* library = nullptr;
    QM_CombatCore::FighterCore* hero = nullptr;
    DemoSceneDoorManager* manager = nullptr;
    DoorController* entry = nullptr;
    eng::Object* door = nullptr;
    eng::Object* pad = nullptr;
    MeleeWeapon* bat = nullptr;

    DemoRooms() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        library = &s.world.AddModule(std::make_unique<eng::ContentLibrary>(
            s.world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())));
        for (auto [layer, name] : {std::pair{kPlayer, "Player"},
                                   {kEnemy, "Enemy"},
                                   {kAlly, "PlayerAlly"},
                                   {15, "Hitbox"},
                                   {16, "HitBone"},
                                   {17, "VisionSensor"},
                                   {18, "FootTrigger"}})
            s.world.layers().SetName(layer, name);
        bat = library->Load<MeleeWeapon>("melee/melee_fighter/weapons/Bat");

        eng::Object& h = s.Create("Hero");
        h.transform().SetPosition({0, 0, -5});
        h.Add<eng::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        h.Add<QM_ThirdPerson::ItemEquipper>();
        h.Add<QM_Core::Damagable>();
        hero = &h.Add<QM_CombatCore::FighterCore>();

        eng::Object& doors = s.CreateInactive("Doors");
        manager = &doors.Add<DemoSceneDoorManager>();
        manager->player.Reset(hero);
        manager->defaultWeapon = library->Load<MeleeWeapon>("melee/melee_fighter/weapons/Fists");
        manager->openedDoorMat = library->Load<eng::Material>("melee/demo/DoorOpen");
        manager->closedDoorMat = library->Load<eng::Material>("melee/demo/DoorShut");
        doors.SetActive(true);

        door = &s.Create("Door");
        door->Add<eng::MeshRenderer>();
        door->Add<eng::BoxCollider>().size = {3, 2, 0.7f};

        eng::Object& way = s.Create("Entry");
        auto& trigger = way.Add<eng::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {3, 2, 1.5f};
        entry = &way.Add<DoorController>();
        entry->spawnObject = "melee/demo/BatRoomFight";
        entry->weaponData = bat;
        entry->adjacentDoors = {eng::Ref<eng::Object>(door)};

        pad = &s.Create("Pad");
        pad->transform().SetPosition({0, 0, 10});
        auto& padTrigger = pad->Add<eng::BoxCollider>();
        padTrigger.isTrigger = true;
        padTrigger.size = {1.4f, 1.8f, 1.4f};
        pad->Add<DoorExitController>().enterPoint.Reset(entry);
        s.Frames(2);
    }
    ~DemoRooms() override { s.world.UnloadScene(); }

    void Walk(eng::Vec3 to) {
        hero->transform().SetPosition(to);
        s.Frames(3);
    }
    int Thugs() {
        std::vector<QM_CombatCore::FighterCore*> fighters;
        s.world.FindComponents(fighters);
        return int(fighters.size()) - 1;
    }
    const eng::Material* DoorLook() { return door->Get<eng::MeshRenderer>()->material.get(); }
};

TEST_F(DemoRooms, ARoomBringsOutItsThugsOnceAndHandsOverItsWeaponBehindShutDoors) {
    EXPECT_EQ(DoorLook(), manager->openedDoorMat);
    EXPECT_FALSE(door->Get<eng::BoxCollider>()->enabled());
    EXPECT_EQ(hero->object().layer(), kPlayer);
    EXPECT_EQ(hero->targetLayer, 1u << kEnemy);

    Walk({0, 0, 0});
    EXPECT_TRUE(entry->enter);
    EXPECT_EQ(Thugs(), 1);
    eng::Object* room = manager->currentObjectInTheRoom.Get();
    ASSERT_NE(room, nullptr);
    auto* thug = room->Find("BatThug")->Get<QM_CombatCore::FighterCore>();
    EXPECT_EQ(thug->object().layer(), kEnemy);
    EXPECT_EQ(thug->targetLayer, 1u << kPlayer);
    EXPECT_EQ(hero->Get<QM_ThirdPerson::ItemEquipper>()->EquippedItem, bat);
    EXPECT_EQ(DoorLook(), manager->closedDoorMat);
    EXPECT_TRUE(door->Get<eng::BoxCollider>()->enabled());

    // Out of the doorway and in again, still inside: nobody more comes out.
    Walk({0, 0, 4});
    Walk({0, 0, 0});
    EXPECT_EQ(Thugs(), 1);
    EXPECT_EQ(manager->currentObjectInTheRoom.Get(), room);

    Walk({0, 0, 10});
    EXPECT_FALSE(entry->enter);
    EXPECT_EQ(Thugs(), 0);
    EXPECT_EQ(hero->Get<QM_ThirdPerson::ItemEquipper>()->EquippedItem, manager->defaultWeapon);
    EXPECT_EQ(DoorLook(), manager->openedDoorMat);
    EXPECT_FALSE(door->Get<eng::BoxCollider>()->enabled());
}

TEST_F(DemoRooms, TheDemoSortsTheHeroHisAlliesAndTheEnemiesIntoSides) {
    eng::Object& ally = s.Create("Ally");
    auto& allyFighter = ally.Add<QM_CombatCore::FighterCore>();
    eng::Object& enemy = s.Create("Enemy");
    auto& enemyFighter = enemy.Add<QM_CombatCore::FighterCore>();
    auto& sides = s.Create("Sides").Add<SetMeleeCombatLayersForDemo>();
    sides.player.Reset(hero);
    sides.playerAllies = {eng::Ref<QM_CombatCore::FighterCore>(&allyFighter)};
    sides.enemies = {eng::Ref<QM_CombatCore::FighterCore>(&enemyFighter)};
    s.Frame();
    EXPECT_EQ(ally.layer(), kAlly);
    EXPECT_EQ(allyFighter.targetLayer, 1u << kEnemy);
    EXPECT_EQ(enemy.layer(), kEnemy);
    EXPECT_EQ(enemyFighter.targetLayer, (1u << kPlayer) | (1u << kAlly));
    EXPECT_EQ(hero->targetLayer, 1u << kEnemy);
}

}  // namespace
}  // namespace QM_CombatSystem
