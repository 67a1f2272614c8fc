// What blows sound and look like, the weapon's trail, slow motion from a clip and the swept trail mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/camera/camera_controller.h"
#include "core/camera/camera_settings.h"
#include "core/player/player_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/content_library.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "melee/effects/animation_event_examples.h"
#include "melee/effects/melee_combat_effects.h"
#include "melee/effects/trail_controller.h"
#include "melee/melee_fighter/melee_fixture.h"

namespace QM_CombatSystem {
namespace {

struct EffectsTest : ::testing::Test, test::MeleeFixture {
    AttackData& jab = Blow();
    eng::SoundClip &whoosh = Sound(), &thud = Sound(), &cry = Sound(), &knock = Sound();
    FighterCore* hero = nullptr;
    FighterCore* thug = nullptr;

    EffectsTest() {
        world.AddModule(std::make_unique<eng::ContentLibrary>(
            world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())));
        jab.strikeSound = {&whoosh};
        jab.hitSounds = {&thud};
        jab.reactionSounds = {&cry};
        jab.blockedHitSound = &knock;
        jab.hitEffect = {"shooter/projectiles/Sparks"};
        jab.blockedHitEffect = "shooter/projectiles/HitMark";
        fists.attacks = {Single(jab)};
        hero = &MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &fists);
        thug = &MakeMelee("Thug", {0, 0, 0.75f}, 180, kEnemyLayer, &fists);
        for (FighterCore* f : {hero, thug})
            f->object().Add<MeleeCombatEffects>();
        Frames(3);
    }

    eng::SoundClip& Sound() {
        auto& clip = NewAsset<eng::SoundClip>();
        clip.SetSamples(std::vector<int16_t>(4410, 0), 44100, 1);
        return clip;
    }
    /// The clips of the sounds playing now.
    std::vector<const eng::SoundClip*> Playing() {
        std::vector<eng::AudioSource*> sources;
        world.FindComponents(sources);
        std::vector<const eng::SoundClip*> clips;
        for (eng::AudioSource* s : sources)
            if (s->object().name() == "MeleeSound") clips.push_back(s->clip);
        return clips;
    }
    /// The names of the effects standing in the scene now.
    std::multiset<std::string> Effects() {
        std::multiset<std::string> names;
        for (const char* name : {"Sparks", "HitMark"})
            if (world.Find(name)) names.insert(name);
        return names;
    }
};

TEST_F(EffectsTest, ALandedBlowThudsAndCriesAndABlockedOneOnlyKnocks) {
    struct Case {
        bool blocking;
        std::vector<const eng::SoundClip*> sounds;
        const char* effect;
    };
    for (const Case& c : {Case{false, {&whoosh, &thud, &cry}, "Sparks"}, Case{true, {&whoosh, &knock}, "HitMark"}}) {
        SCOPED_TRACE(c.blocking ? "blocked" : "landed");
        if (c.blocking) thug->SetIsBlocking(true);
        Melee(*hero).TryToAttack(thug, false, false, false, false);
        std::vector<const eng::SoundClip*> heard;
        std::set<std::string> seen;
        for (int i = 0; i < 90 && (i < 3 || Melee(*hero).AttackState != AttackStates::Idle); ++i) {
            Frame();
            for (const eng::SoundClip* clip : Playing())
                if (std::find(heard.begin(), heard.end(), clip) == heard.end()) heard.push_back(clip);
            for (const std::string& e : Effects())
                seen.insert(e);
        }
        EXPECT_EQ(heard, c.sounds);
        EXPECT_EQ(seen, std::set<std::string>{c.effect});
        Step(2);
        EXPECT_TRUE(Playing().empty());
        thug->SetIsBlocking(false);
    }
}

