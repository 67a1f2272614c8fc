#pragma once
// The drawing module: a forward renderer for phone GPUs over OpenGL ES 3.0.
//
// Every frame, headless too, it finds what each enabled camera sees and raises the visibility callbacks. It draws
// only when there is a GPU to draw with: each frame into a shown window, or on request (Capture) into a context
// without a display, which it opens the first time it is asked. A frame is: the shadow map near the camera,
// opaque meshes grouped by material and mesh (instanced), the sky, transparent meshes and sprites back to front,
// then the UI module's canvases, last. A camera that asks for a depth texture has that picture drawn into a
// target of its own, whose depth stays in the texture and whose colour is copied out before the UI.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/module.h"

namespace eng {

class Camera;
class Visual;
class Window;
class World;
class MeshRenderer;
class PointLight;
class Sun;
class Environment;

enum class RenderTier { Low, Medium, High };
constexpr auto EnumNames(RenderTier) {
    return NameList("Low", "Medium", "High");
}

struct TierSettings {
    int shadowMapSize;     ///< Pixels; 0: blob shadows instead.
    float shadowDistance;  ///< Metres around the camera that the shadow map covers.
    float drawDistance;    ///< Metres.
    int pointLights;       ///< Nearest lamps that light the scene.
    float particleShare;   ///< Of each system's particles that are drawn.
};
TierSettings SettingsOf(RenderTier tier);

struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
};

/// Pixels read back from a drawn frame: RGBA8, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    uint32_t At(int x, int y) const;  ///< RGBA8 of a pixel, y from the top.
    bool SavePng(const std::string& path) const;
};

/// A camera's depth texture read back: distances in front of the camera in metres (its far clip where nothing
/// was drawn), rows from the top.
struct DepthImage {
    int width = 0;
    int height = 0;
    std::vector<float> metres;

    float At(int x, int y) const;  ///< y from the top; 0 outside.
};

struct RendererOptions {
    /// Draw every frame into a shown window: the host's (AttachWindow), or one opened at the first frame.
    bool present = false;
    glm::ivec2 size{1280, 720};  ///< Pixels of the output until a window says otherwise.
    RenderTier tier = RenderTier::High;
};

class Renderer final : public Module {
public:
    /// Without `present`, draws only when asked (the driver, tests).
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;
    std::string_view ModuleName() const override { return "Renderer"; }
    void Draw(World& world) override;

    RenderTier tier() const { return tier_; }
    void SetTier(RenderTier tier) { tier_ = tier; }
    const TierSettings& tierSettings() const { return settings_[int(tier_)]; }

    /// Pixels of the output: the window's, or what the host set when there is none.
    glm::ivec2 screenSize() const;
    void SetScreenSize(glm::ivec2 size);

    /// Draws the world as it is now, the UI included unless left out, and reads it back. False (logged) without
    /// a GPU.
    bool Capture(World& world, Image& out, bool withUi = true);
    /// The depth texture of the last frame drawn from this camera, while it is the one drawn and asks for one
    /// (Camera::depthTextureMode); 0 otherwise.
    unsigned DepthTextureOf(const Camera& camera) const;
    /// Reads that texture back; false when the camera has none.
    bool ReadDepth(const Camera& camera, DepthImage& out);
    /// The figures of the last frame drawn.
    const FrameStats& lastFrame() const { return stats_; }
    /// A GPU is there to draw with (opening the context without a display if needed).
    bool EnsureGpu();
    /// The window to draw into; it must outlive the renderer, or be detached first with nullptr.
    void AttachWindow(Window* window);
    Window* window() const { return window_ ? window_ : ownWindow_.get(); }

    // Registration, by the components themselves.
    void Register(Visual& visual);
    void Unregister(Visual& visual);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(PointLight& light);
    void Unregister(PointLight& light);
    void Register(Sun& sun) { suns_.push_back(&sun); }
    void Unregister(Sun& sun) { std::erase(suns_, &sun); }
    void Register(Environment& environment) { environments_.push_back(&environment); }
    void Unregister(Environment& environment) { std::erase(environments_, &environment); }
    Camera* mainCamera() const;
    /// What the sky is drawn with: the newest enabled environment, or none.
    const Environment* currentEnvironment() const;
    /// A static renderer is drawn: it joins its area's batch, which is rebuilt before the batches of this frame
    /// are drawn. False when it cannot join one (no mesh, no material, no vertices) and is drawn alone.
    bool MarkStaticDirty(MeshRenderer& renderer);

private:
    struct Gpu;
    struct Frame;
    class StaticBatches;
    class Resting;

    void UpdateVisibility(World& world);
    void DrawFrame(World& world, bool offscreen, bool withUi = true);
    void CollectFrame(World& world, Frame& frame, bool withUi);
    void CollectShadows(Frame& frame, const Camera& camera);
    void CollectLights(Frame& frame);

    RendererOptions options_;
    Window* window_ = nullptr;
    std::unique_ptr<Window> ownWindow_;
    std::unique_ptr<Gpu> gpu_;
    bool gpuFailed_ = false;
    glm::ivec2 screenSize_{1280, 720};
    RenderTier tier_ = RenderTier::High;
    TierSettings settings_[3];
    FrameStats stats_;
    std::vector<Visual*> visuals_;
    std::vector<Camera*> cameras_;
    std::vector<PointLight*> lights_;
    std::vector<Sun*> suns_;
    std::vector<Environment*> environments_;
    std::unique_ptr<StaticBatches> static_;
    std::unique_ptr<Frame> frame_;
    const Camera* depthCamera_ = nullptr;  ///< The camera whose depth the GPU keeps from the last frame drawn.
    struct View;
    std::vector<View> views_;  ///< Scratch of the visibility pass, kept to spare allocations.
    /// The visuals the visibility pass tests one by one every frame: all but the mesh renderers at rest, which
    /// `resting_` keeps by area.
    struct Moving {
        Visual* visual;
        MeshRenderer* mesh;  ///< The same, when it is a mesh renderer, which may come to rest.
    };
    std::vector<Moving> moving_;
    std::unique_ptr<Resting> resting_;
    std::vector<MeshRenderer*> settled_;  ///< Scratch: come to rest in this pass.
    /// Scratch: whose visibility changes in this pass, by when they were listed (the order of the callbacks).
    std::vector<std::pair<uint64_t, Visual*>> changed_;
    size_t calling_ = 0;  ///< While the pass raises callbacks: the place in `changed_` reached.
    bool raising_ = false;
    uint64_t listings_ = 0;
    uint64_t listingsBeforePass_ = 0;
    uint64_t passes_ = 0;
};

}  // namespace eng
