/*
 * Holds one sky's look and copies it into the scene's environment and sun on request. Exposure
 * works as a common brightness factor on the environment's colours, while amounts such as clouds
 * and stars are copied unscaled.
 */
#include "world/weather/skybox_material.h"

#include "engine/data/fields.h"
#include "engine/render/environment.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::AssetRegistration<SkyboxMaterial> registration("SkyboxMaterial");

// Alpha is left out of the scaling, so exposure changes brightness only.
eng::Color Scaled(eng::Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
eng::Color Tinted(eng::Color c, eng::Color tint, float s) {
    return {c.r * tint.r * s, c.g * tint.g * s, c.b * tint.b * s, c.a};
}
}  // namespace

void SkyboxMaterial::Describe(eng::Fields& f) {
    f("skyTop", skyTop);
    f("skyHorizon", skyHorizon);
    f("ground", ground);
    f("ambientSky", ambientSky);
    f("ambientGround", ambientGround);
    f("clouds", clouds, {.min = 0, .max = 1});
    f("cloudColor", cloudColor);
    f("stars", stars, {.min = 0, .max = 1});
    f("night", night, {.min = 0, .max = 1});
    f("sunSize", sunSize, {.min = 0});
    f("sunColor", sunColor);
    f("sunIntensity", sunIntensity, {.min = 0});
    f("sunAngles", sunAngles, {.unit = "deg"});
    f("_Exposure", exposure, {.min = 0});
}

// Other property names are ignored here, and read as 0 in GetFloat.
void SkyboxMaterial::SetFloat(std::string_view property, float value) {
    if (property == "_Exposure") exposure = value;
}

float SkyboxMaterial::GetFloat(std::string_view property) const {
    return property == "_Exposure" ? exposure : 0.0f;
}

void SkyboxMaterial::ApplyTo(eng::Environment& environment, eng::Sun* sun, eng::Color ambientTint,
                             const eng::Color* horizon) const {
    // At kRestExposure the factor is 1 and the colours go out as set; at twice that they double.
    const float s = exposure / kRestExposure;
    environment.skyTop = Scaled(skyTop, s);
    // A given horizon replaces the material's own but is still scaled by exposure.
    environment.skyHorizon = Scaled(horizon ? *horizon : skyHorizon, s);
    environment.ground = Scaled(ground, s);
    environment.ambientSky = Tinted(ambientSky, ambientTint, s);
    environment.ambientGround = Tinted(ambientGround, ambientTint, s);
    environment.clouds = clouds;
    environment.cloudColor = Scaled(cloudColor, s);
    environment.stars = stars;
    environment.night = night;
    environment.sunSize = sunSize;
    // Without a sun only the environment changes. The sun's colour and intensity do not follow the
    // exposure.
    if (sun) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->object().transform().SetEulerAngles(sunAngles);
    }
}
