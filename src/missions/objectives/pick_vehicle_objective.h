#pragma once
// Get into a vehicle: any vehicle, or the one placed for the mission, which then becomes the mission's picked
// vehicle. Losing that vehicle while nobody drives it fails the mission.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "missions/objectives/mission_objective.h"

class IDriveSource;

namespace OpenWorldZorv {

class MissionControllerZorv;

/// How a placed vehicle shows on the minimap.
struct VehicleIconData {
    std::string icon = "car";
    eng::Color color{1, 0.76f, 0.16f, 1};

    void Describe(eng::Fields& f);
};

/// The vehicle a mission places: which, where, and when.
struct VehicleSpawnData {
    std::string vehiclePrefab;  ///< A template of a drivable vehicle.
    eng::Ref<eng::Transform> spawnPoint;
    bool instantiateOnMissionStart = false;  ///< Placed as the mission starts, not as the step starts.
    bool isMapIcon = false;
    VehicleIconData iconData;

    void Describe(eng::Fields& f);
};

class PickVehicleObjective final : public MissionObjective {
public:
    static constexpr float kLostVehicleFailureDelay = 2;  ///< s

    bool requireSpecificVehicle = false;
    VehicleSpawnData vehicleData;
    eng::Ref<eng::Object> spawnedVehicle;
    bool vehicleEntered = false;
    bool isVehicleInstantiate = false;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void InitializeObjective() override;
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    void HandleVehicleEntered(eng::Object* vehicle);
    void SpecificVehicleDestory();

private:
    void InstantiateVehicle();
    void Subscribe();
    void StopWatchingVehicle();
    void OnMissionEnd(MissionControllerZorv* mission);
    IDriveSource* driveSource() const;

    bool hasMapIcon_ = false;
    bool watchingVehicle_ = false;
};

}  // namespace OpenWorldZorv
