#pragma once
// Keeps the number of cars on the road round the player at its target: all of them placed at the start, then at
// most one a frame on a lane waypoint near the player where no one sees it appear, and cars far away and out of
// sight taken back into the pool.

#include "city/traffic/traffic_options.h"
#include "engine/math/math.h"

namespace Trov::TrafficSystem::Internal {

class TrafficManager;

class TrafficDensity {
public:
    TrafficDensity(TrafficManager& manager, const TrafficOptions& options, int maxNumberOfVehicles);

    void PlaceInitialVehicles();
    void Update();
    void VehicleLeft(int vehicleIndex) { (void)vehicleIndex; }
    void SetDensity(int n) { _maxNumberOfVehicles = n; }
    int maxNumberOfVehicles() const { return _maxNumberOfVehicles; }
    int ActiveVehicles() const;

private:
    /// One try at a car: false when no spot or no idle car was found.
    bool AddVehicle(bool ignoreLineOfSight);
    bool IsValidSpot(eng::Vec3 position, bool ignoreLineOfSight) const;
    bool Unseen(eng::Vec3 position) const;
    int IdleVehicle() const;
    eng::Vec3 PlayerPosition() const;

    TrafficManager* _manager;
    TrafficOptions _options;
    int _maxNumberOfVehicles;
    uint32_t _buildings = 0;
    uint32_t _blockers = 0;
};

}  // namespace Trov::TrafficSystem::Internal
