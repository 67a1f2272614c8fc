#pragma once
// The arena: one of the prepared arenas is shown, the hero is put in it and waves of enemies leap out of portals
// at its spawn points, each wave on its own countdown. A cleared wave pays at once and opens the status panel,
// from which the player goes on; a death or a time-up opens it as a defeat, from which he may fight the wave
// again or go home. The step never completes: the arena ends by loading the city again.

#include <string>
#include <vector>

#include "core/animation/anim_graph_clip_info.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "missions/objectives/arena_wave_data.h"
#include "missions/objectives/mission_objective.h"

namespace eng {
class Transform;
}

namespace QM_CombatCore {
class FighterCore;
}

namespace OpenWorldZorv {

class ArenaMissionUiManager;
class EnemyNPC;
class Sound;

class ArenaMissionObjective final : public MissionObjective {
public:
    static constexpr float kLeapDistance = 5;     ///< m out of the portal.
    static constexpr float kLeapHeight = 1.5f;    ///< m
    static constexpr float kPortalOpenTime = 5;   ///< s from an arrival to the portal closing and the attack.
    static constexpr float kRestartDelay = 0.5f;  ///< s of game time before a restarted wave.
    static constexpr float kRestartHealth = 100;
    static constexpr float kLoadingSeconds = 5;  ///< The loading screen's least time on the way home.

    bool isRandomArena = false;
    int ArenaNo = 0;
    QM_Core::AnimGraphClipInfo PortalJumpClip;
    std::vector<ArenaWaveData> waves;
    float portalToSpawnDelay = 1.5f;  ///< s from a portal opening to its enemy's arrival.
    Sound* WaveCompleteSound = nullptr;
    std::vector<std::string> startTexts{"Eliminate all enemies around you", "Enemies Incoming! Defeat them all",
                                        "Hostiles Nearby \u2013 Take Them Down", "Clear the Area",
                                        "Enemies Surrounding You \u2013 Fight Back!"};
    std::vector<std::string> waveTexts{"Wave Incoming!", "More Enemies!", "Next Wave!", "Stay Alert!",
                                       "They Keep Coming!"};

    std::vector<eng::Ref<EnemyNPC>> spawnedEnemies;     ///< The current wave's, still alive.
    std::vector<eng::Ref<EnemyNPC>> allSpawnedEnemies;  ///< Every one since the last clean-up.
    int currentWave = 0;                                ///< After a clear, already the next wave.
    int currentKilled = 0;                              ///< Since the arena began; a restart keeps it.
    bool waitingForPlayer = false;
    std::vector<eng::Ref<eng::Transform>> EnemySpawnPos;
    eng::Ref<eng::Transform> PlayerPos;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void InitializeObjective() override;
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void HandleEnemyKilled(EnemyNPC* enemy);
    /// The hero died or the wave's time ran out.
    void OnPlayerDied();
    void OnPlayerPressedNext();
    void OnPlayerPressedHome();
    void OnPlayerPressRestart();
    void OnResetVideoWatched();

private:
    eng::Routine SpawnWave(int waveIndex);
    eng::Routine SpawnEnemyFromPortal(eng::Ref<eng::Transform> point, int waveIndex);
    eng::Routine RegisterPlayerTarget(eng::Ref<EnemyNPC> enemy, eng::Ref<eng::Transform> point);
    eng::Routine RestartCurrentWave();
    void StartWave();
    void RepositionPlayer();
    void StopSpawnCoroutines();
    void CleanupEnemies();
    void ShowObjectiveLine(const std::vector<std::string>& lines);
    void EnterArenaDeathHandling();
    void ExitArenaDeathHandling();
    void PlayClick();

    eng::Ref<ArenaMissionUiManager> arenaUiManager;
    eng::Ref<QM_CombatCore::FighterCore> cachedPlayerFC;
    eng::RoutineHandle spawnWaveCoroutine;
    std::vector<eng::RoutineHandle> spawnEnemyCoroutines;
    std::vector<eng::RoutineHandle> registerTargetCoroutines;
};

}  // namespace OpenWorldZorv
