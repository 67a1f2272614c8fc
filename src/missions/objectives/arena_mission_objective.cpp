/*
 * Drives an arena fight in waves, from the player's arrival to the status panel. StartObjective
 * readies the arena, subscribes to enemy deaths and starts a wave; SpawnWave launches a
 * SpawnEnemyFromPortal routine per enemy, which goes on to RegisterPlayerTarget. Deaths come back
 * through HandleEnemyKilled, which advances currentWave once spawnedEnemies is empty, while the
 * player's death and the wave timer both end in OnPlayerDied. Either way a panel offers to
 * continue, restart or leave. Callbacks handed to other systems hold a Ref to the objective and
 * test it before use.
 */
#include "missions/objectives/arena_mission_objective.h"

#include <algorithm>

#include "city/npcs/enemy_npc.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "core/animation/anim_graph.h"
#include "core/camera/camera_controller.h"
#include "core/damage/damagable.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "core/ui/hp_bar.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/loading_screen.h"
#include "melee/combat_core/fighter_core.h"
#include "missions/objectives/mission_timer_manager_zorv.h"
#include "missions/points/mission_data.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/arena_mission_ui_manager.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/ads/ads_manager.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<ArenaMissionObjective> registration("ArenaMissionObjective");

eng::Object* CurrentPlayer() {
    auto* players = Port<ICurrentPlayer>::Get();
    return players ? players->CurrentPlayer() : nullptr;
}

bool Contains(const std::vector<eng::Ref<EnemyNPC>>& list, const EnemyNPC* enemy) {
    return std::any_of(list.begin(), list.end(), [enemy](const eng::Ref<EnemyNPC>& e) { return e.Raw() == enemy; });
}

// TargetsInRange may already hold the target, so it is added just when missing.
void AddTarget(QM_CombatCore::FighterCore& fighter, QM_CombatCore::FighterCore* target) {
    auto& targets = fighter.TargetsInRange;
    if (std::none_of(targets.begin(), targets.end(), [target](const auto& t) { return t.Get() == target; }))
        targets.emplace_back(target);
}
}  // namespace

void ArenaMissionObjective::Describe(eng::Fields& f) {
    f("isRandomArena", isRandomArena);
    f("ArenaNo", ArenaNo, {.min = 0});
    f("PortalJumpClip", PortalJumpClip);
    f("waves", waves);
    f("portalToSpawnDelay", portalToSpawnDelay, {.unit = "s", .min = 0});
    f("WaveCompleteSound", WaveCompleteSound);
    f("startTexts", startTexts);
    f("waveTexts", waveTexts);
    f("spawnedEnemies", spawnedEnemies);
    f("allSpawnedEnemies", allSpawnedEnemies);
    f("currentWave", currentWave);
    f("currentKilled", currentKilled);
    f("waitingForPlayer", waitingForPlayer);
    f("EnemySpawnPos", EnemySpawnPos);
    f("PlayerPos", PlayerPos);
}

// OnEnemyKilled is static and outlives this objective, so the handler has to be taken off here.
void ArenaMissionObjective::OnDestroy() {
    EnemyNPC::OnEnemyKilled.Remove(this, &ArenaMissionObjective::HandleEnemyKilled);
    MissionTimerManagerZorv::StopTimer();
}

void ArenaMissionObjective::InitializeObjective() {
    SetIsCompleted(false);
    currentWave = 0;
    currentKilled = 0;
    waitingForPlayer = false;
    spawnedEnemies.clear();
    allSpawnedEnemies.clear();
}

