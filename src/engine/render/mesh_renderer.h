#pragma once
// Meshes in the world. Renderers that share a mesh and a material are drawn as one instanced call; static ones
// are merged with their neighbours of the same material into one mesh per area and must then stay where they are.

#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/visual.h"
#include "engine/scene/ref.h"

namespace eng {

class MeshRenderer : public Visual {
public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    /// Never moves: merged into its area's batch when first drawn.
    bool isStatic = false;

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;

protected:
    void Collect(DrawCollector& out) override;

private:
    friend class Renderer;
    /// All its world bounds depend on. Unchanged over a frame, the renderer counts as at rest: the visibility pass
    /// then looks at it only when its area may be seen, until any of these changes.
    struct RestKey {
        const Mesh* mesh = nullptr;
        uint64_t meshId = 0, meshVersion = 0, pose = 0;
        size_t vertices = 0;
        float cullDistance = -1;
        bool operator==(const RestKey&) const = default;
    };
    RestKey restKey() const;
    RestKey lastKey_;       ///< As the last visibility pass found it.
    bool batched_ = false;  ///< A member of its area's static batch.
    bool merged_ = false;   ///< In the batch's mesh, which draws it.
    std::tuple<const Material*, int, int> batchKey_{nullptr, 0, 0};
    // The world bounds of the last pose and mesh seen: most renderers stand still, and the visibility pass asks
    // every frame.
    mutable Bounds bounds_;
    mutable Bounds meshBounds_;  ///< The mesh's own, read again only when the mesh changes.
    mutable uint64_t boundsPose_ = 0, boundsMesh_ = 0, boundsMeshVersion_ = 0;
    mutable size_t boundsVertices_ = 0;
};

/// A mesh bent by a skeleton on the GPU. Bones are transforms (the animator poses them); the mesh's bind poses
/// give each bone's inverse rest pose, in the same order.
class SkinnedMeshRenderer final : public Visual {
public:
    static constexpr int kMaxBones = 64;

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::vector<Ref<Transform>> bones;
    /// Bounds follow this bone (the hips); the object itself when unset.
    Ref<Transform> rootBone;
    float boundsRadius = 1.2f;  ///< Metres around the root bone that the posed body stays within.

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;

protected:
    void Collect(DrawCollector& out) override;

private:
    std::vector<Mat4> skin_;
};

}  // namespace eng
