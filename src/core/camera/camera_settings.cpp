/*
 * Describes the camera records' fields by name and picks the record for a player state. A
 * CameraSettings asset holds one complete look, while CameraTypeSettings points to a default and
 * to per-state overrides. OnLoaded decides whether a loaded record keeps its own values, and
 * OverrideFor searches the overrides, leaving the fallback to its caller.
 */
#include "core/camera/camera_settings.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::AssetRegistration<CameraSettings> registration("CameraSettings");
}  // namespace

void CameraSettings::Describe(eng::Fields& f) {
    f("distance", distance, {.unit = "m", .min = 0});
    f("framingOffset", framingOffset, {.unit = "m"});
    f("followSmoothTime", followSmoothTime, {.min = 0});
    f("localRotationOffset", localRotationOffset, {.unit = "deg"});
    f("sensitivity", sensitivity, {.min = 0});
    // Positive pitch looks down. Both limits stop short of 90, where the view would run parallel
    // to the up axis and lose its heading.
    f("minVerticalAngle", minVerticalAngle, {.unit = "deg", .min = -89, .max = 89});
    f("maxVerticalAngle", maxVerticalAngle, {.unit = "deg", .min = -89, .max = 89});
    f("invertX", invertX);
    f("invertY", invertY);
    f("enableCameraCollisions", enableCameraCollisions);
    f("minDistanceFromTarget", minDistanceFromTarget, {.unit = "m", .min = 0});
    f("serialized", serialized);
}

// Without the serialized flag the values below replace whatever was loaded, while fields not
// listed, such as followSmoothTime and invertX, keep theirs. Sensitivity becomes 0.6 here, not the
// member default of 1.
void CameraSettings::OnLoaded() {
    if (serialized) return;
    distance = 2.5f;
    framingOffset = {0, 1.5f, 0};
    sensitivity = 0.6f;
    minVerticalAngle = -45;
    maxVerticalAngle = 70;
    invertY = true;
    enableCameraCollisions = true;
}

void OverrideSettings::Describe(eng::Fields& f) {
    f("state", state);
    f("settings", settings);
}

void CameraTypeSettings::Describe(eng::Fields& f) {
    f("defaultSettings", defaultSettings);
    f("overrideCameraSettings", overrideCameraSettings);
    f("distanceSmoothTime", distanceSmoothTime, {.unit = "s", .min = 0});
    f("ShootingStateDistanceSmoothTime", ShootingStateDistanceSmoothTime, {.unit = "s", .min = 0});
    f("framingSmoothTime", framingSmoothTime, {.unit = "s", .min = 0});
    f("ShootingStateframingSmoothTime", ShootingStateframingSmoothTime, {.unit = "s", .min = 0});
}

// A matching entry ends the search even when its settings are null, so the caller sees the same
// nullptr as for a state with no entry.
CameraSettings* CameraTypeSettings::OverrideFor(CameraState state) const {
    for (const OverrideSettings& o : overrideCameraSettings)
        if (o.state == state) return o.settings;
    return nullptr;
}

void RecoilInfo::Describe(eng::Fields& f) {
    f("CameraRecoilAmount", CameraRecoilAmount, {.unit = "deg"});
    f("CameraRecoilDuration", CameraRecoilDuration, {.unit = "s", .min = 0});
    // The bounds leave out 0 and 1 so that kick and return both get some time: 0.2 of 0.3 s is
    // 0.06 s of kick and 0.24 s of return.
    f("recoilPhasePercentage", recoilPhasePercentage, {.min = 0.01, .max = 0.99});
    f("minRecoilAmount", minRecoilAmount, {.unit = "deg"});
}

}  // namespace QM_ThirdPerson
