#pragma once
// The light and air of a scene: the sun, the ambient light, the sky and the fog. The newest enabled of each
// counts; without one, a clear midday.
//
// Fog fades to the sky's horizon colour, so that far things melt into the sky at the horizon.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

/// Sunlight (or moonlight) along the transform's forward.
class Sun final : public Component {
public:
    Color color{1.0f, 0.93f, 0.8f, 1};
    float intensity = 1.0f;
    bool shadows = true;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    uint64_t enableSerial() const { return enableSerial_; }

private:
    uint64_t enableSerial_ = 0;
};

class Environment final : public Component {
public:
    Color skyTop{0.18f, 0.42f, 0.85f, 1};
    Color skyHorizon{0.66f, 0.82f, 0.96f, 1};
    Color ground{0.42f, 0.45f, 0.48f, 1};        ///< The sky below the horizon.
    Color ambientSky{0.42f, 0.5f, 0.64f, 1};     ///< Light from above, cool.
    Color ambientGround{0.34f, 0.32f, 0.3f, 1};  ///< Bounced light from below.
    float fogStart = 60;                         ///< Metres.
    float fogEnd = 520;                          ///< Metres; here the fog is full.
    float clouds = 0.35f;                        ///< Cover, 0..1.
    Color cloudColor{1, 1, 1, 1};
    float stars = 0;    ///< 0..1; night.
    float night = 0;    ///< 0..1: lit windows, lamps and emission that shows only in the dark.
    float sunSize = 1;  ///< Scales the sun's disc and glow.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    uint64_t enableSerial() const { return enableSerial_; }

private:
    uint64_t enableSerial_ = 0;
};

/// A small light of its own (a street lamp, a headlight); the few nearest the camera light the scene.
class PointLight final : public Component {
public:
    Color color{1.0f, 0.82f, 0.55f, 1};
    float intensity = 1.5f;
    float range = 10;  ///< Metres; the light ends here.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
