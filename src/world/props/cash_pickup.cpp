/*
 * Runs one pickup from activation until it is collected or its time runs out. OnEnable resets
 * position, timer and collider, because the pool uses the same object again and again. OnUpdate
 * then bobs it and counts down, while OnTriggerEnter pays the player a random amount. Both paths
 * end in ReturnToPool, which hands the object to the pool.
 */
#include "world/props/cash_pickup.h"

#include <cmath>

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/economy/player_economy_manager.h"
#include "common/game_debug_zorv.h"
#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "world/props/cash_drop_pool.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CashPickup> registration("CashPickup");
}

void CashPickup::Describe(eng::Fields& f) {
    f("minCash", minCash, {.min = 0});
    f("maxCash", maxCash, {.min = 0});
    f("lifetime", lifetime, {.unit = "s", .min = 0});
    f("bobSpeed", bobSpeed, {.unit = "rad/s"});
    f("bobHeight", bobHeight, {.unit = "m"});
    f("CollectedSound", CollectedSound);
    f("timer", timer, {.unit = "s"});
    f("startPos", startPos, {.unit = "m"});
    f("isActive", isActive);
}

void CashPickup::OnCreate() {
    col.Reset(Get<eng::Collider>());
}

void CashPickup::OnEnable() {
    startPos = transform().position();
    timer = lifetime;
    isActive = true;
    // A reused copy can still have its collider on from its last time out, so it goes off before
    // the delay starts over.
    if (eng::Collider* c = col.Get()) c->SetEnabled(false);
    StartRoutine(EnableColliderLater());
}

void CashPickup::OnDisable() {
    // Idle copies, the pool's first ones too, are never out in the world.
    isActive = false;
}

eng::Routine CashPickup::EnableColliderLater() {
    co_await eng::Seconds(kColliderDelay);
    if (eng::Collider* c = col.Get()) c->SetEnabled(true);
}

void CashPickup::OnUpdate() {
    if (!isActive) return;
    // Every pickup bobs in phase, on the game's clock.
    const float height = startPos.y + bobHeight * std::sin(float(world().time().time) * bobSpeed);
    // The height is computed from startPos rather than the current y, so the bobbing can't drift:
    // with bobHeight 0.2 it stays within 0.2 m of the start.
    transform().SetPosition({transform().position().x, height, transform().position().z});
    timer -= world().time().deltaTime;
    if (timer <= 0) ReturnToPool();
}

void CashPickup::OnTriggerEnter(eng::Collider& other) {
    // Once collected, isActive is false, so a further trigger can't pay a second time.
    if (!isActive || !other.object().GetInParent<QM_Core::PlayerController>()) return;
    const int amount = world().random("props").Range(minCash, maxCash + 1);
    PlayerEconomyManager::UpdateCash(world(), amount);
    GameDebugZorv::Log("Picked up ${}", amount);
    ReturnToPool();
    // The pool only switches the object off and doesn't move it, so the position is still where
    // the cash lay.
    if (auto* sounds = SoundManagerZorv::Instance(); sounds && CollectedSound)
        sounds->PlaySound(CollectedSound, transform().position(), false);
}

void CashPickup::ReturnToPool() {
    isActive = false;
    if (CashDropPool* pool = CashDropPool::instance())
        pool->ReturnToPool(*this);
    else
        object().SetActive(false);
}

}  // namespace OpenWorldZorv
