#pragma once
// The lost cat's errand: a word with its owner, the cat found at one trigger and carried on the hero's hip back
// to another, and a closing word.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "missions/dialogue/dialogue_objective.h"
#include "missions/objectives/mission_objective.h"

namespace OpenWorldZorv {

class FindCatMissionPoint;
class PlayerPickedCat;
class PlayerTrigger;

class FetchObjective final : public MissionObjective {
public:
    eng::Ref<FindCatMissionPoint> missionPoint;  ///< Its customer speaks the owner's lines.
    std::vector<DialougeLine> startLines;
    eng::Ref<PlayerTrigger> pickupTrigger;
    std::string fetchObjectPrefab;  ///< The cat waiting at the pickup.
    eng::Vec3 spawnOffset{0};       ///< m from the pickup trigger.
    eng::Event<> OnObjectPicked;
    eng::Ref<PlayerTrigger> returnTrigger;
    eng::Event<> OnObjectDelivered;
    std::vector<DialougeLine> endLines;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void StartObjective() override;
    void UpdateObjective() override {}
    void InitializeObjective() override;
    void ResetObjectives() override;

    bool hasPickedUp() const { return hasPickedUp_; }
    eng::Object* spawnedFetchObject() const { return spawnedFetchObject_.Get(); }

private:
    void PlayDialogue(const std::vector<DialougeLine>& lines, void (FetchObjective::*completion)());
    void OnStartDialogueFinished();
    void HandlePickup(eng::Object* player);
    void HandleReturn(eng::Object* player);
    void OnEndDialogueFinished();
    void RemoveHandlers();
    void ShowText(const std::string& text);

    eng::Ref<eng::Object> spawnedFetchObject_;
    eng::Ref<PlayerPickedCat> pickedCat_;
    bool hasPickedUp_ = false;
    bool pickupArmed_ = false;
    bool returnArmed_ = false;
    uint64_t shownSerial_ = 0;  ///< The dialogue panel's showing of this errand's lines; 0 for none.
};

}  // namespace OpenWorldZorv