TEST_F(EffectsTest, WhatABlowSoundsAndLooksLikeLeavesTheFightsOwnSequenceAlone) {
    // The same landed blow twice from the same state of the fight's sequence: once with sounds and bursts to
    // choose from, once with none. The fight must draw the same numbers either way.
    auto blowFrom = [&](uint64_t seed) {
        world.random().Seed(seed);
        Melee(*hero).TryToAttack(thug, false, false, false, false);
        StepUntil([&] { return Melee(*hero).AttackState == AttackStates::Idle; }, 3);
        return world.random().Next();
    };
    jab.strikeSound = {&whoosh, &thud};
    jab.hitSounds = {&thud, &cry};
    jab.reactionSounds = {&cry, &knock};
    jab.hitEffect = {"shooter/projectiles/Sparks", "shooter/projectiles/HitMark"};
    const uint64_t dressed = blowFrom(7);
    ASSERT_FALSE(Effects().empty());
    Step(2);
    jab.strikeSound.clear();
    jab.hitSounds.clear();
    jab.reactionSounds.clear();
    jab.hitEffect.clear();
    EXPECT_EQ(blowFrom(7), dressed);
}

TEST_F(EffectsTest, ARangedHitIsNoneOfTheirBusiness) {
    Melee(*hero).TryToAttack(thug, false, false, false, false);
    Frames(2);
    const size_t strike = Playing().size();
    thug->OnGotHit.Raise(hero, eng::Vec3(0, 1, 0.5f), -1, false, QM_Core::HitType::Ranged);
    Frame();
    EXPECT_EQ(Playing().size(), strike);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(EffectsTest, ASyncedBlowShowsItsBurstWhenItLandsWhereTheFistMeetsTheVictim) {
    // The hero is in his blow, though no sweep of it runs here.
    Melee(*hero).CurrAttack = &jab;
    // A synced blow's hit carries no point, only the time until it lands.
    const double raised = world.time().time;
    thug->OnGotHit.Raise(hero, eng::Vec3(0), 0.2f, false, QM_Core::HitType::Melee);
    const eng::BoxCollider& fist = *Melee(*hero).rightHandCollider;
    for (int i = 0; i < 60 && !world.Find("Sparks"); ++i)
        Frame();
    EXPECT_NEAR(world.time().time - raised, 0.2, 1.5 / 60);
    const eng::Object* burst = world.Find("Sparks");
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(eng::Distance(burst->transform().position(), fist.ClosestPoint(thug->transform().position())), 0.05f);
    Melee(*hero).CurrAttack = nullptr;
}

TEST_F(EffectsTest, ASyncedHitWhoseBlowIsOverBeforeItLandsShowsNoBurst) {
    Melee(*hero).CurrAttack = &jab;
    thug->OnGotHit.Raise(hero, eng::Vec3(0), 0.2f, false, QM_Core::HitType::Melee);
    Frame();
    // The blow is cut before it lands: there is no fist to find the point with.
    Melee(*hero).CurrAttack = nullptr;
    Step(0.5);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Melee(*hero).activeCollider, nullptr);
}

TEST_F(EffectsTest, TheWeaponsTrailShowsOnlyWhileTheBlowIsLive) {
    eng::Object& fist = Melee(*hero).rightHandCollider->object();
    eng::Object& trail = world.CreateObject("Trail", &fist);
    trail.SetActive(false);
    fist.Get<MeleeWeaponObject>()->trail.Reset(&trail);
    Melee(*hero).TryToAttack(thug, false, false, false, false);
    for (int i = 0; i < 40 && Melee(*hero).AttackState == AttackStates::Windup; ++i) {
        EXPECT_FALSE(trail.activeSelf());
        Frame();
    }
    Frame();
    EXPECT_TRUE(trail.activeSelf());
    StepUntil([&] { return Melee(*hero).AttackState == AttackStates::Idle; }, 3);
    Frame();
    EXPECT_FALSE(trail.activeSelf());
}

TEST_F(EffectsTest, SlowMotionAsksForTheLastEnemyAndIsGivenBackWhenItsClipIsCut) {
    auto& events = hero->object().Add<AnimationEventExamples>();
    auto& graph = *hero->Get<QM_Core::AnimGraph>();
    QM_Core::AnimGraphClipInfo finisher, other;
    finisher.clip = &punch;
    other.clip = &punch2;
    // Two fighters in reach: the finisher's slow motion is for the last one only.
    hero->TargetsInRange = {eng::Ref<FighterCore>(thug), eng::Ref<FighterCore>(hero)};
    graph.Crossfade(nullptr, &finisher);
    Frame();
    events.PlayInSlowMotion(hero->object(), 0.3f, true);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1);
    hero->TargetsInRange = {eng::Ref<FighterCore>(thug)};
    events.PlayInSlowMotion(hero->object(), 0.3f, true);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.3f);
    Frames(5);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.3f);
    // Another clip takes the finisher's place before it could reset the time scale.
    graph.Crossfade(nullptr, &other);
    Frames(2);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1);

    // Played to its reset, nothing more is done.
    graph.Crossfade(nullptr, &finisher);
    Frame();
    events.PlayInSlowMotion(hero->object(), 0.5f, false);
    Frames(3);
    events.ResetSlowMotion(hero->object());
    world.time().timeScale = 0.8f;
    graph.Crossfade(nullptr, &other);
    Frames(2);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.8f);
    world.time().timeScale = 1;
}

