#pragma once
// A round of deliveries from the food cart: a customer waits at every drop-off from the mission's start, each
// arrival at one hands the food over, the customer eats, and the step completes after the last delivery.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "missions/objectives/mission_objective.h"

namespace OpenWorldZorv {

class DeliveryMission_Customer;
class DeliveryMissionsDataConfig;
class MissionControllerZorv;
class PlayerTrigger;

/// One drop-off: where the customer stands, where the checkpoint glows, and what is left of it.
struct DeliveryPoint {
    eng::Ref<PlayerTrigger> trigger;
    eng::Vec3 particleOffset{0};  ///< m from the spawn point to the checkpoint effect.
    eng::Ref<eng::Transform> spawnPoint;
    eng::Ref<eng::Object> spawnedParticle;
    eng::Ref<DeliveryMission_Customer> customer;
    bool isCompleted = false;
    uint64_t cachedCallback = 0;  ///< The handler on the trigger now; 0 for none.

    void Describe(eng::Fields& f);
};

class PizzaDeliveryObjective final : public MissionObjective {
public:
    static constexpr float kEatSeconds = 0.2f;        ///< s from an arrival to the count.
    static constexpr float kCustomersLeaveAfter = 5;  ///< s after the last delivery.

    eng::Ref<MissionControllerZorv> missionController;
    std::vector<DeliveryPoint> deliveryPoints;
    DeliveryMissionsDataConfig* DeliveryMissionConfig = nullptr;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void InitializeObjective() override;
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void HandlePlayerArrived(eng::Object* player, size_t point);
    int totalDeliveries() const { return int(deliveryPoints.size()); }
    int completedCount() const { return completedCount_; }

private:
    eng::Routine PlayCustomerAnimAndComplete(size_t point);
    void ShowCount();
    void Disarm(DeliveryPoint& point);

    int completedCount_ = 0;
};

}  // namespace OpenWorldZorv
