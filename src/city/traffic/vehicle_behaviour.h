#pragma once
// One way a traffic car can behave: stop at a light, follow the car ahead, slow in a bend. Every car owns one of
// each; the active ones each return a driving request on every update of their car, and the requests are merged.

#include <memory>
#include <string>
#include <vector>

#include "city/traffic/behaviour_result.h"
#include "city/traffic/movement_info.h"

namespace Trov::TrafficSystem {

class VehicleComponent;
namespace Internal {
class AllVehiclesData;
class TrafficWaypointsData;
}  // namespace Internal

/// A parameter handed to a behaviour when it is started.
using BehaviourParameter = int;

class VehicleBehaviour {
public:
    explicit VehicleBehaviour(std::string name) : Name(std::move(name)) {}
    virtual ~VehicleBehaviour() = default;

    bool _debugBehaviours = false;
    const std::string Name;

    virtual void OnDestroy() = 0;
    virtual BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                                    eng::Vec3 stopPosition, int currentGear) = 0;
    virtual void Initialize(int vehicleIndex, VehicleComponent* vehicleComponent,
                            Internal::TrafficWaypointsData* trafficWaypointsData,
                            Internal::AllVehiclesData* allVehiclesData);
    virtual void SetParams(const std::vector<BehaviourParameter>& parameters) { (void)parameters; }
    virtual void OnBecomeActive();
    virtual void OnBecameInactive();

    /// Starts it when inactive: active, braking latch cleared, `OnBecomeActive`, the started event.
    void Start();
    /// When active: inactive, `OnBecameInactive`, the stopped event.
    void Stop();
    bool IsActive() const { return _behaviourIsActive; }

protected:
    /// The request most behaviours make: drive on at `currentSpeed`, be at `futureSpeed` by `point`; braking starts
    /// when the asked brake reaches `threshold` and follows it until it falls below 0.1.
    BehaviourResult PerformForwardMovement(float currentSpeed, float futureSpeed, eng::Vec3 point, float brake,
                                           float threshold, float distanceToStop);

    bool _behaviourIsActive = false;
    bool _startBraking = false;
    VehicleComponent* _vehicleComponent = nullptr;
    Internal::TrafficWaypointsData* TrafficWaypointsData = nullptr;
    Internal::AllVehiclesData* AllVehiclesData = nullptr;
    int VehicleIndex = -1;
};

/// The behaviours every car gets, in merge order.
class IBehaviourList {
public:
    virtual ~IBehaviourList() = default;
    virtual std::vector<std::unique_ptr<VehicleBehaviour>> GetBehaviours() = 0;
};

/// What starts and stops the behaviours on traffic events.
class IBehaviourImplementation {
public:
    virtual ~IBehaviourImplementation() = default;
};

}  // namespace Trov::TrafficSystem
