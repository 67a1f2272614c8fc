#pragma once
// A walkers' waypoint as it is laid out in a scene: the city's waypoint object plus who may walk onto it, which way
// is left, how wide the walkway is, and whether it lies on a crossing.

#include <vector>

#include "city/pedestrians/pedestrian_system_constants.h"
#include "city/waypoint_settings_base.h"

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointSettings : public UrbanSystem::Internal::WaypointSettingsBase {
public:
    std::vector<PedestrianTypes> _allowedPedestrians;
    eng::Vec3 _left{1, 0, 0};        ///< Unit, to the left of the walking direction.
    float _laneWidth = 2;            ///< m, of the walkway here.
    bool _pedestrianLocked = false;  ///< Keeps its types when they are spread over the network.
    bool _inIntersection = false;
    bool _crossing = false;

    void Describe(eng::Fields& f) override;

    void ResetProperties();
    /// The links the base drops, and any type that is not one of the walker types.
    void VerifyAssignments(bool showPrevsWarning) override;
    /// Gives the types to every unlocked waypoint reached forward from here, stopping at locked ones; this one
    /// ends locked when the types are not empty.
    void SetPedestrianTypesForAllNeighbors(const std::vector<PedestrianTypes>& types);
};

}  // namespace Trov::PedestrianSystem::Internal
