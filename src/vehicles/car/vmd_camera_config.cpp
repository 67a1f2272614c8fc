/*
 * Registers one car's framing numbers by name with their limits; the car camera reads them each
 * frame and scales the two speed fields by the car's share of top speed.
 */
#include "vehicles/car/vmd_camera_config.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<VmdCameraConfig> registration("VmdCameraConfig");
}

void VmdCameraConfig::Describe(eng::Fields& f) {
    f("distance", distance, {.unit = "m", .min = 0.5});
    f("height", height, {.unit = "m"});
    f("lookHeight", lookHeight, {.unit = "m"});
    f("fieldOfView", fieldOfView, {.unit = "deg", .min = 10, .max = 120});
    f("speedFieldOfView", speedFieldOfView, {.unit = "deg", .min = 0, .max = 40});
    f("speedDistance", speedDistance, {.unit = "m", .min = 0});
}
