/*
 * Runs a bomb's defusal from the button press to its outcome. StartDiffuse opens a random game,
 * subscribes to its two events and takes the hero's controls. A success closes the game's panel
 * and then tells the objective; a failure goes through BlastBomb, which closes the panel and then
 * plays the orbiting shot. currentGame and isBlasting decide which calls are accepted, and the
 * objective moves from DiffuseObjective to defusedObjective_ while a won game is closing. Each
 * path that ends early must unsubscribe from the games and cancel the pending close, or a late
 * callback would act on a finished attempt.
 */
#include "missions/minigames/bomb_diffuse_manager.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "common/audio/sound.h"
#include "common/game_debug_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_panel.h"
#include "missions/minigames/bomb_diffuse_game.h"
#include "missions/objectives/bomb_diffuse_objective.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<BombDiffuseManager> registration("BombDiffuseManager");

void SetShown(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void BombDiffuseManager::Describe(eng::Fields& f) {
    f("DiffuseBombParentPanel", DiffuseBombParentPanel);
    f("DiffuseBombBtn", DiffuseBombBtn);
    f("BombDiffuseGames", BombDiffuseGames);
    f("ExplosionPrefab", ExplosionPrefab);
    f("CurrentBombObject", CurrentBombObject);
    f("cameraHeight", cameraHeight, {.unit = "m"});
    f("cameraDistance", cameraDistance, {.unit = "m"});
    f("orbitDuration", orbitDuration, {.unit = "s", .min = 0});
    f("orbitSpeed", orbitSpeed, {.unit = "deg/s"});
    f("explosionSound", explosionSound);
    f("WireCutSound", WireCutSound);
    f("TimeBombSound", TimeBombSound);
    f("BombDiffuseSound", BombDiffuseSound);
    f("BombDiffuseUnsuccesfulSound", BombDiffuseUnsuccesfulSound);
    f("currentGame", currentGame);
    f("DiffuseObjective", DiffuseObjective);
    f("isBlasting", isBlasting);
    f.Method("StartDiffuse", &BombDiffuseManager::StartDiffuse);
    f.Method("BlastBomb", &BombDiffuseManager::BlastBomb);
    f.Method("StopBlast", &BombDiffuseManager::StopBlast);
    f.Method("PlayWireCutSound", &BombDiffuseManager::PlayWireCutSound);
}

void BombDiffuseManager::OnCreate() {
    instance_.Reset(this);
}

void BombDiffuseManager::OnStart() {
    if (eng::UiButton* button = DiffuseBombBtn.Get()) {
        // Handlers and bindings are both emptied, so that one press leads to StartDiffuse and
        // nothing else.
        button->OnClick.Clear();
        button->OnClick.bindings.clear();
        button->OnClick.Add(this, &BombDiffuseManager::StartDiffuse);
    }
}

void BombDiffuseManager::OnDisable() {
    // The pending close is cancelled before the game is hidden, so its continuation can't run for
    // a desk that is being switched off.
    CancelPendingClose();
    if (BombDiffuseGame* game = currentGame.Get()) {
        game->OnSuccessfulDiffuse.Remove(this, &BombDiffuseManager::OnSuccess);
        game->OnFailedDiffuse.Remove(this, &BombDiffuseManager::OnFailed);
        game->object().SetActive(false);
    }
    currentGame.Reset();
}

void BombDiffuseManager::OnDestroy() {
    StopTicking();
    // Another desk may have registered itself since; its entry must survive this one's end.
    if (instance_.Get() == this) instance_.Reset();
}

void BombDiffuseManager::BombDiffuseBtnStatus(bool status, BombDiffuseObjective* objective) {
    // While a game is open the hero may step about; leaving the bomb then must not close the game under him.
    if (currentGame) return;
    // No new attempt once the bomb is going off.
    if (status && isBlasting) return;
    if (DiffuseBombBtn) SetShown(&DiffuseBombBtn->object(), status);
    SetShown(DiffuseBombParentPanel.Get(), status);
    // The objective is dropped only by the caller that is still the current one, so a late "away"
    // from one bomb doesn't erase the objective that another has just set.
    if (status)
        DiffuseObjective = objective;
    else if (DiffuseObjective.Get() == objective)
        DiffuseObjective.Reset();
}

void BombDiffuseManager::StartDiffuse() {
    if (currentGame || isBlasting || BombDiffuseGames.empty()) return;
    SetShown(DiffuseBombParentPanel.Get(), true);
    if (DiffuseBombBtn) SetShown(&DiffuseBombBtn->object(), false);
    // Removing first keeps each event down to one subscription however often games are started; a
    // doubled one would run the outcome twice.
    RemoveGameHandlers();
    BombDiffuseGame* game = BombDiffuseGames[size_t(world().random().Range(0, int(BombDiffuseGames.size())))].Get();
    if (!game) {
        GameDebugZorv::LogError("[BombDiffuseManager] A defusal game reference is missing.");
        return;
    }
    currentGame = game;
    game->object().SetActive(true);
    game->StartGame();
    game->OnFailedDiffuse.Add(this, &BombDiffuseManager::OnFailed);
    game->OnSuccessfulDiffuse.Add(this, &BombDiffuseManager::OnSuccess);
    // The controls stay hidden until AfterSuccessClosed, CloseDiffuse or the end of the blast shot
    // gives them back, so a new way out of a game has to do so too.
    SetHeroControls(false);
    StopTicking();
    if (auto* sounds = SoundManagerZorv::Instance())
        loopsound = sounds->PlayLoopSound(TimeBombSound, &transform(), false);
}

void BombDiffuseManager::OnSuccess() {
    RemoveGameHandlers();
    StopTicking();
    PlayAt(BombDiffuseSound, transform().position());
    if (!DiffuseObjective) return;
    // The objective is parked for the length of the closing animation. There BlastBomb can still
    // withdraw the success, and CloseDiffuse can still recognise its mission.
    defusedObjective_ = DiffuseObjective;
    DiffuseObjective.Reset();
    CloseCurrentGame(&BombDiffuseManager::AfterSuccessClosed);
}

void BombDiffuseManager::AfterSuccessClosed() {
    SetShown(DiffuseBombParentPanel.Get(), false);
    HideOpenGame();
    // The member is emptied before the objective is told. If OnBombDiffuse leads back to
    // CloseDiffuse for the same objective, that call finds no match and returns, so the closing
    // isn't done twice.
    eng::Ref<BombDiffuseObjective> objective = defusedObjective_;
    defusedObjective_.Reset();
    if (objective) objective->OnBombDiffuse();
    SetHeroControls(true);
}

void BombDiffuseManager::OnFailed() {
    RemoveGameHandlers();
    StopTicking();
    PlayAt(BombDiffuseUnsuccesfulSound, transform().position());
    BlastBomb();
}

void BombDiffuseManager::BlastBomb() {
    if (isBlasting) return;
    // From here the bomb goes off whatever the open game still has to say: an outcome pending on its short delay
    // must not defuse the bomb of a mission that is failing.
    isBlasting = true;
    RemoveGameHandlers();
    // A success may already be waiting for its panel to close. Cancelling that wait and dropping
    // the parked objective keeps AfterSuccessClosed from completing the step.
    CancelPendingClose();
    defusedObjective_.Reset();
    StopTicking();
    CloseCurrentGame(&BombDiffuseManager::AfterBlastClosed);
}

void BombDiffuseManager::AfterBlastClosed() {
    SetShown(DiffuseBombParentPanel.Get(), false);
    HideOpenGame();
    PlayBlastCinematic();
}

// Only one close can be pending, so an earlier one is cancelled first. The panel and the handler's
// id are kept so that CancelPendingClose can withdraw the continuation before the animation ends.
void BombDiffuseManager::CloseCurrentGame(void (BombDiffuseManager::*then)()) {
    CancelPendingClose();
    BombDiffuseGame* game = currentGame.Get();
    auto* panel = game ? game->Get<eng::UiPanel>() : nullptr;
    if (!panel || !panel->isOpen()) {
        (this->*then)();
        return;
    }
    closingPanel_ = panel;
    // The handler is added before Close() is called, so a panel that closes at once still reaches
    // the continuation.
    closingHandler_ = panel->OnClosed.Add(
        [this, then] {
            CancelPendingClose();
            (this->*then)();
        },
        this);
    panel->Close();
}

void BombDiffuseManager::CancelPendingClose() {
    // A panel destroyed in the meantime reads as null and needs no removal; with nothing pending,
    // the call changes nothing.
    if (eng::UiPanel* panel = closingPanel_.Get()) panel->OnClosed.Remove(closingHandler_);
    closingPanel_.Reset();
    closingHandler_ = 0;
}

void BombDiffuseManager::HideOpenGame() {
    if (BombDiffuseGame* game = currentGame.Get()) game->object().SetActive(false);
    currentGame.Reset();
}

void BombDiffuseManager::CloseDiffuse(BombDiffuseObjective* objective) {
    // Both fields are compared, because a won game's objective sits in defusedObjective_ until its
    // panel has closed. A mission that owns neither must not shut another's game.
    if (DiffuseObjective.Get() != objective && defusedObjective_.Get() != objective) return;
    RemoveGameHandlers();
    CancelPendingClose();
    StopTicking();
    // Read before HideOpenGame empties currentGame. Controls are given back only if a game had
    // taken them.
    const bool gameWasOpen = bool(currentGame);
    HideOpenGame();
    SetShown(DiffuseBombParentPanel.Get(), false);
    if (DiffuseBombBtn) SetShown(&DiffuseBombBtn->object(), false);
    DiffuseObjective.Reset();
    defusedObjective_.Reset();
    if (gameWasOpen) SetHeroControls(true);
}

void BombDiffuseManager::PlayBlastCinematic() {
    // With no bomb to film, the mission fails without a shot, and the flag is cleared here because
    // the routine that normally clears it never starts.
    if (!CurrentBombObject) {
        isBlasting = false;
        if (auto* hud = GameUiManagerZorv::instance()) hud->MissionFailed(kFailureDelay);
        return;
    }
    if (blastCoroutine) StopRoutine(blastCoroutine);
    isBlasting = true;
    blastCoroutine = StartRoutine(BlastCinematicRoutine());
}

eng::Routine BombDiffuseManager::BlastCinematicRoutine() {
    eng::Camera* main = eng::Camera::Main(world());
    // The camera is remembered in a member, not just locally, so that StopBlast can switch it on
    // again when the routine is cut short.
    mainCamera_ = main;
    const float fieldOfView = main ? main->fieldOfView : kShotFieldOfView;
    if (main) main->SetEnabled(false);

    // StopBlast finds the shot's object by this name, so the two must keep using the same
    // constant.
    eng::Object& shotObject = world().CreateObject(kCinematicCameraName);
    auto& shot = shotObject.Add<eng::Camera>();
    shot.fieldOfView = fieldOfView;
    eng::Ref<eng::Transform> lens(&shotObject.transform());
    // The position is copied because the bomb is destroyed partway through, while the orbit, the
    // sound and the shake go on using it.
    const eng::Vec3 bomb = CurrentBombObject->transform().position();
    lens->SetPosition(bomb + eng::Vec3(cameraDistance, cameraHeight, cameraDistance));
    lens->LookAt(bomb);
    float elapsed = 0, angle = 0;
    bool blasted = false;
    // With the defaults the loop lasts 3 + 1 = 4 s: the bomb goes off at 1 s and the camera orbits
    // for another 3, turning 40 * 4 = 160 degrees in all. The hold follows.
    while (elapsed < orbitDuration + kBlastAfter) {
        if (!blasted && elapsed >= kBlastAfter) {
            blasted = true;
            if (auto* library = eng::ContentLibrary::Of(world()); library && !ExplosionPrefab.empty())
                library->Instantiate(ExplosionPrefab, bomb, eng::Identity());
            PlayAt(explosionSound, bomb);
            if (GameMissionBomb* target = CurrentBombObject.Get()) world().Destroy(target->object());
            CurrentBombObject.Reset();
            // The shake runs as a routine of its own beside the orbit. The orbit sets an absolute
            // position every frame, so the random offsets don't add up into a drift.
            if (lens) StartRoutine(ShakeCamera(lens, kShakeSeconds, kShakeMagnitude, bomb));
        }
        angle += orbitSpeed * world().time().deltaTime;
        const float radians = glm::radians(angle);
        if (lens) {
            // Angle 0 puts the camera on the bomb's +z side and 90 degrees on its +x side, at a
            // constant height and horizontal distance.
            lens->SetPosition(eng::Vec3(bomb.x + cameraDistance * std::sin(radians), bomb.y + cameraHeight,
                                        bomb.z + cameraDistance * std::cos(radians)));
            lens->LookAt(bomb);
            if (auto* camera = lens->object().Get<eng::Camera>()) camera->fieldOfView = kShotFieldOfView;
        }
        elapsed += world().time().deltaTime;
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(kShotHold);
    RestoreMainCamera();
    if (lens) world().Destroy(lens->object());
    // Until this point the flag turns away StartDiffuse and further BlastBomb calls, so no new
    // game can open under the shot.
    isBlasting = false;
    SetHeroControls(true);
    if (auto* hud = GameUiManagerZorv::instance()) hud->MissionFailed(kFailureDelay);
}

eng::Routine BombDiffuseManager::ShakeCamera(eng::Ref<eng::Transform> camera, float duration, float magnitude,
                                             eng::Vec3 target) {
    float elapsed = 0;
    // The strength falls in a straight line: with 0.4 m over 0.6 s, 0.2 m is left after 0.3 s. The
    // loop also ends when the camera is destroyed, and a duration of 0 never reaches the division.
    while (elapsed < duration && camera) {
        const float strength = magnitude * (1 - std::min(1.0f, elapsed / duration));
        camera->SetPosition(camera->position() + world().random().InsideUnitSphere() * strength);
        camera->LookAt(target);
        elapsed += world().time().deltaTime;
        co_await eng::NextFrame();
    }
}

void BombDiffuseManager::StopBlast() {
    // A stopped routine doesn't reach its own cleanup, so the flag, the main camera and the shot's
    // object are put right here. A running shake ends by itself once its camera is gone.
    if (blastCoroutine) StopRoutine(blastCoroutine);
    blastCoroutine = {};
    isBlasting = false;
    RestoreMainCamera();
    if (eng::Object* shot = world().Find(kCinematicCameraName)) world().Destroy(*shot);
}

void BombDiffuseManager::RestoreMainCamera() {
    if (eng::Camera* main = mainCamera_.Get()) main->SetEnabled(true);
    mainCamera_.Reset();
}

void BombDiffuseManager::PlayWireCutSound() {
    PlayAt(WireCutSound, transform().position());
}

void BombDiffuseManager::RemoveGameHandlers() {
    // All the games are covered, not just the open one, so this works even when currentGame is
    // already empty.
    for (auto& entry : BombDiffuseGames) {
        BombDiffuseGame* game = entry.Get();
        if (!game) continue;
        game->OnFailedDiffuse.Remove(this, &BombDiffuseManager::OnFailed);
        game->OnSuccessfulDiffuse.Remove(this, &BombDiffuseManager::OnSuccess);
    }
}

void BombDiffuseManager::StopTicking() {
    // A handle without a source means that nothing is ticking. Emptying it after the stop lets the
    // several outcome paths call this again without effect.
    if (!loopsound.source) return;
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->StopLoopSound(loopsound);
    loopsound = {};
}

void BombDiffuseManager::PlayAt(Sound* sound, eng::Vec3 position) {
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlaySound(sound, position, false);
}

void BombDiffuseManager::SetHeroControls(bool shown) {
    if (auto* hud = GameUiManagerZorv::instance()) hud->HeroControlStatus(shown);
}

}  // namespace OpenWorldZorv
