/*
 * Runs the second attack as a routine whose burst and blow are a second apart, with the controls
 * returned at 2.8 s.
 */
#include "world/powerups/player_power_ups2.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::ComponentRegistration<PlayerPowerUps2> registration("PlayerPowerUps2");
}

void PlayerPowerUps2::Describe(eng::Fields& f) {
    PlayerPowerUpBase::Describe(f);
}

void PlayerPowerUps2::Use(eng::Object* hero) {
    if (hero) StartRoutine(Sequence(eng::Ref<eng::Object>(hero)));
}

// Times are game seconds from the press.
eng::Routine PlayerPowerUps2::Sequence(eng::Ref<eng::Object> hero) {
    std::vector<eng::Ref<eng::Object>> hands = BeginSequence(*hero, true);
    co_await eng::Seconds(0.8f);
    if (!hero) {
        EndSequence(nullptr);
        co_return;
    }
    SpawnBurst(hero->transform().position() + eng::Vec3(0, kBurstLift, 0), false, 2.0f);
    co_await eng::Seconds(1.0f);
    if (!hero) {
        EndSequence(nullptr);
        co_return;
    }
    // His position is read again here, so the blow falls where he stands at 1.8 s, even if he has
    // moved since the burst at 0.8 s.
    GiveDamage(*hero, hero->transform().position());
    RemoveHandParticles(hands);
    co_await eng::Seconds(1.0f);
    EndSequence(hero.Get());
}
