/*
 * Turns the scene's settings into the arguments that start the traffic. Creation publishes the
 * component as the scene's instance, and the start hook picks a car count from the device tier,
 * copies the other settings into TrafficOptions and initializes the API. A later change of player
 * target is kept here and passed on to the running system.
 */
#include "city/traffic/traffic_component.h"

#include "city/traffic/api.h"
#include "city/traffic/traffic_options.h"
#include "city/traffic/vehicle_pool.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "services/diagnostics/device_tier_detector.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<TrafficComponent> registration("TrafficComponent");
}

void TrafficComponent::Describe(eng::Fields& f) {
    f("player", player);
    f("Low_NoOfVehicles", Low_NoOfVehicles, {.min = 0});
    f("Medium_NoOfVehicles", Medium_NoOfVehicles, {.min = 0});
    f("High_NoOfVehicles", High_NoOfVehicles, {.min = 0});
    f("nrOfVehicles", nrOfVehicles, {.min = 0});
    f("vehiclePool", vehiclePool);
    f("activeSquareLevels", activeSquareLevels, {.min = 0, .max = 10});
    f("minDistanceToAdd", minDistanceToAdd, {.unit = "m"});
    f("distanceToRemove", distanceToRemove, {.unit = "m"});
    f("yellowLightTime", yellowLightTime, {.unit = "s"});
    f("greenLightTime", greenLightTime, {.unit = "s"});
    f("initialActiveVehicles", initialActiveVehicles);
    f("useWaypointPriority", useWaypointPriority);
    f("lightsOn", lightsOn);
    f("defaultPathLength", _defaultPathLength, {.min = 2, .max = 20});
    f("disableWaypointsArea", disableWaypointsArea);
}

void TrafficComponent::OnCreate() {
    instance_.Reset(this);
}

// Only the current holder clears the entry, so a component created later that has taken it over
// keeps it.
void TrafficComponent::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

int TrafficComponent::CountForTier(int tier) const {
    switch (tier) {
        case 0:
            return Low_NoOfVehicles;
        case 1:
            return Medium_NoOfVehicles;
        case 2:
            return High_NoOfVehicles;
        default:
            return nrOfVehicles;
    }
}

// Values are copied as they are, the -1 defaults included; their readers decide what a negative
// means. A yellowLightTime of -1, for one, makes a lit junction use its own amber time.
TrafficOptions TrafficComponent::Options() const {
    TrafficOptions options;
    options.activeSquaresLevel = activeSquareLevels;
    options.minDistanceToAdd = minDistanceToAdd;
    options.distanceToRemove = distanceToRemove;
    options.yellowLightTime = yellowLightTime;
    options.greenLightTime = greenLightTime;
    options.initialActiveVehicles = initialActiveVehicles;
    options.useWaypointPriority = useWaypointPriority;
    options.lightsOn = lightsOn;
    options.defaultPathLength = _defaultPathLength;
    options.disableWaypointsArea = disableWaypointsArea;
    return options;
}

// The count and options are read once here, so editing these fields afterwards does not reach the
// running traffic through this component. With the default counts, tier value 1 asks for 10 cars.
void TrafficComponent::OnStart() {
    TrafficOptions options = Options();
    DeviceTierDetector::DeviceTier tier = DeviceTierDetector::DetectDeviceTier(world());
    eng::log::Error("Device Detector = {}", eng::NameOf(tier));
    API::Initialize(player.Get(), CountForTier(int(tier)), vehiclePool, options);
}

// Before the system runs, storing the target is enough, because OnStart reads it; afterwards the
// API has to be told as well.
void TrafficComponent::SetPlayerTarget(eng::Transform* target) {
    player.Reset(target);
    if (API::IsInitialized()) API::SetPlayer(target);
}

}  // namespace Trov::TrafficSystem
