/*
 * Runs a fetch errand as a chain of callbacks, where each step arms the next. When the opening
 * dialogue ends, the object is spawned and the pickup trigger gets its handler; entering that
 * trigger arms the return trigger, and entering the return trigger plays the closing lines, whose
 * end completes the objective. The two armed flags record which subscriptions are live, and the
 * dialogue serial records which showing on the panel belongs to this errand, so that a reset can
 * undo the errand from whichever step it had reached.
 */
#include "missions/objectives/fetch_objective.h"

#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/dialogue/dialogue_ui_manager.h"
#include "missions/objectives/player_trigger.h"
#include "missions/points/find_cat_mission_point.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<FetchObjective> registration("FetchObjective");
}

void FetchObjective::Describe(eng::Fields& f) {
    f("missionPoint", missionPoint);
    f("startLines", startLines);
    f("pickupTrigger", pickupTrigger);
    f("fetchObjectPrefab", fetchObjectPrefab);
    f("spawnOffset", spawnOffset, {.unit = "m"});
    f("OnObjectPicked", OnObjectPicked);
    f("returnTrigger", returnTrigger);
    f("OnObjectDelivered", OnObjectDelivered);
    f("endLines", endLines);
}

void FetchObjective::OnDestroy() {
    RemoveHandlers();
}

void FetchObjective::InitializeObjective() {
    hasPickedUp_ = false;
    SetIsCompleted(false);
}

void FetchObjective::StartObjective() {
    SetIsCompleted(false);
    hasPickedUp_ = false;
    PlayDialogue(startLines, &FetchObjective::OnStartDialogueFinished);
}

void FetchObjective::ResetObjectives() {
    hasPickedUp_ = false;
    SetIsCompleted(false);
    RemoveHandlers();
    if (spawnedFetchObject_) world().Destroy(*spawnedFetchObject_);
    spawnedFetchObject_.Reset();
    // An owner's line still open from the failed mission would otherwise go on to place the cat and arm the pickup.
    DialogueUIManager* panel = DialogueUIManager::instance();
    // The panel is closed only when its current serial equals the one kept by PlayDialogue, so a
    // dialogue that something else has opened since then stays open.
    if (panel && shownSerial_ != 0 && panel->showSerial() == shownSerial_ && panel->isOpen()) panel->CloseDialogue();
    shownSerial_ = 0;
}

// Can be called at any step, even twice in a row: a false flag means the handler was not added or
// has already been taken off.
void FetchObjective::RemoveHandlers() {
    if (pickupArmed_ && pickupTrigger) pickupTrigger->OnPlayerEntered.Remove(this, &FetchObjective::HandlePickup);
    if (returnArmed_ && returnTrigger) returnTrigger->OnPlayerEntered.Remove(this, &FetchObjective::HandleReturn);
    pickupArmed_ = returnArmed_ = false;
}

void FetchObjective::ShowText(const std::string& text) {
    if (auto* hud = GameUiManagerZorv::instance()) hud->ShowObjectiveText(text);
}

// Serves both the opening and the closing lines; the member pointer says which step follows. With
// no lines, that step runs at once inside this call.
void FetchObjective::PlayDialogue(const std::vector<DialougeLine>& lines, void (FetchObjective::*completion)()) {
    shownSerial_ = 0;
    // Holds a checked Ref instead of a bare this, because the panel may finish the dialogue after
    // this component is gone.
    auto done = [self = eng::Ref<FetchObjective>(this), completion] {
        if (!self) return;
        self->shownSerial_ = 0;
        (self.Get()->*completion)();
    };
    if (lines.empty()) {
        done();
        return;
    }
    std::string name = "Customer", icon;
    if (CatMissionCustomer* customer = missionPoint ? missionPoint->currentCustomer() : nullptr) {
        name = customer->Name;
        icon = customer->CharacterIcon;
    }
    DialogueUIManager* panel = DialogueUIManager::instance();
    if (!panel) return;
    panel->Show(MakeDialogue(lines, name, icon, done));
    // Read after Show, so the number belongs to this showing and not to the one before.
    shownSerial_ = panel->showSerial();
}

void FetchObjective::OnStartDialogueFinished() {
    ShowText("follow the indicator and find the cat");
    auto* library = eng::ContentLibrary::Of(world());
    // If there is no prefab name or no library, nothing is spawned, but the trigger below is still
    // armed and the errand can go on.
    if (!fetchObjectPrefab.empty() && pickupTrigger && library)
        spawnedFetchObject_ = library->Instantiate(
            fetchObjectPrefab, pickupTrigger->transform().position() + spawnOffset, eng::Identity());
    if (pickupTrigger) {
        pickupTrigger->OnPlayerEntered.Add(this, &FetchObjective::HandlePickup);
        pickupArmed_ = true;
    }
}

void FetchObjective::HandlePickup(eng::Object*) {
    // A second entry would raise OnObjectPicked again and arm the return twice.
    if (hasPickedUp_) return;
    hasPickedUp_ = true;
    if (pickupTrigger) pickupTrigger->OnPlayerEntered.Remove(this, &FetchObjective::HandlePickup);
    pickupArmed_ = false;
    // Only hidden here; ResetObjectives destroys it later through the same reference.
    if (spawnedFetchObject_) spawnedFetchObject_->SetActive(false);
    if (auto* players = Port<ICurrentPlayer>::Get()) {
        eng::Object* player = players->CurrentPlayer();
        // The carried cat is already part of the player and is merely switched on. If it is
        // absent, an error is logged and the errand continues.
        pickedCat_ = player ? player->GetInChildren<PlayerPickedCat>(true) : nullptr;
        if (pickedCat_)
            pickedCat_->object().SetActive(true);
        else
            GameDebugZorv::LogError("Place a Picked Cat Object in Player hip");
    }
    ShowText("Return Cat back to Owner");
    OnObjectPicked.Raise();
    if (returnTrigger) {
        returnTrigger->OnPlayerEntered.Add(this, &FetchObjective::HandleReturn);
        returnArmed_ = true;
    }
}

void FetchObjective::HandleReturn(eng::Object*) {
    if (!hasPickedUp_ || IsCompleted()) return;
    if (returnTrigger) returnTrigger->OnPlayerEntered.Remove(this, &FetchObjective::HandleReturn);
    returnArmed_ = false;
    OnObjectDelivered.Raise();
    PlayDialogue(endLines, &FetchObjective::OnEndDialogueFinished);
}

// The carried cat stays visible during the closing lines and is put away before completion is
// reported.
void FetchObjective::OnEndDialogueFinished() {
    if (pickedCat_) pickedCat_->object().SetActive(false);
    CompleteObjective();
}

}  // namespace OpenWorldZorv
