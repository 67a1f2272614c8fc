#pragma once
// The behaviours every traffic car gets, in the order in which their requests are merged.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class DefaultVehicleBehaviours : public IBehaviourList {
public:
    std::vector<std::unique_ptr<VehicleBehaviour>> GetBehaviours() override;
};

}  // namespace Trov::TrafficSystem