// Without ArenaHolders in the scene it gives up before changing anything. The arena is made ready
// before its spawn points and player position are copied, and arenaUiManager and cachedPlayerFC
// are filled before StartWave, whose routines use them.
void ArenaMissionObjective::StartObjective() {
    ArenaHolders* holders = ArenaHolders::instance();
    if (!holders) {
        GameDebugZorv::LogError("Arena Holders not in the scene");
        return;
    }
    if (isRandomArena)
        holders->MakeArenaReady();
    else
        holders->MakeArenaReady(ArenaNo);
    EnemySpawnPos = holders->EnemiesSpawnPos;
    PlayerPos = holders->PlayerPos;
    RepositionPlayer();
    eng::Object* player = CurrentPlayer();
    if (auto* controller = player ? player->Get<QM_Core::PlayerController>() : nullptr) controller->ResetAllStates();
    arenaUiManager = ArenaMissionUiManager::instance();
    cachedPlayerFC = player ? player->Get<QM_CombatCore::FighterCore>() : nullptr;
    EnemyNPC::OnEnemyKilled.Remove(this, &ArenaMissionObjective::HandleEnemyKilled);
    EnemyNPC::OnEnemyKilled.Add(this, &ArenaMissionObjective::HandleEnemyKilled);
    ShowObjectiveLine(startTexts);
    EnterArenaDeathHandling();
    if (arenaUiManager) arenaUiManager->ArenaStart();
    StartWave();
}

void ArenaMissionObjective::StartWave() {
    // A wave cleared early may still be opening portals; what it still sends joins this wave.
    spawnWaveCoroutine = StartRoutine(SpawnWave(currentWave));
}

// Does nothing without a PlayerPos or a current player. The camera is snapped after the move, so
// that it takes up the new position.
void ArenaMissionObjective::RepositionPlayer() {
    eng::Object* player = CurrentPlayer();
    if (!PlayerPos || !player) return;
    if (!player->activeInHierarchy()) player->SetActive(true);
    if (auto* mover = player->Get<QM_ThirdPerson::LocomotionController>())
        mover->SetPosition(PlayerPos->position(), PlayerPos->rotation());
    else
        player->transform().SetPose(PlayerPos->position(), PlayerPos->rotation());
    auto* cameras = Port<IPlayerCameras>::Get();
    eng::Object* heroCamera = cameras ? cameras->SuperHeroCamera() : nullptr;
    if (auto* camera = heroCamera ? heroCamera->GetInChildren<QM_ThirdPerson::CameraController>(true) : nullptr)
        camera->SnapCameraToPlayer();
}

void ArenaMissionObjective::ShowObjectiveLine(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    const std::string& line = lines[size_t(world().random().Range(0, int(lines.size())))];
    if (auto* hud = GameUiManagerZorv::instance()) hud->ShowObjectiveText(line);
}

void ArenaMissionObjective::EnterArenaDeathHandling() {
    if (auto* hud = GameUiManagerZorv::instance())
        hud->EnterInArena([self = eng::Ref<ArenaMissionObjective>(this)] {
            if (self) self->OnPlayerDied();
        });
}

void ArenaMissionObjective::ExitArenaDeathHandling() {
    if (auto* hud = GameUiManagerZorv::instance()) hud->ExitFromArena(nullptr);
}

// Sends EnemyCount enemies, one every DelayBetweenSpawns seconds, without waiting for earlier ones
// to come out or die. An index outside waves ends it silently; a wave without enemy types or spawn
// points just logs, and as the timer starts after these checks, no countdown begins for it.
eng::Routine ArenaMissionObjective::SpawnWave(int waveIndex) {
    if (waveIndex < 0 || waveIndex >= int(waves.size())) co_return;
    const int total = int(waves.size());
    if (waves[size_t(waveIndex)].EnemiesType.empty()) {
        GameDebugZorv::LogWarning("[Arena] Wave {}: No enemy types assigned.", waveIndex + 1);
        co_return;
    }
    if (EnemySpawnPos.empty()) {
        GameDebugZorv::LogWarning("[Arena] Wave {}: No portal spawn points assigned.", waveIndex + 1);
        co_return;
    }
    if (arenaUiManager) arenaUiManager->ShowWaveNo(waveIndex, total);
    // Running out of time is handled as the player's death.
    MissionTimerManagerZorv::StartTimer(waves[size_t(waveIndex)].WaveTime,
                                        [self = eng::Ref<ArenaMissionObjective>(this)] {
                                            if (self) self->OnPlayerDied();
                                        });
    const int count = waves[size_t(waveIndex)].EnemyCount;
    for (int i = 0; i < count; ++i) {
        // Points are reused in turn: with 3 points, enemies 0 to 6 take points 0, 1, 2, 0, 1, 2,
        // 0.
        eng::Ref<eng::Transform> point = EnemySpawnPos[size_t(i) % EnemySpawnPos.size()];
        spawnEnemyCoroutines.push_back(StartRoutine(SpawnEnemyFromPortal(point, waveIndex)));
        co_await eng::Seconds(waves[size_t(waveIndex)].DelayBetweenSpawns);
    }
    // The handle is the next wave's once the player has gone on.
    if (waveIndex == currentWave) spawnWaveCoroutine = {};
}

