/*
 * Stages the boss's entrance and completes the step when the spawned enemy dies. StartObjective
 * subscribes to the enemy-killed event and starts SpawnBossSequence, which hides the hero and
 * starts BossCinematicRoutine beside itself, so the zoom runs while the boss is still on its way.
 * The two routines meet in spawnedEnemies_: the first fills it, the second reads it after the shot
 * to give the boss its target. HandleEnemyKilled empties it again, and ResetObjectives can break
 * in at any moment and undo a half-played shot.
 */
#include "missions/objectives/boss_kill_objective.h"

#include <algorithm>

#include "city/npcs/enemy_npc.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "core/animation/anim_graph.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "melee/combat_core/fighter_core.h"
#include "missions/points/mission_data.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<BossKillObjective> registration("BossKillObjective");

eng::Object* Hero() {
    auto* players = Port<ICurrentPlayer>::Get();
    return players ? players->CurrentSuperHero() : nullptr;
}

void PlayFlat(Sound* sound, eng::Vec3 at) {
    if (auto* sounds = SoundManagerZorv::Instance(); sounds && sound) sounds->PlaySound(sound, at, false);
}

void HeroControls(bool shown) {
    if (auto* hud = GameUiManagerZorv::instance()) hud->HeroControlStatus(shown);
}
}  // namespace

void BossKillObjective::Describe(eng::Fields& f) {
    f("bossEnemyType", bossEnemyType);
    f("SpawnPoint", SpawnPoint);
    f("CameraPos", CameraPos);
    f("PortalParticle", PortalParticle);
    f("PortalJumpClip", PortalJumpClip);
    f("portalToSpawnDelay", portalToSpawnDelay, {.unit = "s", .min = 0});
    f("cameraOrbitDuration", cameraOrbitDuration, {.unit = "s", .min = 0});
    f("BossAppearSound", BossAppearSound);
    f("BossKilledSound", BossKilledSound);
    f("objectivesText", objectivesText);
}

// The event is static and outlives this step, so the handler has to be taken off before the object
// goes.
void BossKillObjective::OnDestroy() {
    EnemyNPC::OnEnemyKilled.Remove(this, &BossKillObjective::HandleEnemyKilled);
}

// Only forgets the enemies; destroying them is the work of CleanupEnemies.
void BossKillObjective::InitializeObjective() {
    SetIsCompleted(false);
    killCount_ = 0;
    spawnedEnemies_.clear();
}

void BossKillObjective::StartObjective() {
    // Taken off before it is added, so a second start without a reset does not count one death
    // twice.
    EnemyNPC::OnEnemyKilled.Remove(this, &BossKillObjective::HandleEnemyKilled);
    EnemyNPC::OnEnemyKilled.Add(this, &BossKillObjective::HandleEnemyKilled);
    if (auto* hud = GameUiManagerZorv::instance(); hud && !objectivesText.empty())
        hud->ShowObjectiveText(objectivesText[size_t(world().random().Range(0, int(objectivesText.size())))]);
    spawnCoroutine_ = StartRoutine(SpawnBossSequence());
}

