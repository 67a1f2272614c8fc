#pragma once
// Bring a vehicle (any, or the mission's picked one) into a parking trigger, marked for the step; the vehicle
// stops where it is parked.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "missions/objectives/mission_objective.h"

namespace OpenWorldZorv {

class PlayerTrigger;

class CarDropObjective final : public MissionObjective {
public:
    bool isRequiredCarFromPickObjective = false;  ///< Only the mission's picked vehicle counts.
    eng::Ref<PlayerTrigger> parkingTrigger;
    std::string ParkingParticle;  ///< A template of the parking marker.
    eng::Ref<eng::Object> _parkingParticle;
    eng::Vec3 particleOffset{0};  ///< m from the trigger.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void InitializeObjective() override {}
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void HandleVehicleEntered(eng::Object* vehicle);

private:
    void Park(eng::Object* vehicle);
    void RemoveMarker();

    bool stepRunning_ = false;  ///< Arrivals count only from the step's start.
};

}  // namespace OpenWorldZorv
