#pragma once
// Clear the area: enemies come in waves at authored spawn points, each wave 1 s after the last one fell, and the
// step ends when the last enemy of the last wave has died. Only the enemies this step spawned count.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "missions/objectives/level_enemy_data.h"
#include "missions/objectives/mission_objective.h"

namespace eng {
class Transform;
}

namespace OpenWorldZorv {

class EnemyNPC;

class KillEnemiesObjective final : public MissionObjective {
public:
    static constexpr float kNextWaveDelay = 1;     ///< s of game time after a wave falls.
    static constexpr float kDeadCleanupDelay = 2;  ///< s before the fallen are removed at the end.

    std::vector<LevelEnemyData> enemiesData;
    std::vector<eng::Ref<EnemyNPC>> spawnedEnemies;
    std::vector<eng::Ref<EnemyNPC>> deadEnemies;
    int killCount = 0;
    int currentWave = 0;
    std::vector<std::string> objectivesText{"Eliminate all enemies around you",
                                            "Enemies Incoming! Defeat them all",
                                            "Hostiles Nearby \u2013 Take Them Down",
                                            "Clear the Area",
                                            "Enemies Surrounding You \u2013 Fight Back!",
                                            "Eliminate the Enemy Squad",
                                            "Defeat All Enemies",
                                            "Clear the Area \u2013 Defeat All Enemies"};
    std::vector<eng::Ref<eng::Transform>> availableSpawnPoints;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void InitializeObjective() override;
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void HandleEnemyKilled(EnemyNPC* enemy);

private:
    void SpawnWave(int index);
    void SpawnEnemy(const LevelEnemyData& wave);
    eng::Routine NextWave();
    void CleanUpEnemies();
};

}  // namespace OpenWorldZorv