// Opens the portal, waits portalToSpawnDelay, then creates a random enemy of the wave at that
// point. The wave index is passed in rather than read from currentWave, which can move on during
// the wait.
eng::Routine ArenaMissionObjective::SpawnEnemyFromPortal(eng::Ref<eng::Transform> point, int waveIndex) {
    if (point) point->object().SetActive(true);
    co_await eng::Seconds(portalToSpawnDelay);
    if (waveIndex < 0 || waveIndex >= int(waves.size())) co_return;
    const ArenaWaveData& wave = waves[size_t(waveIndex)];
    if (wave.EnemiesType.empty()) co_return;
    eng::Random& random = world().random();
    GameEnemiesType* kind = wave.EnemiesType[size_t(random.Range(0, int(wave.EnemiesType.size())))];
    const std::string enemyTemplate = kind ? kind->GetRandomEnemy(random) : std::string();
    auto* content = eng::ContentLibrary::Of(world());
    if (enemyTemplate.empty() || !point || !content) co_return;
    eng::Object* copy = content->Instantiate(enemyTemplate, point->position(), point->rotation());
    if (!copy) co_return;
    copy->SetActive(true);
    EnemyNPC* enemy = copy->Get<EnemyNPC>();
    // Without an EnemyNPC the copy could never be matched in HandleEnemyKilled, so it is removed
    // and not listed.
    if (!enemy) {
        GameDebugZorv::LogWarning("{} has no EnemyNPC; its death will not count", enemyTemplate);
        world().Destroy(*copy);
        co_return;
    }
    // The first list loses each enemy as it dies and tells when the wave is clear; the second
    // keeps the dead too, so CleanupEnemies can destroy what is left of them.
    spawnedEnemies.emplace_back(enemy);
    allSpawnedEnemies.emplace_back(enemy);
    if (auto* graph = copy->Get<QM_Core::AnimGraph>(); graph && PortalJumpClip.clip)
        graph->Crossfade(static_cast<eng::Clip*>(PortalJumpClip), nullptr, true, QM_Core::Mask::Null, false, 0.2f, 0.1f,
                         1, {}, {}, false);
    // The leap carries the body kLeapDistance along its facing and lasts half the clip: 0.6 s for
    // a clip of 1.2 s.
    if (auto* tweens = world().module<eng::Tweens>()) {
        eng::Transform& body = copy->transform();
        tweens
            ->Jump(body, body.position() + body.forward() * kLeapDistance, kLeapHeight, 1, PortalJumpClip.length() / 2)
            .SetEase(eng::Ease::InOutSine);
    }
    registerTargetCoroutines.push_back(StartRoutine(RegisterPlayerTarget(enemy, point)));
}

// Leaves the portal open for kPortalOpenTime after the enemy appears, then hides it and makes the
// player a target. The enemy may be gone by then, so its Ref is tested; the portal is closed
// either way.
eng::Routine ArenaMissionObjective::RegisterPlayerTarget(eng::Ref<EnemyNPC> enemy, eng::Ref<eng::Transform> point) {
    co_await eng::Seconds(kPortalOpenTime);
    if (point) point->object().SetActive(false);
    auto* fighter = enemy ? enemy->Get<QM_CombatCore::FighterCore>() : nullptr;
    if (fighter && cachedPlayerFC) AddTarget(*fighter, cachedPlayerFC.Get());
}

