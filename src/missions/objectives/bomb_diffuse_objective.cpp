/*
 * Runs the defusal step by placing a bomb at a trigger and linking that trigger to
 * BombDiffuseManager. StartObjective clears what an earlier run left, spawns the bomb and listens
 * for the hero; entering and leaving then switch the manager's defuse button for this step.
 * OnBombDiffuse ends the step, while ResetObjectives takes everything back without completing it.
 * The manager's CurrentBombObject is shared state, so it is set and cleared together with
 * spawnedBomb.
 */
#include "missions/objectives/bomb_diffuse_objective.h"

#include "core/damage/damagable.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/minigames/bomb_diffuse_manager.h"
#include "missions/objectives/player_trigger.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<BombDiffuseObjective> registration("BombDiffuseObjective");
}

void BombDiffuseObjective::Describe(eng::Fields& f) {
    f("bombTrigger", bombTrigger);
    f("bombVisualPrefab", bombVisualPrefab);
    f("spawnedBomb", spawnedBomb);
}

void BombDiffuseObjective::OnDestroy() {
    RemoveTriggerHandlers();
}

void BombDiffuseObjective::InitializeObjective() {
    SetIsCompleted(false);
}

void BombDiffuseObjective::StartObjective() {
    SetIsCompleted(false);
    BombDiffuseManager* manager = BombDiffuseManager::instance();
    if (manager) manager->StopBlast();
    DestroyBomb();
    // The manager must not keep pointing at the bomb just destroyed, since the spawn below may
    // fail and leave nothing to replace it.
    if (manager) manager->CurrentBombObject.Reset();
    auto* library = eng::ContentLibrary::Of(world());
    PlayerTrigger* trigger = bombTrigger.Get();
    if (library && trigger && !bombVisualPrefab.empty()) {
        eng::Object* bomb = library->Instantiate(bombVisualPrefab, trigger->transform().position(), eng::Identity());
        spawnedBomb = bomb ? bomb->GetInChildren<GameMissionBomb>(true) : nullptr;
        if (bomb) bomb->SetActive(true);
        if (manager) manager->CurrentBombObject = spawnedBomb;
    }
    if (auto* hud = GameUiManagerZorv::instance()) hud->ShowObjectiveText("Find and diffuse the bomb");
    // Without a bomb there is nothing to defuse: no button is offered, and the mission runs out of time.
    if (!trigger || !spawnedBomb) return;
    // Removing first keeps a restarted step from being subscribed twice and offering the button
    // twice for one entry.
    RemoveTriggerHandlers();
    trigger->OnPlayerEntered.Add(this, &BombDiffuseObjective::OnPlayerEnter);
    trigger->OnPlayerExited.Add(this, &BombDiffuseObjective::OnPlayerExit);
}

// A missing player, or one without a Damagable, counts as alive.
bool BombDiffuseObjective::IsDead(eng::Object* player) {
    auto* health = player ? player->Get<QM_Core::Damagable>() : nullptr;
    return health && health->IsDead();
}

void BombDiffuseObjective::OnPlayerEnter(eng::Object* player) {
    if (IsDead(player)) return;
    if (auto* manager = BombDiffuseManager::instance()) manager->BombDiffuseBtnStatus(true, this);
}

void BombDiffuseObjective::OnPlayerExit(eng::Object* player) {
    if (IsDead(player)) return;
    if (auto* manager = BombDiffuseManager::instance()) manager->BombDiffuseBtnStatus(false, this);
}

void BombDiffuseObjective::OnBombDiffuse() {
    // A repeated call after the win stops here, so the step cannot complete twice.
    if (IsCompleted()) return;
    // The defused bomb leaves play: no further game is offered at it, and no later blast can take it.
    RemoveTriggerHandlers();
    if (BombDiffuseManager* manager = BombDiffuseManager::instance()) {
        manager->BombDiffuseBtnStatus(false, this);
        // Cleared only if it is still this step's bomb; one that something else has registered
        // since stays.
        if (manager->CurrentBombObject.Get() == spawnedBomb.Get()) manager->CurrentBombObject.Reset();
    }
    if (GameMissionBomb* bomb = spawnedBomb.Get()) bomb->Diffuse();
    CompleteObjective();
}

// The handlers go first, so no entry can offer the button again while the game is closed and the
// bomb removed.
void BombDiffuseObjective::ResetObjectives() {
    SetIsCompleted(false);
    RemoveTriggerHandlers();
    if (BombDiffuseManager* manager = BombDiffuseManager::instance()) {
        manager->CloseDiffuse(this);
        manager->BombDiffuseBtnStatus(false, this);
    }
    DestroyBomb();
}

// Also runs before anything was added, as on the first StartObjective.
void BombDiffuseObjective::RemoveTriggerHandlers() {
    if (PlayerTrigger* trigger = bombTrigger.Get()) {
        trigger->OnPlayerEntered.Remove(this, &BombDiffuseObjective::OnPlayerEnter);
        trigger->OnPlayerExited.Remove(this, &BombDiffuseObjective::OnPlayerExit);
    }
}

// A bomb that is already gone is skipped; the reference is cleared either way.
void BombDiffuseObjective::DestroyBomb() {
    if (GameMissionBomb* bomb = spawnedBomb.Get()) world().Destroy(bomb->object());
    spawnedBomb.Reset();
}

}  // namespace OpenWorldZorv
