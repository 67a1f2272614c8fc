#pragma once
// GLSL ES 3.00 sources of the renderer's programs. Internal to the renderer.

namespace eng::shaders {

/// Sky colour, fog and lighting shared by every world program.
extern const char* const kCommon;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
/// One triangle over the whole target, for passes that work pixel by pixel.
extern const char* const kScreenVertex;
/// A depth texture's values as 24 bits across red, green and blue.
extern const char* const kDepthReadFragment;

}  // namespace eng::shaders
