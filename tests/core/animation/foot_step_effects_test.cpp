/*
 * Lowers a trigger sphere onto a box floor through the physics module and checks which clip plays,
 * how many steps count and whether dust copies are reused. Build wires up the floor, walker and
 * foot, and Step then makes one touch; landings are reported by calling OnPlayerLandAfterJump
 * directly. The counters stepsPlayed and particlesShown move separately, because a sound can be
 * held back while its dust still shows.
 */
#include "core/animation/foot_step_effects.h"

#include <gtest/gtest.h>

#include "core/animation/floor_step_data.h"
#include "core/animation/foot_trigger.h"
#include "core/player/player_controller.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/content_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson::test {
namespace {

constexpr int kFootLayer = 18;

/// A walker with one foot over a floor, and the step sets of stone (the default) and grass.
struct StepScene {
    eng::test::SceneFixture s;
    eng::SoundClip stone, grass;
    FootStepEffects* effects = nullptr;
    eng::Object* foot = nullptr;
    eng::Object* floor = nullptr;

    StepScene() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        s.world.layers().SetName(kFootLayer, "FootTrigger");
        // Build loads floors/Grass and hands fx/Dust to the effects by name, so both have to be
        // registered before it runs.
        s.AddContent("floors/Grass", R"({"type": "Material"})");
        s.AddContent("fx/Dust", R"({"name": "Dust"})");
    }
    void Build(StepEffectsOverrideType type, OverrideStepEffects grassOverride, std::string floorMaterial = {},
               std::string floorTag = {}) {
        floor = &s.Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->Add<eng::BoxCollider>().size = {10, 1, 10};
        if (!floorTag.empty()) floor->SetTag(floorTag);
        // With no material name the floor gets no MeshRenderer at all, so a search by material has
        // nothing to match and the default set must be used.
        if (!floorMaterial.empty())
            floor->Add<eng::MeshRenderer>().material =
                eng::SharedAsset<eng::Material>(s.Content().Load<eng::Material>(floorMaterial));

        // Kept inactive until the settings, the foot and its trigger are in place, so that the
        // components start with the finished setup. SetActive(true) has to stay after all of them.
        eng::Object& walker = s.CreateInactive("Walker");
        walker.transform().SetPosition({0, 0.5f, 0});
        effects = &walker.Add<FootStepEffects>();
        effects->footStepSounds = {&stone};
        effects->footStepParticles = {"fx/Dust"};
        effects->LandParticle = "fx/Dust";
        effects->overrideType = type;
        // The caller's override says what to match on; the grass clip and the flag that puts it to
        // use are added here.
        grassOverride.footStepSounds = {&grass};
        grassOverride.ovverideFootStepSounds = true;
        effects->overrideStepEffects = {grassOverride};
        foot = &s.Create("Foot", &walker);
        auto& sphere = foot->Add<eng::SphereCollider>();
        sphere.radius = 0.07f;
        sphere.isTrigger = true;
        foot->Add<FootTrigger>();
        walker.SetActive(true);
        s.Frames(2);
    }
    /// Puts the foot down on the floor and lifts it again.
    void Step() {
        // The walker stands at y = 0.5, so the foot's centre goes to 0.02, and with a radius of
        // 0.07 the sphere reaches 0.05 below the floor's top at y = 0. The frames after each move
        // let physics see the touch begin and then end.
        foot->transform().SetLocalPosition({0, -0.48f, 0});
        s.Frames(2);
        foot->transform().SetLocalPosition({0, 0, 0});
        s.Frames(2);
    }
};

