/*
 * Registers the lane network component by name, so that scenes can create it.
 */
#include "city/traffic/traffic_waypoints_data.h"

#include "engine/scene/registry.h"

namespace Trov::TrafficSystem::Internal {
namespace {
eng::ComponentRegistration<TrafficWaypointsData> registration("TrafficWaypointsData");
}
}  // namespace Trov::TrafficSystem::Internal
