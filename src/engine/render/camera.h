#pragma once
// A camera: looks along its transform's forward. The newest enabled camera is the main one; frames with none or
// with two are fine (none draws only the sky's colour, two draw the main one).
//
// Screen points are pixels from the bottom left of the output, with z the signed distance in metres in front of
// the camera (negative behind it).

#include <cstdint>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

/// What a camera keeps of each frame drawn from it besides the picture; flags.
enum class DepthTextureMode : uint8_t { None = 0, Depth = 1 };
constexpr auto EnumNames(DepthTextureMode) {
    return NameList("None", "Depth");
}
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return DepthTextureMode(uint8_t(a) | uint8_t(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (uint8_t(mode) & uint8_t(flag)) != 0;
}

struct CameraRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  ///< Unit length.
};

class Camera final : public Component {
public:
    float fieldOfView = 60;  ///< Vertical, degrees.
    float nearClip = 0.1f;   ///< Metres.
    float farClip = 1000;    ///< Metres.
    /// With Depth, each frame drawn from this camera keeps its depth in a texture (depthTexture()). Only the
    /// cameras that ask pay for it; headless, nothing is drawn and the flag is only kept.
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    /// The main camera of the world: the newest enabled one; nullptr when none.
    static Camera* Main(World& world);

    /// Pixels of the output it draws into (the window, or the driver's size).
    Vec2 pixelSize() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    CameraRay ScreenPointToRay(Vec2 screen) const;
    /// 0..1 across the output from the bottom left; z as for screen points.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    CameraRay ViewportPointToRay(Vec2 viewport) const;

    /// The GL texture that the last frame drawn from this camera left its depth in (depth 0..1 of the window,
    /// nearest sampling), while it is the camera drawn and asks for one; 0 otherwise.
    uint32_t depthTexture() const;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Order of enabling; the largest enabled one is the main camera.
    uint64_t enableSerial() const { return enableSerial_; }

private:
    uint64_t enableSerial_ = 0;
};

}  // namespace eng