TEST_F(EffectsTest, ACameraLookHoldsUntilItsResetOrUntilItsClipIsCut) {
    auto& events = hero->object().Add<AnimationEventExamples>();
    auto& graph = *hero->Get<QM_Core::AnimGraph>();
    eng::Object& lens = world.CreateObject("Lens");
    lens.Add<eng::Camera>();
    auto& camera = lens.Add<QM_ThirdPerson::CameraController>();
    hero->object().Add<QM_Core::PlayerController>().cameraObject.Reset(&lens);
    Frames(2);
    auto& close = NewAsset<QM_ThirdPerson::CameraSettings>();
    auto& chosen = NewAsset<QM_ThirdPerson::CameraSettings>();
    QM_Core::AnimGraphClipInfo finisher, other;
    finisher.clip = &punch;
    other.clip = &punch2;

    graph.Crossfade(nullptr, &finisher);
    Frame();
    events.ChangeCamera(hero->object(), &close);
    Frames(5);
    EXPECT_EQ(camera.customSettings, &close);
    events.ResetCamera(hero->object());
    EXPECT_EQ(camera.customSettings, nullptr);

    // Cut before its reset: the look goes with the clip.
    events.ChangeCamera(hero->object(), &close);
    graph.Crossfade(nullptr, &other);
    Frames(2);
    EXPECT_EQ(camera.customSettings, nullptr);

    // A look chosen by something else meanwhile is left alone.
    graph.Crossfade(nullptr, &finisher);
    Frame();
    events.ChangeCamera(hero->object(), &close);
    camera.SetCustomCameraState(&chosen);
    graph.Crossfade(nullptr, &other);
    Frames(2);
    EXPECT_EQ(camera.customSettings, &chosen);
}

TEST_F(EffectsTest, TheSweptTrailFillsItsRingAndThenOverwritesTheOldestBand) {
    eng::Object& blade = world.CreateObject("Blade");
    eng::Object& base = world.CreateObject("Base", &blade);
    eng::Object& tip = world.CreateObject("Tip", &blade);
    tip.transform().SetLocalPosition({0, 1, 0});
    eng::Object& drawn = world.CreateObject("TrailMesh");
    drawn.Add<eng::MeshRenderer>();
    auto& trail = blade.Add<TrailController>();
    trail._base.Reset(&base.transform());
    trail._tip.Reset(&tip.transform());
    trail._meshParent.Reset(&drawn);
    Frame();
    ASSERT_EQ(drawn.Get<eng::MeshRenderer>()->mesh.get(), trail._mesh.get());
    for (int call = 0; call < 3; ++call) {
        blade.transform().SetPosition({float(call + 1), 0, 0});
        trail.PlayTrail();
    }
    const eng::Mesh& mesh = *trail._mesh;
    ASSERT_EQ(mesh.positions.size(), 36u);
    // The third band runs from the blade at x = 2 to the blade at x = 3.
    EXPECT_EQ(mesh.positions[24], eng::Vec3(3, 0, 0));
    EXPECT_EQ(mesh.positions[26], eng::Vec3(2, 1, 0));
    for (uint32_t k = 0; k < 36; ++k)
        EXPECT_EQ(mesh.indices[k], k);
    blade.transform().SetPosition({4, 0, 0});
    trail.PlayTrail();
    EXPECT_EQ(trail._mesh->positions[0], eng::Vec3(4, 0, 0));
    EXPECT_EQ(trail._mesh->positions[2], eng::Vec3(3, 1, 0));
    EXPECT_EQ(trail._mesh->positions[24], eng::Vec3(3, 0, 0));
    EXPECT_EQ(trail._frameCount, 12);
}

}  // namespace
}  // namespace QM_CombatSystem
