#pragma once
// A bomb somewhere in the city, to be found and defused before the mission's time runs out: the bomb stands at
// a trigger, and while the hero is there the defusal desk offers its defuse button.

#include <string>

#include "engine/scene/ref.h"
#include "missions/objectives/mission_objective.h"

namespace OpenWorldZorv {

class GameMissionBomb;
class PlayerTrigger;

class BombDiffuseObjective final : public MissionObjective {
public:
    eng::Ref<PlayerTrigger> bombTrigger;  ///< The bomb's place.
    std::string bombVisualPrefab;         ///< A template with a GameMissionBomb.
    eng::Ref<GameMissionBomb> spawnedBomb;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void InitializeObjective() override;
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void OnPlayerEnter(eng::Object* player);
    void OnPlayerExit(eng::Object* player);
    /// A defusal game was won at this bomb.
    void OnBombDiffuse();

private:
    void RemoveTriggerHandlers();
    void DestroyBomb();
    static bool IsDead(eng::Object* player);
};

}  // namespace OpenWorldZorv
