/*
 * Starts the pedestrian system from scene settings through the API, in a single-player and a
 * several-camera form. Both bind the shared settings and turn them into an options object; the
 * pool and the walker count travel beside it as separate arguments. The single-player form first
 * picks the count by device tier and can later pass on a new camera target.
 */
#include "city/pedestrians/pedestrian_system_component.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/pedestrian_pool.h"
#include "city/pedestrians/pedestrian_system_options.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "services/diagnostics/device_tier_detector.h"

namespace Trov::PedestrianSystem {

namespace {
eng::ComponentRegistration<PedestrianSystemComponent> registration("PedestrianSystemComponent");
eng::ComponentRegistration<PedestrianSystemComponentMultiplayer> multiplayer("PedestrianSystemComponentMultiplayer");
}  // namespace

void PedestrianSystemSettings::Describe(eng::Fields& f) {
    f("nrOfPedestrians", _nrOfPedestrians);
    f("pedestrianPool", _pedestrianPool);
    f("minDistanceToAdd", _minDistanceToAdd, {.unit = "m"});
    f("distanceToRemove", _distanceToRemove, {.unit = "m"});
    f("initialActivePedestrians", _initialActivePedestrians);
    f("useWaypointPriority", _useWaypointPriority);
    f("defaultPathLength", _defaultPathLength, {.min = 1});
    f("disableWaypointsArea", _disableWaypointsArea);
}

// Values are copied as they are, so a negative distance still carries its "from the grid" meaning
// to the receiver. The walker count is not among the options.
PedestrianSystemOptions PedestrianSystemSettings::Options() const {
    PedestrianSystemOptions options;
    options.DisableWaypointsArea = _disableWaypointsArea;
    options.MinDistanceToAdd = _minDistanceToAdd;
    options.DistanceToRemove = _distanceToRemove;
    options.UseWaypointPriority = _useWaypointPriority;
    options.InitialDensity = _initialActivePedestrians;
    options.DefaultPathLength = _defaultPathLength;
    return options;
}

void PedestrianSystemComponent::Describe(eng::Fields& f) {
    f("player", _player);
    f("Low_NoOfPedestrian", Low_NoOfPedestrian, {.min = 0});
    f("Medium_NoOfPedestrian", Medium_NoOfPedestrian, {.min = 0});
    f("High_NoOfPedestrian", High_NoOfPedestrian, {.min = 0});
    // The shared settings are described into the same field set, so their names must not clash
    // with the ones above.
    settings.Describe(f);
}

// The chosen count is also written into the settings, replacing the configured one. With the
// defaults, tier 1 returns 10 and leaves _nrOfPedestrians at 10, so a later call with an unlisted
// tier returns 10 too.
int PedestrianSystemComponent::CountForTier(int tier) {
    switch (tier) {
        case 0:
            return settings._nrOfPedestrians = Low_NoOfPedestrian;
        case 1:
            return settings._nrOfPedestrians = Medium_NoOfPedestrian;
        case 2:
            return settings._nrOfPedestrians = High_NoOfPedestrian;
        default:
            return settings._nrOfPedestrians;
    }
}

void PedestrianSystemComponent::OnStart() {
    PedestrianSystemOptions options = settings.Options();
    DeviceTierDetector::DeviceTier tier = DeviceTierDetector::DetectDeviceTier(world());
    eng::log::Error("Device Detector = {}", eng::NameOf(tier));
    // The tier's numeric value selects the case, so the order of the DeviceTier enumerators
    // matters here.
    int count = CountForTier(int(tier));
    API::Initialize(_player.Get(), count, settings._pedestrianPool, std::move(options));
}

void PedestrianSystemComponent::SetPlayerTarget(eng::Transform* target) {
    // The target is stored in either case: set before OnStart, it becomes the camera the system
    // starts with; once the system runs, it must also be handed to the API.
    _player.Reset(target);
    if (API::IsInitialized()) API::SetCamera(target);
}

void PedestrianSystemComponentMultiplayer::Describe(eng::Fields& f) {
    f("players", _players);
    settings.Describe(f);
}

// The configured count is used directly, with no tier lookup.
void PedestrianSystemComponentMultiplayer::OnStart() {
    API::Initialize(_players, settings._nrOfPedestrians, settings._pedestrianPool, settings.Options());
}

}  // namespace Trov::PedestrianSystem
