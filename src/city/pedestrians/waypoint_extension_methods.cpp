/*
 * Turns scene references between waypoints into integer links by looking up each object's place in
 * `all`. Both list overloads and ToPlayWaypoint go through the single ToListIndex, so a missing
 * object is logged in one place. Each lookup is a linear search, so converting a whole network
 * grows with the square of its size.
 */
#include "city/pedestrians/waypoint_extension_methods.h"

#include <algorithm>

#include "city/pedestrians/pedestrian_waypoint_settings.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem::Internal {

int WaypointExtensionMethods::ToListIndex(Settings setting, const All& all) {
    auto it = std::find(all.begin(), all.end(), setting);
    // The null test comes as well as the search because a null setting could match a null entry in
    // `all`.
    if (setting && it != all.end()) return int(it - all.begin());
    eng::log::Error("{} not found in allWaypoints", setting ? setting->name() : std::string());
    return PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
}

std::vector<int> WaypointExtensionMethods::ToListIndex(
    const std::vector<eng::Ref<UrbanSystem::Internal::WaypointSettingsBase>>& list, const All& all) {
    std::vector<int> out;
    for (const auto& setting : list) {
        int index = ToListIndex(setting.Get(), all);
        // Leaving out failures compacts the result: places 4, missing, 7 become {4, 7}, so
        // positions no longer match the input list.
        if (index != PedestrianSystemConstants::INVALID_WAYPOINT_INDEX) out.push_back(index);
    }
    return out;
}

std::vector<int> WaypointExtensionMethods::GetListIndex(const std::vector<PedestrianWaypointSettings*>& array,
                                                        const All& all) {
    std::vector<int> out;
    for (const PedestrianWaypointSettings* setting : array) {
        int index = ToListIndex(setting, all);
        if (index != PedestrianSystemConstants::INVALID_WAYPOINT_INDEX) out.push_back(index);
    }
    return out;
}

PedestrianWaypoint WaypointExtensionMethods::ToPlayWaypoint(const PedestrianWaypointSettings& setting, const All& all) {
    // The waypoint's own index is looked up in `all` too, so it must be in that list or its record
    // carries the invalid index.
    return PedestrianWaypoint(setting.name(), ToListIndex(&setting, all), ToListIndex(setting.neighbors, all),
                              ToListIndex(setting.prev, all), setting._allowedPedestrians, setting._crossing,
                              setting.eventData, setting.transform().position(), setting._laneWidth, setting._left,
                              setting.triggerEvent);
}

std::vector<PedestrianWaypoint> WaypointExtensionMethods::ToPlayWaypoints(
    const std::vector<PedestrianWaypointSettings*>& settings, const All& all) {
    std::vector<PedestrianWaypoint> out;
    out.reserve(settings.size());
    // Null entries are skipped and later records move up. Links count places in `all`, so they
    // match record positions only when `settings` is that same list without nulls.
    for (const PedestrianWaypointSettings* setting : settings)
        if (setting) out.push_back(ToPlayWaypoint(*setting, all));
    return out;
}

}  // namespace Trov::PedestrianSystem::Internal