eng::Routine BossKillObjective::SpawnBossSequence() {
    // Both checks come before anything is hidden, so a step without its spawn point or boss type
    // leaves the hero, his controls and the camera as they were.
    if (!SpawnPoint) {
        GameDebugZorv::LogError("[BossKill] SpawnPoint not assigned.");
        co_return;
    }
    if (!bossEnemyType) {
        GameDebugZorv::LogError("[BossKill] Boss enemy type not assigned.");
        co_return;
    }
    if (PortalParticle) PortalParticle->Play();
    PlayFlat(BossAppearSound, SpawnPoint->position());
    if (eng::Object* hero = Hero()) {
        // The hero and his earlier state are noted before he is switched off, as RestoreAfterShot
        // needs both to bring him back the way he was.
        hiddenHero_ = hero;
        heroWasActive_ = hero->activeSelf();
        hero->SetActive(false);
    }
    HeroControls(false);
    cinematicCoroutine_ = StartRoutine(BossCinematicRoutine());
    co_await eng::Seconds(portalToSpawnDelay);

    const std::string kind = bossEnemyType->GetRandomEnemy(world().random());
    auto* library = eng::ContentLibrary::Of(world());
    // SpawnPoint is tested again because it may have been destroyed during the wait.
    eng::Object* boss = kind.empty() || !library || !SpawnPoint
                            ? nullptr
                            : library->Instantiate(kind, SpawnPoint->position(), SpawnPoint->rotation());
    // Reached for an empty name, a missing library or a failed spawn. The cinematic is left
    // running and gives the hero and camera back at its own end.
    if (!boss) {
        GameDebugZorv::LogError("[BossKill] GetRandomEnemy returned null.");
        spawnCoroutine_ = {};
        co_return;
    }
    boss->SetActive(true);
    // Only an enemy in this list can complete the step, since HandleEnemyKilled ignores the rest.
    if (auto* enemy = boss->Get<EnemyNPC>())
        spawnedEnemies_.emplace_back(enemy);
    else
        GameDebugZorv::LogWarning("[BossKill] {} has no EnemyNPC; its death will not count", kind);
    if (auto* graph = boss->Get<QM_Core::AnimGraph>(); graph && PortalJumpClip.clip)
        graph->Crossfade(static_cast<eng::Clip*>(PortalJumpClip), nullptr, true, QM_Core::Mask::Null, false, 0.2f, 0.1f,
                         1, {}, {}, false);
    if (auto* tweens = world().module<eng::Tweens>()) {
        eng::Transform& body = boss->transform();
        // One leap of 7 m along the boss's facing, 1.5 m high, lasting half the clip: a 2 s clip
        // gives a 1 s leap.
        tweens
            ->Jump(body, body.position() + body.forward() * kLeapDistance, kLeapHeight, 1, PortalJumpClip.length() / 2)
            .SetEase(eng::Ease::InOutSine);
    }
    spawnCoroutine_ = {};
}

// The shot lasts cameraOrbitDuration plus the hold, 4.3 s by default, and the boss arrives after
// 1.5 s. The boss must be there before the shot ends: the target is handed over once, right after
// it, and an empty list then means no handover.
eng::Routine BossKillObjective::BossCinematicRoutine() {
    mainCamera_ = eng::Camera::Main(world());
    if (mainCamera_) mainCamera_->SetEnabled(false);
    eng::Object& shotObject = world().CreateObject(kCinematicCameraName);
    cinematicCamera_ = &shotObject;
    // Held as a reference and tested at each use, because the camera may be destroyed while the
    // routine is waiting.
    eng::Ref<eng::Camera> shot(&shotObject.Add<eng::Camera>());
    if (CameraPos) {
        shotObject.transform().SetPosition(CameraPos->position());
        shotObject.transform().SetRotation(CameraPos->rotation());
    }
    shot->fieldOfView = kShotStartFieldOfView;
    float elapsed = 0;
    while (elapsed < cameraOrbitDuration) {
        elapsed += world().time().deltaTime;
        // Goes from 0 to 1 over the shot. With a 4 s duration, 2 s in gives 0.5 and a field of
        // view of 50 - 10 * 0.5 = 45 degrees.
        const float zoom = cameraOrbitDuration > 0 ? std::min(1.0f, elapsed / cameraOrbitDuration) : 1;
        if (shot) shot->fieldOfView = kShotStartFieldOfView - kShotZoom * zoom;
        co_await eng::NextFrame();
    }
    // With a duration of zero the loop never runs, and this alone brings the view to its final 40
    // degrees.
    if (shot) shot->fieldOfView = kShotStartFieldOfView - kShotZoom;
    co_await eng::Seconds(kShotHold);
    RestoreAfterShot();
    EnemyNPC* first = spawnedEnemies_.empty() ? nullptr : spawnedEnemies_.front().Get();
    auto* bossFighter = first ? first->Get<QM_CombatCore::FighterCore>() : nullptr;
    eng::Object* hero = Hero();
    auto* heroFighter = hero ? hero->Get<QM_CombatCore::FighterCore>() : nullptr;
    if (heroFighter && bossFighter) {
        auto& targets = bossFighter->TargetsInRange;
        // The boss may have noticed the hero by itself already; the check keeps him from being
        // listed twice.
        if (std::none_of(targets.begin(), targets.end(), [heroFighter](auto& t) { return t.Get() == heroFighter; }))
            targets.emplace_back(heroFighter);
    }
    // An empty handle tells ResetObjectives that no shot is left to undo.
    cinematicCoroutine_ = {};
}

