/*
 * Registers the weather preset as a loadable asset and binds its fields, with those of the nested
 * lightmap colours, to the names content uses for them.
 */
#include "world/weather/weather_data.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "world/weather/skybox_material.h"

namespace {
eng::AssetRegistration<WeatherData> registration("WeatherData");
}

void LightmapSet::Describe(eng::Fields& f) {
    // The weather manager reads just the first colour, as a tint for the ambient light.
    f("lightmapColors", lightmapColors);
}

void WeatherData::Describe(eng::Fields& f) {
    f("weatherType", weatherType);
    f("weatherName", weatherName);
    f("skybox", skybox);
    f("lightmaps", lightmaps);
    f("particlePrefab", particlePrefab);
    f("waterShallowColor", waterShallowColor);
    f("waterDeepColor", waterDeepColor);
    f("enableOuterBoundryEmission", enableOuterBoundryEmission);
    f("enableFog", enableFog);
    f("fogColor", fogColor);
    // Zero is allowed: the weather manager then sets its no-fog distance instead of dividing by
    // the density.
    f("fogDensity", fogDensity, {.unit = "1/m", .min = 0});
}
