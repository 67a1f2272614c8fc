/*
 * Runs the first attack as one routine on this component, with burst and blow in the same step and
 * the controls returned at 2.4 s.
 */
#include "world/powerups/player_power_ups1.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::ComponentRegistration<PlayerPowerUps1> registration("PlayerPowerUps1");
}

void PlayerPowerUps1::Describe(eng::Fields& f) {
    PlayerPowerUpBase::Describe(f);
}

void PlayerPowerUps1::Use(eng::Object* hero) {
    if (hero) StartRoutine(Sequence(eng::Ref<eng::Object>(hero)));
}

// Times are game seconds from the press.
eng::Routine PlayerPowerUps1::Sequence(eng::Ref<eng::Object> hero) {
    std::vector<eng::Ref<eng::Object>> hands = BeginSequence(*hero, true);
    co_await eng::Seconds(1.9f);
    // The hero may be destroyed during the wait, so the Ref is tested before he is used again; the
    // HUD is restored either way.
    if (!hero) {
        EndSequence(nullptr);
        co_return;
    }
    SpawnBurst(hero->transform().position(), false, 2.0f);
    GiveDamage(*hero, hero->transform().position());
    RemoveHandParticles(hands);
    co_await eng::Seconds(0.5f);
    EndSequence(hero.Get());
}