// Ignores enemies this objective didn't spawn and a second report of the same one, since the entry
// is erased at once. An empty list means that no enemy spawned so far is alive, even if SpawnWave
// has more to send.
void ArenaMissionObjective::HandleEnemyKilled(EnemyNPC* enemy) {
    if (!Contains(spawnedEnemies, enemy)) return;
    std::erase_if(spawnedEnemies, [enemy](const eng::Ref<EnemyNPC>& e) { return e.Raw() == enemy; });
    ++currentKilled;
    // While the panel waits for the player, enemies that came late still count as kills but can't
    // clear a second wave.
    if (!spawnedEnemies.empty() || waitingForPlayer) return;
    // With 3 waves, clearing the first gives cleared 0 and currentWave 1: the reward comes from
    // waves[0] and the panel gets 1 of 3. Clearing the last makes currentWave 3, which isn't below
    // total, so the final panel follows.
    const int cleared = currentWave;
    ++currentWave;
    MissionTimerManagerZorv::StopTimer();
    if (auto* sounds = SoundManagerZorv::Instance(); sounds && WaveCompleteSound)
        sounds->PlaySound(WaveCompleteSound, transform().position(), false);
    const int total = int(waves.size());
    const int reward = cleared < total ? waves[size_t(cleared)].RewardAmount : 0;
    auto self = eng::Ref<ArenaMissionObjective>(this);
    auto next = [self] {
        if (self) self->OnPlayerPressedNext();
    };
    auto home = [self] {
        if (self) self->OnPlayerPressedHome();
    };
    auto restart = [self] {
        if (self) self->OnPlayerPressRestart();
    };
    if (currentWave < total) {
        waitingForPlayer = true;
        if (arenaUiManager)
            arenaUiManager->ShowArenaWaveStatusPanel(true, currentWave, total, currentKilled, next, home, restart,
                                                     reward);
        return;
    }
    // After the last wave no more kills are counted, and the panel's next button also leads home.
    EnemyNPC::OnEnemyKilled.Remove(this, &ArenaMissionObjective::HandleEnemyKilled);
    ExitArenaDeathHandling();
    if (arenaUiManager)
        arenaUiManager->ShowArenaWaveStatusPanel(true, total, total, currentKilled, home, home, restart, reward);
}

// currentWave is left as it is, so a restart picks up the wave that was lost, and the reward
// passed to the panel is 0.
void ArenaMissionObjective::OnPlayerDied() {
    MissionTimerManagerZorv::StopTimer();
    EnemyNPC::OnEnemyKilled.Remove(this, &ArenaMissionObjective::HandleEnemyKilled);
    if (!arenaUiManager) return;
    auto self = eng::Ref<ArenaMissionObjective>(this);
    arenaUiManager->ShowArenaWaveStatusPanel(
        false, currentWave, int(waves.size()), currentKilled,
        [self] {
            if (self) self->OnPlayerPressedNext();
        },
        [self] {
            if (self) self->OnPlayerPressedHome();
        },
        [self] {
            if (self) self->OnPlayerPressRestart();
        },
        0);
}

void ArenaMissionObjective::OnPlayerPressedNext() {
    world().time().timeScale = 1;
    waitingForPlayer = false;
    if (arenaUiManager) arenaUiManager->Hide();
    ShowObjectiveLine(waveTexts);
    StartWave();
    PlayClick();
    // Clears what the previous wave left. The wave just started has created no enemies yet as long
    // as portalToSpawnDelay is above 0, so its own aren't swept away too.
    CleanupEnemies();
    RepositionPlayer();
}

void ArenaMissionObjective::OnPlayerPressedHome() {
    world().time().timeScale = 1;
    // Reset comes before the load, so that the kill handler, the timer and the spawn routines are
    // stopped while the scene is still there.
    ResetObjectives();
    eng::LoadingScreen::LoadScene(world(), "GamePlayZorv", kLoadingSeconds);
    PlayClick();
}

