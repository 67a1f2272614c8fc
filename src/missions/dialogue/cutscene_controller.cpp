/*
 * Runs a timed cutscene and switches the view around it. PlayCutscene hides the hero camera and
 * the HUD panel, hooks up the skip button and starts the Play timer; the timer running out and
 * SkipCutscene both end in FinishCutscene. RestoreView undoes the switches and is shared with
 * OnDisable, which raises no finish event. isCutscenePlaying_ keeps a second play, or a skip with
 * nothing playing, from having any effect.
 */
#include "missions/dialogue/cutscene_controller.h"

#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CutsceneController> registration("CutsceneController");

void SetHeroCameraActive(bool active) {
    auto* cameras = Port<IPlayerCameras>::Get();
    if (eng::Object* camera = cameras ? cameras->SuperHeroCamera() : nullptr) camera->SetActive(active);
}
}  // namespace

void CutsceneController::Describe(eng::Fields& f) {
    f("OnOffMainCamera", OnOffMainCamera);
    f("OnCutscenePlay", OnCutscenePlay);
    f("OnCutsceneFinished", OnCutsceneFinished);
    f("CutSceneTime", CutSceneTime, {.unit = "s", .min = 0});
    f.Method("PlayCutscene", &CutsceneController::PlayCutscene);
    f.Method("SkipCutscene", &CutsceneController::SkipCutscene);
}

void CutsceneController::OnStart() {
    uiManager = GameUiManagerZorv::instance();
}

void CutsceneController::PlayCutscene() {
    // Looked up again here, so a play requested before OnStart still finds the HUD.
    if (!uiManager) uiManager = GameUiManagerZorv::instance();
    if (isCutscenePlaying_) return;
    if (OnOffMainCamera) SetHeroCameraActive(false);
    OnCutscenePlay.Raise();
    GameUiManagerZorv* hud = uiManager.Get();
    if (hud) hud->SetKq2PanelStatus(false);
    isCutscenePlaying_ = true;
    // Listening from each play, as each finish stops listening: a replay's skip button works too.
    if (hud && hud->MissionCutSceneSkipBtn) {
        // Removing before adding keeps a single registration, so one click cannot call
        // SkipCutscene twice.
        hud->MissionCutSceneSkipBtn->OnClick.Remove(this, &CutsceneController::SkipCutscene);
        hud->MissionCutSceneSkipBtn->OnClick.Add(this, &CutsceneController::SkipCutscene);
        hud->MissionCutSceneSkipBtn->object().SetActive(true);
    }
    cutsceneRoutine = StartRoutine(Play());
}

eng::Routine CutsceneController::Play() {
    co_await eng::Seconds(CutSceneTime);
    FinishCutscene();
}

void CutsceneController::SkipCutscene() {
    if (!isCutscenePlaying_) return;
    // The timer must stop first, or Play would wake later and finish the same cutscene a second
    // time.
    if (cutsceneRoutine) StopRoutine(cutsceneRoutine);
    FinishCutscene();
}

void CutsceneController::RestoreView() {
    isCutscenePlaying_ = false;
    if (GameUiManagerZorv* hud = uiManager.Get()) {
        hud->SetKq2PanelStatus(true);
        if (hud->MissionCutSceneSkipBtn) {
            hud->MissionCutSceneSkipBtn->object().SetActive(false);
            hud->MissionCutSceneSkipBtn->OnClick.Remove(this, &CutsceneController::SkipCutscene);
        }
    }
    if (OnOffMainCamera) SetHeroCameraActive(true);
}

void CutsceneController::FinishCutscene() {
    // The view comes back and the playing flag clears before the event. A listener that starts
    // this cutscene again is therefore not turned away by PlayCutscene, and its hidden view is not
    // switched back on afterwards.
    RestoreView();
    OnCutsceneFinished.Raise();
}

void CutsceneController::OnDisable() {
    // Switched off mid-play (a mission stopped under it): its timer is gone with the object, so it gives the
    // view back here, and does not report a finish nobody is waiting for.
    if (isCutscenePlaying_) RestoreView();
}

}  // namespace OpenWorldZorv
