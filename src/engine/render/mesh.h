#pragma once
// Geometry on the CPU, as generators fill it: one entry per vertex in each array, triangles as index triples,
// clockwise seen from the front (so that cross(b - a, c - a) points out of the surface).
// Arrays other than positions may be empty (normals then point up, colours are white, UVs zero). A mesh that is
// changed after it was first drawn must be marked changed, and is uploaded again.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/math/bounds.h"
#include "engine/math/math.h"

namespace eng {

/// An asset, so that renderers pointing at it keep it when they are copied; made with std::make_shared, shared.
struct Mesh : Asset, std::enable_shared_from_this<Mesh> {
    Mesh() : id(NextId()) {}
    Mesh(const Mesh& other) : Asset(), std::enable_shared_from_this<Mesh>(), id(NextId()) { CopyFrom(other); }
    Mesh& operator=(const Mesh& other) {
        CopyFrom(other);
        ++version;
        return *this;
    }

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    /// Skinning: up to four bones a vertex, weights summing to 1, and one inverse bind pose per bone.
    std::vector<glm::u8vec4> boneIndices;
    std::vector<Vec4> boneWeights;
    std::vector<Mat4> bindPoses;
    std::vector<uint32_t> indices;

    /// Unique in the process; the GPU copy is found by it.
    uint64_t id;
    /// Raise after changing the arrays of a mesh already drawn.
    uint64_t version = 1;
    void MarkChanged() { ++version; }

    Bounds bounds() const;
    size_t triangleCount() const { return indices.size() / 3; }
    bool skinned() const { return !boneWeights.empty() && boneWeights.size() == positions.size(); }
    /// Smooth normals from the triangles, weighted by their areas.
    void RecalculateNormals();
    void Clear();

private:
    static uint64_t NextId();
    void CopyFrom(const Mesh& other);
};

/// The shared owner of an asset a field was pointed at: its own when it was made shared, or, for one the content
/// library holds, a pointer that owns nothing (the library keeps it for the world's life).
template <class T>
std::shared_ptr<const T> SharedAsset(const T* asset) {
    if (!asset) return nullptr;
    if (auto owner = asset->weak_from_this().lock()) return owner;
    return std::shared_ptr<const T>(asset, [](const T*) {});
}

}  // namespace eng
