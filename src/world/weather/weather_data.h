#pragma once
// One weather's look: the sky, the tint of the baked light, the fog, the particles that follow the camera, the
// water's colours and whether the city's outer boundary glows.

#include <string>
#include <vector>

#include "common/economy/weather_type.h"
#include "engine/data/asset.h"
#include "engine/math/math.h"

class SkyboxMaterial;

/// One colour per lightmap index of the scene; empty leaves the scene's baked light as it is.
struct LightmapSet {
    std::vector<eng::Color> lightmapColors;

    void Describe(eng::Fields& f);
};

class WeatherData : public eng::Asset {
public:
    WeatherType weatherType = WeatherType::Day;
    std::string weatherName;
    SkyboxMaterial* skybox = nullptr;  ///< None keeps the current sky.
    LightmapSet lightmaps;
    std::string particlePrefab;  ///< A template path; empty: no particles.
    eng::Color waterShallowColor{0.2f, 0.6f, 0.7f, 1};
    eng::Color waterDeepColor{0.05f, 0.25f, 0.4f, 1};
    bool enableOuterBoundryEmission = false;
    bool enableFog = false;
    eng::Color fogColor{0.4f, 0.45f, 0.5f, 1};
    float fogDensity = 0.02f;  ///< Exponential-squared, per metre.

    void Describe(eng::Fields& f) override;
};
