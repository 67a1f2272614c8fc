#pragma once
// The hero as the game builds him, in code: skeleton, capsule, the shipped animator and clips, input, the player
// hub and ground locomotion, on a floor 60 m square; blocks for drops, walls, ceilings and beams on request.
// Input goes in where a player's does: the stick as the named axes, keys as key events.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/player/locomotion_controller.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/data/content_library.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson::test {

class HeroFixture {
public:
    static constexpr int kPlayerLayer = 6;
    static constexpr int kLedgeLayer = 11;

    HeroFixture() : library(s.world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())) {
        s.world.AddModule(std::make_unique<eng::Physics>());
        s.world.AddModule(std::make_unique<eng::AnimationModule>());
        s.world.layers().SetName(kPlayerLayer, "Player");
        s.world.layers().SetName(kLedgeLayer, "Ledge");
        Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    }

    /// The scene goes before the content library it was built from: the hero's disable hooks still read the
    /// animator's controller, which the library owns.
    ~HeroFixture() { s.world.UnloadScene(); }

    /// A static box centred at `center`.
    eng::Object& Block(std::string name, eng::Vec3 center, eng::Vec3 size) {
        eng::Object& o = s.Create(std::move(name));
        o.transform().SetPosition(center);
        o.Add<eng::BoxCollider>().size = size;
        return o;
    }

    /// Builds the hero at `at`, facing +z; `tune` may change his settings before he wakes.
    template <class Tune>
    void MakeHero(eng::Vec3 at, Tune tune) {
        eng::Object& o = s.CreateInactive("Hero");
        hero = &o;
        o.SetLayer(kPlayerLayer);  // never ground for his own probes
        o.transform().SetPosition(at);
        eng::BuildSkeleton(o);
        capsule = &o.Add<eng::CharacterCapsule>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        capsule->center = {0, 0.9f, 0};
        capsule->stepOffset = 0.35f;
        animator = &o.Add<eng::Animator>();
        animator->controller = library.Load<eng::AnimatorController>("core/animation/HeroLocomotion");
        animator->SetClipTable(library.Load<eng::ClipTable>("core/animation/HeroClips"));
        input = &o.Add<LocomotionInputManager>();
        hub = &o.Add<QM_Core::PlayerController>();
        locomotion = &o.Add<LocomotionController>();
        scanner = &o.Add<EnvironmentScanner>();
        locomotion->verticalJump = true;
        hub->managedScripts.emplace_back(*locomotion);
        tune(*locomotion);
        o.SetActive(true);
        s.Frames(2);
    }
    void MakeHero(eng::Vec3 at = {0, 0, 0}) {
        MakeHero(at, [](LocomotionController&) {});
    }

    void Stick(float x, float y) {
        s.world.input().SetAxis("Horizontal", x);
        s.world.input().SetAxis("Vertical", y);
    }
    void Tap(eng::Key key) {
        s.world.input().KeyEvent(key, true);
        s.Frame();
        s.world.input().KeyEvent(key, false);
        s.Frame();
    }
    void Hold(eng::Key key, bool down) { s.world.input().KeyEvent(key, down); }

    eng::Vec3 Position() const { return hero->transform().position(); }
    float Speed() const { return eng::Length(eng::Flat(capsule->velocity())); }
    std::string State() const { return animator->CurrentState(0).name; }
    std::string NextState() const { return animator->NextState(0).name; }
    /// The state playing or being faded to.
    bool Plays(std::string_view state) const { return State() == state || NextState() == state; }
    /// Runs frames until `done` holds or `seconds` pass; false when it never held.
    template <class Done>
    bool StepUntil(Done done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            s.Frame();
        }
        return done();
    }

    eng::test::SceneFixture s;
    eng::ContentLibrary library;
    eng::Object* hero = nullptr;
    eng::CharacterCapsule* capsule = nullptr;
    eng::Animator* animator = nullptr;
    LocomotionInputManager* input = nullptr;
    QM_Core::PlayerController* hub = nullptr;
    LocomotionController* locomotion = nullptr;
    EnvironmentScanner* scanner = nullptr;
};

}  // namespace QM_ThirdPerson::test
