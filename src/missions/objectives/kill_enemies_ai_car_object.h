#pragma once
// Destroy the enemy cars: the step spawns its cars at their points and ends when every one of them is destroyed.
// Only the cars this step spawned count.

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "missions/objectives/mission_objective.h"

namespace eng {
class Transform;
}

namespace OpenWorldZorv {

class EnemyAICar;

struct EnemyAiCarData {
    std::string Prefab;  ///< A template carrying an EnemyAICar.
    eng::Ref<eng::Transform> SpawnPoint;

    void Describe(eng::Fields& f);
};

class KillEnemiesAiCarObject final : public MissionObjective {
public:
    std::vector<EnemyAiCarData> enemiesCarData;
    /// The cars this step spawned; an entry stays after its car is gone, so the length is the number to destroy.
    std::vector<eng::Ref<EnemyAICar>> CarsToDestory;
    int destroyCount = 0;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void InitializeObjective() override {}
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void OnCarDestory(EnemyAICar* car);
};

}  // namespace OpenWorldZorv
