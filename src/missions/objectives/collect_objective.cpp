/*
 * Leads the player through a list of triggers with one ring and one armed trigger at a time.
 * SpawnRingAt shows the ring and arms its trigger; HandleCollect disarms it, then either calls
 * SpawnRingAt for the next or completes the step. currentIndex_, activeRing_ and currentTrigger_
 * together describe the point being waited for and have to change together.
 */
#include "missions/objectives/collect_objective.h"

#include <fmt/core.h>

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/objectives/player_trigger.h"
#include "missions/points/check_point_effect.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CollectObjective> registration("CollectObjective");
}

void CollectObjective::Describe(eng::Fields& f) {
    f("collectTriggers", collectTriggers);
    f("ringPrefab", ringPrefab);
    f("collectParticleDuration", collectParticleDuration, {.unit = "s", .min = 0});
    f("OnPointCollected", OnPointCollected);
    f("OnAllCollected", OnAllCollected);
    f("CollectSound", CollectSound);
}

void CollectObjective::OnDestroy() {
    RemoveCurrentHandler();
}

void CollectObjective::InitializeObjective() {
    SetIsCompleted(false);
    currentIndex_ = 0;
}

void CollectObjective::StartObjective() {
    SetIsCompleted(false);
    currentIndex_ = 0;
    // An empty list completes at once, without raising OnAllCollected.
    if (collectTriggers.empty()) {
        CompleteObjective();
        return;
    }
    SpawnRingAt(0);
}

void CollectObjective::ResetObjectives() {
    SetIsCompleted(false);
    currentIndex_ = 0;
    RemoveCurrentHandler();
    if (activeRing_) world().Destroy(activeRing_->object());
    activeRing_.Reset();
}

// Relies on currentTrigger_ naming the trigger that holds the handler, so the two are always
// changed together.
void CollectObjective::RemoveCurrentHandler() {
    if (PlayerTrigger* trigger = currentTrigger_.Get())
        trigger->OnPlayerEntered.Remove(this, &CollectObjective::HandleCollect);
    currentTrigger_.Reset();
}

// Needs a ring template and a valid trigger at the index; otherwise it returns with nothing new
// armed.
void CollectObjective::SpawnRingAt(int index) {
    if (ringPrefab.empty() || index < 0 || index >= int(collectTriggers.size())) return;
    PlayerTrigger* trigger = collectTriggers[size_t(index)].Get();
    if (!trigger) return;
    auto* library = eng::ContentLibrary::Of(world());
    eng::Object* ring =
        library ? library->Instantiate(ringPrefab, trigger->transform().position(), eng::Identity()) : nullptr;
    activeRing_ = ring ? ring->GetInChildren<CheckPointEffect>(true) : nullptr;
    if (activeRing_) activeRing_->SetCollected(false);
    if (auto* hud = GameUiManagerZorv::instance())
        hud->ShowObjectiveText(fmt::format("Collect point {} / {}", index, collectTriggers.size()));
    // The trigger is armed even if no ring could be made, so the point can still be collected
    // unseen.
    RemoveCurrentHandler();
    trigger->OnPlayerEntered.Add(this, &CollectObjective::HandleCollect);
    currentTrigger_ = trigger;
}

void CollectObjective::HandleCollect(eng::Object*) {
    // Disarmed first, so entering again while the ring fades does not collect the point twice.
    RemoveCurrentHandler();
    if (activeRing_) {
        activeRing_->SetCollected(true);
        world().Destroy(activeRing_->object(), collectParticleDuration);
    }
    // The old ring lives on for collectParticleDuration, but the reference is freed now for the
    // next one.
    activeRing_.Reset();
    // Raised before the index moves on, so a listener reading currentIndex() gets the point just
    // collected.
    OnPointCollected.Raise();
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlaySound(CollectSound, transform().position(), false);
    // With three triggers, indexes 0 and 1 lead to the next ring; at 2 the test 3 < 3 fails and
    // the step completes.
    if (currentIndex_ + 1 < int(collectTriggers.size())) {
        ++currentIndex_;
        SpawnRingAt(currentIndex_);
        return;
    }
    OnAllCollected.Raise();
    CompleteObjective();
}

}  // namespace OpenWorldZorv