// Called at the shot's end and by a reset in the middle of it. Each reference is cleared once
// used, so a later call does not touch the same camera or hero again.
void BossKillObjective::RestoreAfterShot() {
    if (mainCamera_) mainCamera_->SetEnabled(true);
    mainCamera_.Reset();
    if (cinematicCamera_) world().Destroy(*cinematicCamera_);
    cinematicCamera_.Reset();
    if (PortalParticle) PortalParticle->Stop();
    HeroControls(true);
    // A hero seated in a vehicle was inactive before the shot, and stays so.
    if (eng::Object* hero = hiddenHero_.Get()) hero->SetActive(heroWasActive_);
    hiddenHero_.Reset();
}

// The event reports enemies from all over the city, so the dead one is looked up by pointer among
// those spawned here. With a single boss, its removal empties the list and the step completes.
void BossKillObjective::HandleEnemyKilled(EnemyNPC* enemy) {
    auto it = std::find_if(spawnedEnemies_.begin(), spawnedEnemies_.end(),
                           [enemy](const eng::Ref<EnemyNPC>& e) { return e.Raw() == enemy; });
    if (!enemy || it == spawnedEnemies_.end()) return;
    ++killCount_;
    spawnedEnemies_.erase(it);
    // The leap may still be running; stopped here, it no longer moves the body.
    if (auto* tweens = world().module<eng::Tweens>()) tweens->KillAll(enemy->transform());
    // The body stays for 6 s, so its position can still be read for the sound below.
    world().Destroy(enemy->object(), kBodyRemoveDelay);
    PlayFlat(BossKilledSound, enemy->transform().position());
    if (!spawnedEnemies_.empty()) return;
    EnemyNPC::OnEnemyKilled.Remove(this, &BossKillObjective::HandleEnemyKilled);
    CompleteObjective();
}

void BossKillObjective::ResetObjectives() {
    EnemyNPC::OnEnemyKilled.Remove(this, &BossKillObjective::HandleEnemyKilled);
    // Read before the routines are stopped, because stopping them clears the handle tested here.
    // The hidden hero and the shot's camera are tested too, so either one left over is enough to
    // restore.
    const bool inShot = bool(cinematicCoroutine_) || bool(cinematicCamera_) || bool(hiddenHero_);
    StopAllCoroutinesClean();
    // Stopped mid-entrance, the shot would leave the camera off, the hero and his controls hidden and its camera
    // behind.
    if (inShot) RestoreAfterShot();
    CleanupEnemies();
    killCount_ = 0;
    SetIsCompleted(false);
}

void BossKillObjective::StopAllCoroutinesClean() {
    if (spawnCoroutine_) StopRoutine(spawnCoroutine_);
    if (cinematicCoroutine_) StopRoutine(cinematicCoroutine_);
    spawnCoroutine_ = {};
    cinematicCoroutine_ = {};
}

// Unlike a killed boss, these go at once with no delay. References whose enemy is already gone are
// skipped, and tweens are ended before the transform they move is destroyed.
void BossKillObjective::CleanupEnemies() {
    auto* tweens = world().module<eng::Tweens>();
    for (auto& enemy : spawnedEnemies_) {
        if (!enemy) continue;
        if (tweens) tweens->KillAll(enemy->transform());
        world().Destroy(enemy->object());
    }
    spawnedEnemies_.clear();
}

}  // namespace OpenWorldZorv
