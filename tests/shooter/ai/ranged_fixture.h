#pragma once
// Gunmen of the shipped template on a 60 m square of ground with a navigation mesh, and a stand-in for the hero: a
// person with a fighter on the player's layer, who carries the registry of the brains and an animator with the
// cover mode. Walls are laid out before the first frame, so that the mesh is baked round them.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_manager.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/combat_core/reaction.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem::test {

struct RangedFixture : ::testing::Test {
    static constexpr int kPlayerLayer = 6, kEnemyLayer = 7, kCoverLayer = 12;

    eng::test::SceneFixture s;
    eng::ContentLibrary* library = nullptr;
    QM_CombatCore::FighterCore* hero = nullptr;
    QM_CombatCore::CombatAIManager* registry = nullptr;

    RangedFixture() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        s.world.AddModule(std::make_unique<eng::Navigation>());
        s.world.AddModule(std::make_unique<eng::AnimationModule>());
        library = &s.world.AddModule(std::make_unique<eng::ContentLibrary>(
            s.world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())));
        for (auto [layer, name] : {std::pair{kPlayerLayer, "Player"},
                                   {kEnemyLayer, "Enemy"},
                                   {kCoverLayer, "Cover"},
                                   {15, "Hitbox"},
                                   {16, "HitBone"},
                                   {17, "VisionSensor"},
                                   {18, "FootTrigger"}})
            s.world.layers().SetName(layer, name);
        Block({0, -0.5f, 0}, {60, 1, 60});
        MakeHero();
    }
    ~RangedFixture() override { s.world.UnloadScene(); }

    void MakeHero() {
        eng::Object* o = library->Instantiate("cast/rig/Person");
        o->SetName("Hero");
        o->SetLayer(kPlayerLayer);
        o->transform().SetPosition({0, 0, 0});
        auto& capsule = o->Add<eng::CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        capsule.center = {0, 0.9f, 0};
        auto& health = o->Add<QM_Core::Damagable>();
        health.SetMaxHealth(1000);
        health.SetCurrentHealth(1000);
        // An animator with the cover mode, so that the hero can be put in cover.
        o->Get<eng::Animator>()->SetController(library->Load<eng::AnimatorController>("shooter/ai/GunmanLocomotion"));
        hero = &o->Add<QM_CombatCore::FighterCore>();
        hero->isPlayer = true;
        // He reacts to the rounds that hit him as the gunmen do.
        auto& reactions = hero->defaultAnimations;
        reactions.hitReactionData =
            library->Load<QM_CombatCore::ReactionsData>("melee/combat_core/reactions/HitReactions");
        reactions.deathReactionData =
            library->Load<QM_CombatCore::DeathReactionsData>("melee/combat_core/reactions/DeathReactions");
        reactions.lyingOnBackAnimation = library->Load<eng::Clip>("melee/combat_core/clips/LyingOnBack");
        reactions.getUpFromBackAnimation = library->Load<eng::Clip>("melee/combat_core/clips/GetUpFromBack");
        hero->targetLayer = 1u << kEnemyLayer;
        registry = &o->Add<QM_CombatCore::CombatAIManager>();
        registry->player.Reset(hero);
    }

    eng::BoxCollider& Block(eng::Vec3 center, eng::Vec3 size, int layer = 0, float yaw = 0) {
        eng::Object& o = s.Create("Block");
        o.SetLayer(layer);
        o.transform().SetPosition(center);
        o.transform().SetRotation(eng::Euler(eng::Vec3(0, yaw, 0)));
        auto& box = o.Add<eng::BoxCollider>();
        box.size = size;
        return box;
    }

    /// A cover wall standing on the ground, its forward axis (+z turned by `yaw`) toward the sheltered side.
    eng::BoxCollider& Cover(eng::Vec3 foot, float width, float height, float yaw = 0) {
        eng::BoxCollider& box = Block(foot, {width, height, 0.5f}, kCoverLayer, yaw);
        box.center = {0, height / 2, 0};
        return box;
    }

    /// Facing away from the hero unless turned, so that he sees him only when told.
    QM_CombatCore::CombatAIController& Gunman(std::string name, eng::Vec3 position, float yaw = 0) {
        eng::Object* o = library->Instantiate("shooter/ai/StreetGunman", position, eng::Euler(eng::Vec3(0, yaw, 0)));
        EXPECT_NE(o, nullptr);
        o->SetName(std::move(name));
        return *o->Get<QM_CombatCore::CombatAIController>();
    }

    template <class T>
    static T& StateOf(QM_CombatCore::CombatAIController& ai) {
        return *ai.Get<T>();
    }

    static eng::Vec3 Position(const eng::Component& c) { return c.transform().position(); }
};

}  // namespace QM_ShooterSystem::test
