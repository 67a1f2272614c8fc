/*
 * Adds the depth flag to the camera's mode with a bitwise or, so flags already set stay; without a
 * camera it does nothing.
 */
#include "world/weather/force_depth_texture.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<ForceDepthTexture> registration("ForceDepthTexture");
}

void ForceDepthTexture::OnEnable() {
    if (auto* camera = object().Get<eng::Camera>())
        camera->depthTextureMode = camera->depthTextureMode | eng::DepthTextureMode::Depth;
}
