#pragma once
// One frame as the GPU side draws it: the camera, the light and air, and everything collected. Internal to the
// renderer.

#include <vector>

#include "engine/math/math.h"
#include "engine/render/draw_collector.h"
#include "engine/render/environment.h"

namespace eng {

struct UiDrawList;

/// A plane as normal and offset; a point p is in front when dot(n, p) + d >= 0.
struct Plane {
    Vec3 n{0, 1, 0};
    float d = 0;
};

struct Frustum {
    Plane planes[6];
    /// From a view-projection matrix with depth -1..1.
    static Frustum FromMatrix(const Mat4& viewProjection);
    bool Intersects(const Bounds& b) const;
};

struct LightValue {
    Vec3 position{0};
    Vec3 color{0};  ///< Times intensity.
    float range = 1;
};

struct AirValues {
    Vec3 skyTop, skyHorizon, ground, ambientSky, ambientGround, cloudColor;
    float fogStart, fogEnd, clouds, stars, night, sunSize;
    Vec3 sunDirection{0, -1, 0};  ///< The way the light travels.
    Vec3 sunColor{1};             ///< Times intensity.
    bool sunShadows = true;
};

struct RenderFrame {
    glm::ivec2 size{1};
    bool hasCamera = false;
    bool keepDepth = false;  ///< The camera asks for its depth in a texture.
    Mat4 view{1}, projection{1}, viewProjection{1};
    Vec3 eye{0}, forward{0, 0, 1};
    double time = 0;
    AirValues air;
    std::vector<LightValue> lights;
    DrawCollector view3d;
    std::vector<MeshItem> casters;
    int shadowMapSize = 0;
    Mat4 shadowViewProjection{1};
    std::vector<const UiDrawList*> overlays;
};

}  // namespace eng
