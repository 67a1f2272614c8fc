/*
 * Directs the opening sequence from the first web swing to the return to the main menu. OnStart
 * swaps the normal HUD for the cutscene canvas; ThrowWeb and StopWeb draw the swing's web.
 * EndCutScene hands the view to the real hero in slow motion, and JumpPress resumes time and
 * starts FightRoutine. That spawns the enemies, plays a second scene and places the hero for the
 * fight. HandleEnemyKilled counts the deaths, and the last one restores the HUD and brings up the
 * result, whose buttons lead to GoHome.
 */
#include "missions/dialogue/start_cut_scene_manager.h"

#include <algorithm>

#include "common/audio/game_bg_music_manager_zorv.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/economy/player_economy_manager.h"
#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "core/player/locomotion_controller.h"
#include "core/util/find_part.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "melee/combat_core/fighter_core.h"
#include "missions/points/mission_data.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "traversal/swing/swing_controller.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<StartCutSceneManager> registration("StartCutSceneManager");

constexpr float kWebForward = 30;  ///< m ahead of the thrower to the web's hook.
constexpr float kWebUp = 20;       ///< m above him.
constexpr float kWebWidth = 0.1f;  ///< m
constexpr float kLandingWait = 0.1f;
// Seconds of real time, as TimeRamp counts unscaled time.
constexpr float kJumpResume = 0.1f;
// Waited out back to back with the next one: 0.5 + 4.5 = 5 s pass between the jump and the
// spawning.
constexpr float kSwingBeforeScene2 = 0.5f;
constexpr float kSwingBeforeSpawn = 4.5f;
constexpr float kScene2Seconds = 5;
constexpr float kFightSettle = 3;
constexpr float kHomeLoadingSeconds = 4;

eng::Object* Hero() {
    auto* players = Port<ICurrentPlayer>::Get();
    return players ? players->CurrentSuperHero() : nullptr;
}

eng::Object* HeroCamera() {
    auto* cameras = Port<IPlayerCameras>::Get();
    return cameras ? cameras->SuperHeroCamera() : nullptr;
}

void SnapHeroCamera() {
    if (auto* snap = FindPart<ICameraSnap>(HeroCamera())) snap->SnapCameraToPlayer();
}

