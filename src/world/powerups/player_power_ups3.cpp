/*
 * Runs the third attack as a routine that strikes early and then lets the hand particles burn on
 * until 1.5 s and the controls wait until 2.5 s.
 */
#include "world/powerups/player_power_ups3.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::ComponentRegistration<PlayerPowerUps3> registration("PlayerPowerUps3");
}

void PlayerPowerUps3::Describe(eng::Fields& f) {
    PlayerPowerUpBase::Describe(f);
}

void PlayerPowerUps3::Use(eng::Object* hero) {
    // A null hero is dropped here, because Sequence dereferences him for BeginSequence before its
    // first test.
    if (hero) StartRoutine(Sequence(eng::Ref<eng::Object>(hero)));
}

// Times are game seconds from the press.
eng::Routine PlayerPowerUps3::Sequence(eng::Ref<eng::Object> hero) {
    std::vector<eng::Ref<eng::Object>> hands = BeginSequence(*hero, true);
    co_await eng::Seconds(0.5f);
    if (!hero) {
        EndSequence(nullptr);
        co_return;
    }
    SpawnBurst(hero->transform().position() + eng::Vec3(0, kBurstLift, 0), true, 2.0f);
    GiveDamage(*hero, hero->transform().position());
    co_await eng::Seconds(1.0f);
    RemoveHandParticles(hands);
    co_await eng::Seconds(1.0f);
    EndSequence(hero.Get());
}
