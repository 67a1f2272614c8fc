#pragma once
// Switches off the renderers far from a camera, a few times a second, touching only those whose state changes.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class Transform;
class Visual;
}  // namespace eng

class CameraDistanceCulling final : public eng::Component {
public:
    eng::Ref<eng::Camera> targetCamera;  ///< The main camera when not set.
    float maxDistance = 80;              ///< m, to the centre of each renderer's bounds.
    uint32_t cullLayers = ~0u;
    float updateInterval = 0.25f;   ///< s of real time.
    eng::Ref<eng::Transform> root;  ///< Only the renderers under it; not set: every renderer of the scene.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    /// Collects the renderers again and applies the culling to all of them.
    void RebuildCache();

private:
    void Collect();
    void Apply(bool force);

    std::vector<eng::Ref<eng::Visual>> _renderers;
    float _timer = 0;
};
