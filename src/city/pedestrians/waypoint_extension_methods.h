#pragma once
// From the walkers' waypoints laid out in a scene to the records play reads. `all` is the full list of waypoint
// objects in scene order; a waypoint's index is its place in that list.

#include <vector>

#include "city/pedestrians/pedestrian_waypoint.h"
#include "engine/scene/ref.h"

namespace Trov::UrbanSystem::Internal {
class WaypointSettingsBase;
}

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointSettings;

struct WaypointExtensionMethods {
    using Settings = const UrbanSystem::Internal::WaypointSettingsBase*;
    using All = std::vector<PedestrianWaypointSettings*>;

    /// Its place in `all`; the invalid index, with an error, when it is not there.
    static int ToListIndex(Settings setting, const All& all);
    /// The places of those found, in order; each one missing is logged and left out.
    static std::vector<int> ToListIndex(const std::vector<eng::Ref<UrbanSystem::Internal::WaypointSettingsBase>>& list,
                                        const All& all);
    static std::vector<int> GetListIndex(const std::vector<PedestrianWaypointSettings*>& array, const All& all);

    static PedestrianWaypoint ToPlayWaypoint(const PedestrianWaypointSettings& setting, const All& all);
    static std::vector<PedestrianWaypoint> ToPlayWaypoints(const std::vector<PedestrianWaypointSettings*>& settings,
                                                           const All& all);
};

}  // namespace Trov::PedestrianSystem::Internal
