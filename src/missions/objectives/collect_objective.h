#pragma once
// Ring checkpoints laid out one at a time at a list of triggers; the player runs through each in turn.

#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "missions/objectives/mission_objective.h"

namespace OpenWorldZorv {

class CheckPointEffect;
class PlayerTrigger;
class Sound;

class CollectObjective final : public MissionObjective {
public:
    std::vector<eng::Ref<PlayerTrigger>> collectTriggers;  ///< In the order they must be collected.
    std::string ringPrefab;                                ///< A template with a CheckPointEffect.
    float collectParticleDuration = 1.5f;                  ///< s a collected ring stays.
    eng::Event<> OnPointCollected;
    eng::Event<> OnAllCollected;
    Sound* CollectSound = nullptr;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void StartObjective() override;
    void UpdateObjective() override {}
    void InitializeObjective() override;
    void ResetObjectives() override;

    int currentIndex() const { return currentIndex_; }
    CheckPointEffect* activeRing() const { return activeRing_.Get(); }

private:
    void SpawnRingAt(int index);
    void HandleCollect(eng::Object* player);
    void RemoveCurrentHandler();

    eng::Ref<CheckPointEffect> activeRing_;
    int currentIndex_ = 0;
    eng::Ref<PlayerTrigger> currentTrigger_;  ///< The one trigger armed now.
};

}  // namespace OpenWorldZorv
