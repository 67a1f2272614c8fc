#pragma once
// A gunman of the shipped cast with the hero's shooting parts, on a world with physics, animation and the shipped
// content, for the shooting system's tests:
//
//   struct MyTest : ArmedManFixture {};
//   TEST_F(MyTest, Fires) {
//       Equip<ShooterWeapon>("shooter/weapons/Pistol");
//       AimReady();
//   }
//
// A fixture that needs more of the scene before the man is made, or more parts on him, calls SetUpWorld() and
// ArmMan() from its own SetUp.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/item_equipper.h"
#include "engine/animation/animation_module.h"
#include "engine/data/content_library.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/shooter_fighter.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem::test {

struct ArmedManFixture : ::testing::Test {
    eng::test::SceneFixture s;
    eng::ContentLibrary* library = nullptr;
    eng::Object* man = nullptr;
    QM_ThirdPerson::ItemEquipper* equipper = nullptr;
    QM_CombatCore::FighterCore* fighter = nullptr;
    ShooterFighter* shooter = nullptr;

    void SetUp() override {
        SetUpWorld();
        ArmMan();
        if (HasFatalFailure()) return;
        s.Frames(2);
    }
    ~ArmedManFixture() override { s.world.UnloadScene(); }

    /// Physics, animation, the shipped content and the layers the cast's colliders and sensors are put on.
    void SetUpWorld() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        s.world.AddModule(std::make_unique<eng::AnimationModule>());
        library = &s.world.AddModule(std::make_unique<eng::ContentLibrary>(
            s.world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())));
        for (auto [layer, name] : {std::pair{6, "Player"},
                                   {7, "Enemy"},
                                   {15, "Hitbox"},
                                   {16, "HitBone"},
                                   {17, "VisionSensor"},
                                   {18, "FootTrigger"}})
            s.world.layers().SetName(layer, name);
    }

    /// The gunman, with the animation graph, bone mapper, item equipper, fighter core and shooter the hero has.
    void ArmMan() {
        man = library->Instantiate("cast/thugs/Gunman");
        ASSERT_NE(man, nullptr);
        man->Add<QM_Core::AnimGraph>();
        man->Add<QM_Core::BoneMapper>();
        equipper = &man->Add<QM_ThirdPerson::ItemEquipper>();
        fighter = &man->Add<QM_CombatCore::FighterCore>();
        shooter = &man->Add<ShooterFighter>();
    }

    /// The item at this content path, equipped without its clip, a few frames on.
    template <class T>
    T* Equip(const char* path) {
        auto* item = library->Load<T>(path);
        equipper->EquipItem(item, false);
        s.Frames(3);
        return item;
    }

    /// Aims and waits out the raise, so that the next shot leaves at once.
    void AimReady() {
        shooter->StartAiming();
        s.Step(0.3);
        ASSERT_TRUE(shooter->IsAiming);
        ASSERT_FALSE(shooter->IsTransitioningToAim);
    }
};

}  // namespace QM_ShooterSystem::test
