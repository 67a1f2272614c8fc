#pragma once
// A directed point of a traffic lane: where it leads, the lane beside it, its speed and the rules that hold at it.

#include <vector>

#include "city/traffic/traffic_system_constants.h"
#include "city/waypoint.h"

namespace Trov::TrafficSystem {

struct TrafficWaypoint : UrbanSystem::Internal::Waypoint {
    std::vector<int> _otherLanes;  ///< Same direction, beside this one.
    std::vector<VehicleTypes> _allowedVehicles;
    float _maxSpeed = 30;   ///< km/h.
    bool _stop = false;     ///< Held now (a red light at a stop line).
    bool _giveWay = false;  ///< Yields to crossing traffic.
    bool _slowDown = false;
    float _laneWidth = 4;  ///< m.
    BlinkType _blinkType = BlinkType::None;
    int _junction = -1;  ///< The junction it belongs to, or -1.

    bool Allows(VehicleTypes type) const {
        for (VehicleTypes t : _allowedVehicles)
            if (t == type) return true;
        return false;
    }
    float SpeedMs() const { return _maxSpeed / 3.6f; }
};

}  // namespace Trov::TrafficSystem
