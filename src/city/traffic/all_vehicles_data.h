#pragma once
// The traffic's table of cars, by index: each car's component, its path and obstacle, its behaviours, the state of
// its drive, and whether the system has let it go (a car the hero drives).

#include <memory>
#include <vector>

#include "city/traffic/behaviour_manager.h"
#include "city/traffic/behaviour_result.h"
#include "city/traffic/movement_info.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
class Random;
}  // namespace eng

namespace Trov::TrafficSystem {
class BlinkersController;
class VehicleComponent;
}  // namespace Trov::TrafficSystem

namespace Trov::TrafficSystem::Internal {

/// What the drive of one car keeps between steps, and what it tells the behaviours.
struct VehicleDriveState {
    bool inTraffic = false;  ///< Shown and driven by the system.
    float speed = 0;         ///< m/s along the heading; negative in reverse.
    float steer = 0;         ///< -1..1 of full lock.
    float offset = 0;        ///< The lateral offset the car drives at now, easing toward its path's.
    int gear = 1;
    float requiredBrake = 0;  ///< 1: braking at full strength from now just stops it in time.
    bool stopTargetReached = false;
    eng::Vec3 stopPosition = TrafficSystemConstants::DEFAULT_POSITION;
    BehaviourResult request;
    float standingTime = 0;  ///< s the car has stood still.
};

class AllVehiclesData {
public:
    int Add(VehicleComponent& vehicle, std::unique_ptr<MovementInfo> movement,
            std::unique_ptr<BehaviourManager> behaviours, std::unique_ptr<BlinkersController> blinkers);
    ~AllVehiclesData();

    int count() const { return int(_vehicles.size()); }
    bool IsValid(int index) const { return index >= 0 && index < count(); }
    /// The car at that index; nullptr for a bad index or a destroyed car.
    VehicleComponent* Vehicle(int index) const;
    MovementInfo& Movement(int index) { return *_movement[size_t(index)]; }
    BehaviourManager& Behaviours(int index) { return *_behaviours[size_t(index)]; }
    BlinkersController& Blinkers(int index) { return *_blinkers[size_t(index)]; }
    VehicleDriveState& Drive(int index) { return _drive[size_t(index)]; }
    const VehicleDriveState& Drive(int index) const { return _drive[size_t(index)]; }
    /// Linear search from index 0 over the cars' objects; -1 when none is on it.
    int GetVehicleIndex(const eng::Object* vehicle) const;

    std::vector<bool> excludedVehicles;
    float deltaTime = 0;  ///< s of the update in progress.
    eng::Random* random = nullptr;

private:
    std::vector<eng::Ref<VehicleComponent>> _vehicles;
    std::vector<std::unique_ptr<MovementInfo>> _movement;
    std::vector<std::unique_ptr<BehaviourManager>> _behaviours;
    std::vector<std::unique_ptr<BlinkersController>> _blinkers;
    std::vector<VehicleDriveState> _drive;
};

}  // namespace Trov::TrafficSystem::Internal
