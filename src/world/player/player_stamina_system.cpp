/*
 * Each update either drains or regrows the breath stored in the Damagable, then passes the result
 * to the locomotion as permission to sprint. Running empty sets exhaustion and may hand over to
 * the manager's panel. Updates then pause until the panel's answer clears waitingForAdDecision.
 */
#include "world/player/player_stamina_system.h"

#include <algorithm>

#include "core/damage/damagable.h"
#include "core/player/locomotion_controller.h"
#include "core/player/locomotion_input_manager.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "world/player/player_stamina_system_manager.h"

namespace {
eng::ComponentRegistration<PlayerStaminaSystem> registration("PlayerStaminaSystem");
}

void PlayerStaminaSystem::Describe(eng::Fields& f) {
    f("regenTimer", regenTimer, {.unit = "s"});
    f("isExhausted", isExhausted);
    f("waitingForAdDecision", waitingForAdDecision);
    f("cooldownStartTime", cooldownStartTime, {.unit = "s"});
    f("locomotion", locomotion);
    f("inputManager", inputManager);
    f("dmg", dmg);
    f.Method("OnAdWatched", &PlayerStaminaSystem::OnAdWatched);
    f.Method("OnNoThanks", &PlayerStaminaSystem::OnNoThanks);
}

PlayerStaminaSystemManager* PlayerStaminaSystem::settings() const {
    return PlayerStaminaSystemManager::instance();
}

float PlayerStaminaSystem::StaminaPercent() const {
    QM_Core::Damagable* d = dmg.Get();
    // A maximum of zero would make the division meaningless, so it reads as an empty bar.
    if (!d || d->MaxBreath() <= 0) return 0;
    return d->CurrentBreath() / d->MaxBreath();
}

float PlayerStaminaSystem::RealNow() const {
    return float(world().time().unscaledTime);
}

void PlayerStaminaSystem::OnUpdate() {
    PlayerStaminaSystemManager* s = settings();
    if (waitingForAdDecision || !s || !dmg || !locomotion) return;
    const float dt = world().time().deltaTime;
    if (Sprinting())
        Drain(*s, dt);
    else
        Regenerate(*s, dt);
    locomotion->enableSprint = !isExhausted;
}

bool PlayerStaminaSystem::Sprinting() const {
    const bool held = inputManager && inputManager->SprintKey();
    // Exhaustion makes this false even with the key held, so the breath regrows without the player
    // letting go.
    return held && locomotion->IsGrounded() && locomotion->MoveAmount() > kLeastMoveAmount && !isExhausted;
}

void PlayerStaminaSystem::Drain(PlayerStaminaSystemManager& s, float dt) {
    QM_Core::Damagable& d = *dmg;
    d.SetCurrentBreath(d.CurrentBreath() - s.sprintDrain * dt);
    regenTimer = 0;
    if (d.CurrentBreath() <= 0) {
        // The last step can overshoot below zero, so the value is pulled back before the bar is
        // updated.
        d.SetCurrentBreath(0);
        isExhausted = true;
        locomotion->enableSprint = false;
        // Measured in unscaled time, which runs on while the panel stops the game. With a 20 s
        // cooldown and a decline at 100 s, running empty at 115 s shows no panel, but at 121 s it
        // does.
        if (RealNow() - cooldownStartTime >= s.adCooldownAfterNoThanks) {
            waitingForAdDecision = true;
            s.ShowLowStaminaPanel(this);
        }
    }
    d.UpdateBreath();
}

void PlayerStaminaSystem::Regenerate(PlayerStaminaSystemManager& s, float dt) {
    QM_Core::Damagable& d = *dmg;
    regenTimer += dt;
    // From empty with the default settings, 1.5 s of delay and 30 / 12 = 2.5 s of growth end the
    // exhaustion after about 4 s.
    if (regenTimer >= s.regenDelay) {
        d.SetCurrentBreath(std::min(d.MaxBreath(), d.CurrentBreath() + s.regenRate * dt));
        d.UpdateBreath();
    }
    if (isExhausted && d.CurrentBreath() >= s.exhaustThreshold) isExhausted = false;
}

void PlayerStaminaSystem::OnAdWatched() {
    if (QM_Core::Damagable* d = dmg.Get()) d->SetCurrentBreath(d->MaxBreath());
    isExhausted = waitingForAdDecision = false;
    regenTimer = 0;
    cooldownStartTime = RealNow();
    if (locomotion) locomotion->enableSprint = true;
    if (QM_Core::Damagable* d = dmg.Get()) d->UpdateBreath();
}

// Breath and isExhausted stay as they are, so the hero still has to recover by regrowth.
void PlayerStaminaSystem::OnNoThanks() {
    waitingForAdDecision = false;
    regenTimer = 0;
    cooldownStartTime = RealNow();
}
