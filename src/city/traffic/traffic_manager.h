#pragma once
// The traffic system's hub, on the traffic's scene object: builds the car pool and every table at initialisation;
// once a frame it runs the lights, looks ahead of each car, merges its behaviours' requests and keeps the number of
// cars round the player; once a physics step it drives the cars. It gives up a car the hero takes, and takes it
// back once the car has been put away.

#include <memory>
#include <vector>

#include "city/traffic/traffic_options.h"
#include "common/ports/vehicle_ports.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
struct Contact;
class Transform;
}  // namespace eng

namespace Trov::UrbanSystem::Internal {
class GridData;
}

namespace Trov::TrafficSystem {
class DefaultBehaviourImplementation;
class IBehaviourList;
class VehicleComponent;
class VehiclePool;
}  // namespace Trov::TrafficSystem

namespace Trov::TrafficSystem::Internal {

class AllVehiclesData;
class DisabledWaypointsManager;
class ObstacleSensor;
class PlayerWaypointsManager;
class TrafficDensity;
class TrafficIntersections;
class TrafficWaypointsData;
class VehicleDriver;
class WaypointSelector;

class TrafficManager : public eng::Component, public ITrafficVehicles {
public:
    TrafficManager();
    ~TrafficManager() override;

    /// The manager, added to the scene's traffic entry at first use; nullptr (logged) when the scene has none.
    static TrafficManager* Instance(eng::World& world);
    static TrafficManager* Existing() { return _instance.Get(); }

    /// False, logged, when a table is missing; the system then stays inert.
    bool Initialize(eng::Transform* player, int nrOfVehicles, const VehiclePool* pool, const TrafficOptions& options);
    bool IsInitialized() const { return _initialized; }
    void SetPlayer(eng::Transform* player);

    void OnUpdate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    AllVehiclesData* allVehiclesData() const { return _allVehiclesData.get(); }
    TrafficWaypointsData* trafficWaypointsData() const { return _trafficWaypointsData.Get(); }
    UrbanSystem::Internal::GridData* gridData() const { return _gridData.Get(); }
    PlayerWaypointsManager* playerWaypointsManager() const { return _playerWaypointsManager.get(); }
    DisabledWaypointsManager* disabledWaypointsManager() const { return _disabledWaypointsManager.get(); }
    WaypointSelector* waypointSelector() const { return _waypointSelector.get(); }
    TrafficDensity* density() const { return _density.get(); }
    TrafficIntersections* intersections() const { return _intersections.get(); }

    // ITrafficVehicles
    int GetVehicleIndex(eng::Object* vehicle) override;
    void ExcludeVehicleFromSystem(int vehicleIndex) override;

    void AddWaypointAndClear(int waypointIndex, int vehicleIndex);
    bool AllPreviousWaypointsAreFree(int waypointIndex, int vehicleIndex, bool ignoreTime);
    float GetSteeringAngle(int vehicleIndex) const;
    /// No car other than `vehicleIndex` is in the junction or about to enter it on a lane that has right of way.
    bool IsJunctionClear(int junction, int vehicleIndex) const;
    /// A car comes the other way within a few car lengths ahead of `vehicleIndex`, beside it.
    bool HasOncomingVehicle(int vehicleIndex) const;
    /// Another car stands or drives within `distance` behind the middle of `vehicleIndex`, in its lane.
    bool HasVehicleBehind(int vehicleIndex, float distance) const;
    /// A contact of a car's body; crashes are reported from here.
    void VehicleContact(VehicleComponent& vehicle, const eng::Contact& contact);

    /// Puts the car on the road at that waypoint and starts its behaviours.
    void ActivateVehicle(int vehicleIndex, int waypointIndex);
    /// Takes the car off the road into the pool: hidden, every behaviour stopped.
    void DeactivateVehicle(int vehicleIndex);
    /// The next waypoint after `waypointIndex` for that car: a random allowed branch, or -1.
    int ChooseNext(int waypointIndex, int vehicleIndex);
    /// Fills the car's path up to the known length.
    void ExtendPath(int vehicleIndex);
    eng::Transform* player() const { return _player.Get(); }

private:
    void LoadVehicles(const VehiclePool* pool, int count, IBehaviourList& behaviours);
    void ReclaimPutAwayVehicles();
    void UpdateVehicle(int index);

    static inline eng::Ref<TrafficManager> _instance;

    bool _initialized = false;
    eng::Ref<eng::Transform> _player;
    eng::Ref<TrafficWaypointsData> _trafficWaypointsData;
    eng::Ref<UrbanSystem::Internal::GridData> _gridData;
    eng::Ref<eng::Object> _holder;
    TrafficOptions _options;
    std::unique_ptr<AllVehiclesData> _allVehiclesData;
    std::unique_ptr<PlayerWaypointsManager> _playerWaypointsManager;
    std::unique_ptr<WaypointSelector> _waypointSelector;
    std::unique_ptr<DisabledWaypointsManager> _disabledWaypointsManager;
    std::unique_ptr<DefaultBehaviourImplementation> _behaviourImplementation;
    std::unique_ptr<ObstacleSensor> _sensor;
    std::unique_ptr<VehicleDriver> _driver;
    std::unique_ptr<TrafficDensity> _density;
    std::unique_ptr<TrafficIntersections> _intersections;
};

}  // namespace Trov::TrafficSystem::Internal
