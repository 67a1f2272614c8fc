#pragma once
// One point of the walkers' network as the system reads it in play.

#include <string>
#include <vector>

#include "city/intersection.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "city/waypoint.h"

namespace eng {
class Fields;
}

namespace Trov::PedestrianSystem::Internal {

struct PedestrianWaypoint : UrbanSystem::Internal::Waypoint {
    std::vector<PedestrianTypes> _allowedPedestrians;
    UrbanSystem::Internal::IIntersection* _associatedIntersection = nullptr;  ///< Attached at start.
    eng::Vec3 _leftDirection{1, 0, 0};  ///< Unit, to the left of the walking direction.
    float _laneWidth = 2;               ///< m, of the walkway here.
    bool _stop = false;                 ///< Walkers wait here; driven by crossings.
    bool _crossing = false;
    bool _triggerEvent = false;
    std::string _eventData;

    PedestrianWaypoint() = default;
    PedestrianWaypoint(std::string name, int listIndex, std::vector<int> neighbors, std::vector<int> prevs,
                       const std::vector<PedestrianTypes>& allowed, bool crossing, std::string eventData,
                       eng::Vec3 position, float laneWidth, eng::Vec3 leftDirection, bool triggerEvent);

    void Describe(eng::Fields& f);
};

}  // namespace Trov::PedestrianSystem::Internal
