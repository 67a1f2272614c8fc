#pragma once
// A sky for the scene: its gradient, clouds and stars, the sunlight and the ambient light that go with it. The
// exposure brightens or dims all of it at once; at 0.5 the colours show as they are written.

#include "engine/data/asset.h"
#include "engine/math/math.h"

namespace eng {
class Environment;
class Sun;
}  // namespace eng

class SkyboxMaterial : public eng::Asset {
public:
    static constexpr float kRestExposure = 0.5f;

    eng::Color skyTop{0.18f, 0.42f, 0.85f, 1};
    eng::Color skyHorizon{0.66f, 0.82f, 0.96f, 1};
    eng::Color ground{0.42f, 0.45f, 0.48f, 1};
    eng::Color ambientSky{0.42f, 0.5f, 0.64f, 1};
    eng::Color ambientGround{0.34f, 0.32f, 0.3f, 1};
    float clouds = 0.35f;  ///< Cover, 0..1.
    eng::Color cloudColor{1, 1, 1, 1};
    float stars = 0;  ///< 0..1.
    float night = 0;  ///< 0..1: lit windows and lamps.
    float sunSize = 1;
    eng::Color sunColor{1.0f, 0.93f, 0.8f, 1};
    float sunIntensity = 1;
    eng::Vec3 sunAngles{50, 35, 0};  ///< Degrees: where the light comes from.
    float exposure = kRestExposure;  ///< Read and written by name as "_Exposure".

    void Describe(eng::Fields& f) override;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    /// Writes this sky into the scene's environment and sun. `ambientTint` multiplies the ambient light (the
    /// weather's baked-light tint); `horizon` replaces the horizon colour when the fog sets it.
    void ApplyTo(eng::Environment& environment, eng::Sun* sun, eng::Color ambientTint, const eng::Color* horizon) const;
};
