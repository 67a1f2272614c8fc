#pragma once
// Decides when a traffic car's turn signals blink: at the start of a turn it looks ahead on the car's path for the
// first waypoint that asks for a signal, and any other request puts the signals out.

#include "city/destroyable_manager.h"
#include "city/traffic/traffic_system_constants.h"
#include "engine/scene/ref.h"

namespace Trov::TrafficSystem {

class MovementInfo;
class VehicleLightsComponent;
namespace Internal {
class TrafficWaypointsData;
}

class BlinkersController : public UrbanSystem::Internal::IDestroyable {
public:
    BlinkersController(MovementInfo& movementInfo, Internal::TrafficWaypointsData& waypointsData,
                       VehicleLightsComponent* vehicleLightsComponent);
    ~BlinkersController() override;

    void UpdateBlinkers(BlinkType blinkType);
    void SetHazardLights(bool on);
    BlinkType currentBlinking() const { return _currentBlinking; }
    void OnDestroy() override;

private:
    void Send(BlinkType type);

    MovementInfo* _movementInfo;
    Internal::TrafficWaypointsData* _waypointsData;
    eng::Ref<VehicleLightsComponent> _vehicleLightsComponent;
    bool _initialized = false;
    bool _registered = false;
    BlinkType _currentBlinking = BlinkType::None;
};

}  // namespace Trov::TrafficSystem