TEST(FootSteps, EachFloorSoundsItsOwnWay) {
    struct Case {
        const char* what;
        StepEffectsOverrideType type;
        OverrideStepEffects grass;
        std::string floorMaterial, floorTag;
        bool grassy;
    };
    using T = StepEffectsOverrideType;
    const Case cases[] = {
        {"material, as named", T::MaterialName, {.materialName = "grass"}, "floors/Grass", "", true},
        {"material, whatever the case", T::MaterialName, {.materialName = "GRASS"}, "floors/Grass", "", true},
        {"another material", T::MaterialName, {.materialName = "sand"}, "floors/Grass", "", false},
        {"a floor drawn with no material", T::MaterialName, {.materialName = "grass"}, "", "", false},
        {"tag", T::Tag, {.tag = "Lawn"}, "", "Lawn", true},
        {"another tag", T::Tag, {.tag = "Lawn"}, "floors/Grass", "Road", false},
        {"texture, on a material without one", T::TextureName, {.textureName = "Grass"}, "floors/Grass", "", false},
    };
    for (const Case& c : cases) {
        // A new scene for each case starts the counters at zero, so one touch must give exactly
        // one step.
        StepScene s;
        s.Build(c.type, c.grass, c.floorMaterial, c.floorTag);
        s.Step();
        EXPECT_EQ(s.effects->stepsPlayed, 1) << c.what;
        EXPECT_EQ(s.effects->lastStepClip, c.grassy ? &s.grass : &s.stone) << c.what;
    }
}

TEST(FootSteps, EveryTouchIsAStepAndRaisesDustFromThePool) {
    StepScene s;
    s.Build(StepEffectsOverrideType::MaterialName, {.materialName = "grass"}, "floors/Grass");
    for (int i = 0; i < 3; ++i)
        s.Step();
    EXPECT_EQ(s.effects->stepsPlayed, 3);
    EXPECT_EQ(s.effects->particlesShown, 3);
    // Gives the three copies time to go back to the pool. The objects are counted only then, so a
    // fourth copy made anew would raise the number.
    s.s.Step(2.5);
    auto made = s.s.world.ObjectCount();
    s.Step();
    EXPECT_EQ(s.effects->particlesShown, 4);
    EXPECT_EQ(s.s.world.ObjectCount(), made) << "a spare copy is used again";
}

TEST(FootSteps, DustShownJustBeforeTheWalkerIsPutAwayStillGoesBackToItsPool) {
    StepScene s;
    s.Build(StepEffectsOverrideType::MaterialName, {});
    s.Step();
    eng::Object& walker = s.effects->object();
    // Put away (into a vehicle, say) while the dust shows, and back long after it would have gone back.
    walker.SetActive(false);
    s.s.Step(3);
    walker.SetActive(true);
    // The count waits for these frames, so anything the walker does on waking is already included
    // in it.
    s.s.Frames(2);
    auto made = s.s.world.ObjectCount();
    s.Step();
    EXPECT_EQ(s.effects->particlesShown, 2);
    EXPECT_EQ(s.s.world.ObjectCount(), made) << "the copy shown before is used again";
}

TEST(FootSteps, IgnoredStatesKeepTheDustButNotTheSound) {
    StepScene s;
    s.Build(StepEffectsOverrideType::MaterialName, {});
    s.effects->object().Add<QM_Core::PlayerController>();
    // The effects look for the hub when created.
    s.effects->OnCreate();
    // Nothing here sets a state, so the test relies on a new PlayerController being in Locomotion.
    s.effects->soundIgnoreStates = {QM_Core::SystemState::Locomotion};
    s.Step();
    EXPECT_EQ(s.effects->stepsPlayed, 0);
    EXPECT_EQ(s.effects->particlesShown, 1);
}

TEST(FootSteps, ALandingSoundsOnceAndRaisesDustAtTheLastFootDown) {
    StepScene s;
    s.Build(StepEffectsOverrideType::MaterialName, {});
    eng::SoundClip land;
    s.effects->JumpLandSounds = {&land};
    s.effects->OnPlayerLandAfterJump(0.01f, 1);
    EXPECT_EQ(s.effects->stepsPlayed, 1);
    EXPECT_EQ(s.effects->particlesShown, 0) << "no foot has touched the ground yet";
    // Adds one sound and one puff of dust, and gives the next landing a place for its own. Sounds
    // go 1, 2, 3 over the test and puffs go 0, 1, 2.
    s.Step();
    s.effects->OnPlayerLandAfterJump(0.01f, 1);
    EXPECT_EQ(s.effects->stepsPlayed, 3);
    EXPECT_EQ(s.effects->particlesShown, 2);
}

}  // namespace
}  // namespace QM_ThirdPerson::test