void SetShown(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void StartCutSceneManager::Describe(eng::Fields& f) {
    f("bgmusic", bgmusic);
    f("NavigationCanvas", NavigationCanvas);
    f("MainCanvas", MainCanvas);
    f("CutSceneCanvas", CutSceneCanvas);
    f("JumpBtn", JumpBtn);
    f("FightBtn", FightBtn);
    f("CutSceneCamera", CutSceneCamera);
    f("Scene2", Scene2);
    f("CutScenePlayer", CutScenePlayer);
    f("SpawnWebSound", SpawnWebSound);
    f("LevelCompleteSound", LevelCompleteSound);
    f("ropeMaterial", ropeMaterial);
    f("slowMotionDuration", slowMotionDuration, {.unit = "s", .min = 0});
    f("SwingEndPos", SwingEndPos);
    f("FightStartPos", FightStartPos);
    f("launchForwardForce", launchForwardForce, {.unit = "m/s"});
    f("launchUpForce", launchUpForce, {.unit = "m/s"});
    f("enemyData", enemyData);
    f.Method("PlayOpening", &StartCutSceneManager::PlayOpening);
    // ThrowWeb is overloaded, so the cast picks the version without arguments; a bare member
    // pointer would be ambiguous.
    f.Method("ThrowWeb", static_cast<void (StartCutSceneManager::*)()>(&StartCutSceneManager::ThrowWeb));
    f.Method("StopWeb", &StartCutSceneManager::StopWeb);
    f.Method("SmoothSlowMotion", &StartCutSceneManager::SmoothSlowMotion);
    f.Method("SmoothResumeTime", &StartCutSceneManager::SmoothResumeTime);
    f.Method("EndCutScene", &StartCutSceneManager::EndCutScene);
    f.Method("JumpPress", &StartCutSceneManager::JumpPress);
    f.Method("DisablePlayer", &StartCutSceneManager::DisablePlayer);
}

void StartCutSceneManager::OnCreate() {
    // Taken before any ramp of this class runs, as the base for each scaled physics step. Read
    // during slow motion, it would be too small.
    originalFixedDeltaTime_ = world().time().fixedDeltaTime;
}

void StartCutSceneManager::OnStart() {
    SetShown(MainCanvas.Get(), false);
    // Only the alpha changes here, and HandleEnemyKilled sets it back to 1 after the last kill.
    if (NavigationCanvas) NavigationCanvas->alpha = 0;
    SetShown(CutSceneCanvas.Get(), true);
    if (bgmusic) bgmusic->object().SetActive(false);
    CallLater("DisablePlayer", kDisablePlayerDelay, &StartCutSceneManager::DisablePlayer);
}

void StartCutSceneManager::OnDestroy() {
    // The fighters may outlive this component, and their OnDeath must not call into it once it is
    // gone.
    StopListening();
}

void StartCutSceneManager::StopListening() {
    for (auto& enemy : spawnedEnemies_)
        if (enemy) enemy->OnDeath.Remove(this, &StartCutSceneManager::HandleEnemyKilled);
}

void StartCutSceneManager::PlayOpening() {
    object().SetActive(true);
}

// Hides the real hero and his camera while CutScenePlayer and CutSceneCamera stand in for them.
// EndCutSceneRoutine shows both again.
void StartCutSceneManager::DisablePlayer() {
    SetShown(Hero(), false);
    SetShown(HeroCamera(), false);
}

void StartCutSceneManager::ThrowWeb() {
    ThrowWeb(CutScenePlayer.Get());
}

void StartCutSceneManager::ThrowWeb(eng::Object* from) {
    if (!from) return;
    const eng::Transform& t = from->transform();
    // Measured along the thrower's own axes. From (0, 10, 0) with forward (0, 0, 1) and up (0, 1,
    // 0), the hook lands at (0, 30, 30).
    hookPosition_ = t.position() + t.forward() * kWebForward + t.up() * kWebUp;
    auto* animator = from->GetInChildren<eng::Animator>(true);
    // The first throw leaves from the right hand and later ones from the left. With no animator
    // the hand is null, and the web starts at the thrower's position instead.
    if (!isSecondThrow_) {
        handTransform_ = animator ? animator->GetBone(eng::Bone::RightHand) : nullptr;
        isSecondThrow_ = true;
    } else {
        handTransform_ = animator ? animator->GetBone(eng::Bone::LeftHand) : nullptr;
    }
    eng::Object& line = world().CreateObject("WebLine");
    auto& web = line.Add<eng::LineRenderer>();
    web.startColor = web.endColor = ropeMaterial;
    web.startWidth = web.endWidth = kWebWidth;
    web.useWorldSpace = true;
    web.SetPositionCount(2);
    web.SetPosition(0, handTransform_ ? handTransform_->position() : t.position());
    web.SetPosition(1, hookPosition_);
    currentWeb_ = &web;
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlaySound(SpawnWebSound, transform().position(), false);
}

void StartCutSceneManager::StopWeb() {
    // ThrowWeb made a whole object for the line, so the object is destroyed and not just its
    // renderer.
    if (currentWeb_) world().Destroy(currentWeb_->object());
    currentWeb_.Reset();
}

void StartCutSceneManager::OnLateUpdate() {
    // The hand moves with the animation, so the near end must follow it frame by frame while the
    // hook stays put. A web drawn without a hand keeps its first position.
    if (!currentWeb_ || !handTransform_) return;
    currentWeb_->SetPosition(0, handTransform_->position());
    currentWeb_->SetPosition(1, hookPosition_);
}

void StartCutSceneManager::SmoothSlowMotion(float targetTimeScale) {
    RampTimeScale(targetTimeScale, slowMotionDuration);
}

void StartCutSceneManager::SmoothResumeTime(float duration) {
    RampTimeScale(1, duration);
}

void StartCutSceneManager::RampTimeScale(float target, float duration) {
    // Two ramps at once would overwrite each other's time scale. The new one starts from the
    // current scale, so interrupting a slowdown at 0.6 continues from 0.6 without a jump.
    StopRoutine(timeRoutine_);
    timeRoutine_ = StartRoutine(TimeRamp(world().time().timeScale, target, duration));
}

eng::Routine StartCutSceneManager::TimeRamp(float start, float target, float duration) {
    eng::Time& time = world().time();
    float timer = 0;
    while (timer < duration) {
        // From 1 to 0.2 over 1 s, the scale at 0.5 s is 1 - 0.8 * 0.5 = 0.6. A duration of 0 skips
        // the loop, and with it the division.
        time.timeScale = start + (target - start) * std::clamp(timer / duration, 0.0f, 1.0f);
        // The physics step shrinks with the scale, which keeps the number of steps per real second
        // the same: a 0.02 s step becomes 0.012 s at scale 0.6.
        time.fixedDeltaTime = originalFixedDeltaTime_ * time.timeScale;
        co_await eng::NextFrame();
        // Unscaled, because scaled time would stretch the ramp as it slows the game, and at scale
        // 0 the ramp would never end.
        timer += time.unscaledDeltaTime;
    }
    // The loop's last write falls short of the target, so the exact value is set here.
    time.timeScale = target;
    time.fixedDeltaTime = originalFixedDeltaTime_ * target;
}

void StartCutSceneManager::EndCutScene() {
    StartRoutine(EndCutSceneRoutine());
}

eng::Routine StartCutSceneManager::EndCutSceneRoutine() {
    eng::Object* hero = Hero();
    SetShown(hero, true);
    SetShown(HeroCamera(), true);
    SetShown(CutSceneCamera.Get(), false);
    if (bgmusic) bgmusic->object().SetActive(true);
    // Without a SwingEndPos the hero stays where he is, but the slow motion and the jump button
    // still follow.
    if (hero && SwingEndPos) {
        if (auto* locomotion = hero->Get<QM_ThirdPerson::LocomotionController>()) {
            locomotion->SetPosition(SwingEndPos->position(), SwingEndPos->rotation());
            // Set after the position, so he leaves the end point already moving: the first value
            // is the vertical speed, the second the push along the marker's forward.
            locomotion->SetCurrentVelocity(launchUpForce, SwingEndPos->forward() * launchForwardForce);
        }
        // He has just been moved in one step, so the camera is snapped to him as well.
        SnapHeroCamera();
        if (auto* animator = hero->Get<eng::Animator>()) animator->Play("Swing Land_3");
    }
    co_await eng::Seconds(kLandingWait);
    SmoothSlowMotion(kLandingSlowMotion);
    SetShown(JumpBtn.Get(), true);
}

void StartCutSceneManager::JumpPress() {
    SmoothResumeTime(kJumpResume);
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* player = players ? players->CurrentPlayer() : nullptr;
    if (auto* swing = player ? player->Get<QM_SwingSystem::SwingController>() : nullptr)
        swing->forceSwingTrigger = true;
    // Further presses still resume time and trigger a swing, but the fight is set up only once. A
    // second FightRoutine would spawn another set of enemies.
    if (isSecondSceneRoutineStart_) return;
    isSecondSceneRoutineStart_ = true;
    StartRoutine(FightRoutine());
}

eng::Routine StartCutSceneManager::FightRoutine() {
    co_await eng::Seconds(kSwingBeforeScene2);
    co_await eng::Seconds(kSwingBeforeSpawn);
    // The enemies are put in place before Scene2 is shown, so they already exist during its five
    // seconds.
    SpawnEnemies();
    SetShown(JumpBtn.Get(), false);
    SetShown(CutSceneCamera.Get(), true);
    SetShown(Scene2.Get(), true);
    co_await eng::Seconds(kScene2Seconds);
    SetShown(Scene2.Get(), false);
    SetShown(FightBtn.Get(), true);
    eng::Object* hero = Hero();
    if (auto* health = hero ? hero->Get<QM_Core::Damagable>() : nullptr) {
        health->SetMaxHealth(kHeroHealth);
        health->UpdateHealth(kHeroHealth);
    }
    if (hero && FightStartPos)
        if (auto* locomotion = hero->Get<QM_ThirdPerson::LocomotionController>())
            locomotion->SetPosition(FightStartPos->position(), FightStartPos->rotation());
    // Done before the cutscene camera goes off, so the hero camera is already at the new place
    // when the view passes to it.
    SnapHeroCamera();
    SetShown(CutSceneCamera.Get(), false);
    if (auto* music = GameBGMusicManagerZorv::Instance()) music->SetState(GameMusicState::FightMission);
    // The result pays by the time from here; nothing else starts the clock for the opening.
    GameManagerZorv::MissionStartTime = world().time().time;
    co_await eng::Seconds(kFightSettle);
}

void StartCutSceneManager::SpawnEnemies() {
    auto* library = eng::ContentLibrary::Of(world());
    // Only the first enemy type is used; the variety comes from GetRandomEnemy, asked once per
    // spawn point.
    GameEnemiesType* kind = enemyData.EnemiesType.empty() ? nullptr : enemyData.EnemiesType.front();
    if (!library || !kind) return;
    for (auto& point : enemyData.SpawnPoints) {
        if (!point) continue;
        std::string enemy = kind->GetRandomEnemy(world().random());
        eng::Object* copy = enemy.empty() ? nullptr : library->Instantiate(enemy, point->position(), eng::Identity());
        auto* fighter = copy ? copy->GetInChildren<QM_CombatCore::FighterCore>(true) : nullptr;
        // Only a copy with a fighter can report its death, so only those enter spawnedEnemies_,
        // the list that decides when the fight is won.
        if (!fighter) continue;
        if (auto* health = copy->GetInChildren<QM_Core::Damagable>(true)) {
            health->SetMaxHealth(kEnemyHealth);
            health->SetCurrentHealth(kEnemyHealth);
        }
        fighter->OnDeath.Add(this, &StartCutSceneManager::HandleEnemyKilled);
        spawnedEnemies_.emplace_back(fighter);
    }
}

void StartCutSceneManager::HandleEnemyKilled(QM_CombatCore::FighterCore* enemy) {
    auto it = std::find_if(spawnedEnemies_.begin(), spawnedEnemies_.end(),
                           [enemy](const eng::Ref<QM_CombatCore::FighterCore>& e) { return e.Get() == enemy; });
    // A death from a fighter not on the list, or one reported twice, is not counted.
    if (!enemy || it == spawnedEnemies_.end()) return;
    enemy->OnDeath.Remove(this, &StartCutSceneManager::HandleEnemyKilled);
    ++killCount_;
    spawnedEnemies_.erase(it);
    // Kills plus survivors give the constant total, which needs the erase above to come first.
    // With three enemies the first kill logs 1/3: one killed, two left.
    GameDebugZorv::Log("Mission Progress: {}/{}", killCount_, killCount_ + int(spawnedEnemies_.size()));
    // All below runs once, on the last kill.
    if (!spawnedEnemies_.empty()) return;
    SetShown(MainCanvas.Get(), true);
    if (NavigationCanvas) NavigationCanvas->alpha = 1;
    SetShown(CutSceneCanvas.Get(), false);
    if (auto* sounds = SoundManagerZorv::Instance())
        sounds->PlaySound(LevelCompleteSound, transform().position(), false);
    if (auto* music = GameBGMusicManagerZorv::Instance()) music->SetState(GameMusicState::FreeRoam);
    GameUiManagerZorv* hud = GameUiManagerZorv::instance();
    // Without the game UI there is no result panel to fill, but the canvases and music above have
    // already been restored.
    if (!hud) return;
    // Called before the buttons are rewired, so anything it may bind to them is cleared too.
    hud->MissionComplete(nullptr);
    for (eng::UiButton* button : {hud->CompletePanel_NextBtn.Get(), hud->CompletePanel_HomeBtn.Get()}) {
        if (!button) continue;
        // Every listener goes, those bound in content too: both buttons now lead home.
        button->OnClick.Clear();
        button->OnClick.bindings.clear();
        button->OnClick.Add(this, &StartCutSceneManager::GoHome);
    }
}

void StartCutSceneManager::GoHome() {
    // Reached from the result buttons, so the tutorial is reported complete on leaving and not at
    // the last kill. It comes before the load that replaces this scene.
    PlayerEconomyManager::TutorialComplete(world());
    eng::LoadingScreen::LoadScene(world(), "MainMenuZorv", kHomeLoadingSeconds, eng::LoadingScreen::Mode::Timed);
}

}  // namespace OpenWorldZorv