void ArenaMissionObjective::OnPlayerPressRestart() {
    world().time().timeScale = 1;
    PlayClick();
    if (!Ads_Manager::instance) {
        StartRoutine(RestartCurrentWave());
        return;
    }
    Ads_Manager::instance->ShowInterstitialAd([self = eng::Ref<ArenaMissionObjective>(this)] {
        if (self) self->OnResetVideoWatched();
    });
}

void ArenaMissionObjective::OnResetVideoWatched() {
    StartRoutine(RestartCurrentWave());
}

// Spawn routines must be stopped before the enemies are destroyed, or a portal still counting down
// would put a new one into the emptied arena. The player is revived and moved back after
// kRestartDelay, and only then does the wave start.
eng::Routine ArenaMissionObjective::RestartCurrentWave() {
    waitingForPlayer = false;
    if (arenaUiManager) arenaUiManager->Hide();
    StopSpawnCoroutines();
    CleanupEnemies();
    eng::Object* player = CurrentPlayer();
    if (auto* graph = player ? player->Get<QM_Core::AnimGraph>() : nullptr) graph->StopAllRoutines();
    co_await eng::Seconds(kRestartDelay);
    // Fetched again because the current player may have changed during the wait, and the fighter
    // cached earlier would then be the wrong one.
    player = CurrentPlayer();
    cachedPlayerFC = player ? player->Get<QM_CombatCore::FighterCore>() : nullptr;
    if (auto* health = player ? player->Get<QM_Core::Damagable>() : nullptr) health->UpdateHealth(kRestartHealth);
    if (cachedPlayerFC) cachedPlayerFC->Respawn();
    RepositionPlayer();
    if (auto* hud = GameUiManagerZorv::instance(); hud && hud->HealthBar) hud->HealthBar->object().SetActive(true);
    EnterArenaDeathHandling();
    // OnPlayerDied took this handler off; unless it is added back, kills in the new try don't
    // count.
    EnemyNPC::OnEnemyKilled.Remove(this, &ArenaMissionObjective::HandleEnemyKilled);
    EnemyNPC::OnEnemyKilled.Add(this, &ArenaMissionObjective::HandleEnemyKilled);
    StartWave();
}

void ArenaMissionObjective::StopSpawnCoroutines() {
    if (spawnWaveCoroutine) StopRoutine(spawnWaveCoroutine);
    spawnWaveCoroutine = {};
    for (auto& handle : spawnEnemyCoroutines)
        if (handle) StopRoutine(handle);
    for (auto& handle : registerTargetCoroutines)
        if (handle) StopRoutine(handle);
    spawnEnemyCoroutines.clear();
    registerTargetCoroutines.clear();
}

void ArenaMissionObjective::CleanupEnemies() {
    auto* tweens = world().module<eng::Tweens>();
    for (auto& enemy : allSpawnedEnemies) {
        if (!enemy) continue;
        // The leap tween moves this transform, so it has to end before the object that owns the
        // transform is destroyed.
        if (tweens) tweens->KillAll(enemy->transform());
        world().Destroy(enemy->object());
    }
    allSpawnedEnemies.clear();
    spawnedEnemies.clear();
}

// The order matters: the kill handler goes first, so that clean-up can't be counted as kills, and
// the spawn routines stop before the enemies are destroyed, so that none appear afterwards.
void ArenaMissionObjective::ResetObjectives() {
    EnemyNPC::OnEnemyKilled.Remove(this, &ArenaMissionObjective::HandleEnemyKilled);
    MissionTimerManagerZorv::StopTimer();
    StopSpawnCoroutines();
    CleanupEnemies();
    if (arenaUiManager) arenaUiManager->Hide();
    ExitArenaDeathHandling();
    cachedPlayerFC = {};
    SetIsCompleted(false);
    currentWave = 0;
    currentKilled = 0;
    waitingForPlayer = false;
}

void ArenaMissionObjective::PlayClick() {
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlayClickSound();
}

}  // namespace OpenWorldZorv
