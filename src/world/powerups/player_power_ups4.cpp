/*
 * Runs the fourth attack as a routine that picks a point ahead of the hero and uses it for both
 * burst and blow, with the controls returned at 3.4 s.
 */
#include "world/powerups/player_power_ups4.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::ComponentRegistration<PlayerPowerUps4> registration("PlayerPowerUps4");
}

void PlayerPowerUps4::Describe(eng::Fields& f) {
    PlayerPowerUpBase::Describe(f);
    f("ParticleForwardOffset", ParticleForwardOffset, {.unit = "m"});
}

void PlayerPowerUps4::Use(eng::Object* hero) {
    if (hero) StartRoutine(Sequence(eng::Ref<eng::Object>(hero)));
}

// Times are game seconds from the press.
eng::Routine PlayerPowerUps4::Sequence(eng::Ref<eng::Object> hero) {
    std::vector<eng::Ref<eng::Object>> hands = BeginSequence(*hero, false);
    co_await eng::Seconds(1.0f);
    if (!hero) {
        EndSequence(nullptr);
        co_return;
    }
    // Worked out once and kept over the next wait, so the blow at 1.4 s lands on the burst even if
    // the hero has turned or moved. With an offset of 3 both are centred 3 m ahead.
    const eng::Vec3 point = hero->transform().position() + hero->transform().forward() * ParticleForwardOffset;
    SpawnBurst(point, false, 3.0f);
    co_await eng::Seconds(0.4f);
    if (!hero) {
        EndSequence(nullptr);
        co_return;
    }
    GiveDamage(*hero, point);
    co_await eng::Seconds(1.0f);
    RemoveHandParticles(hands);
    co_await eng::Seconds(1.0f);
    EndSequence(hero.Get());
}
