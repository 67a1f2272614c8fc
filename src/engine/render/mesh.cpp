/*
 * Copies, measures and edits the vertex arrays of a mesh. Edits made here raise the version, while
 * identity comes from a process-wide counter.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace eng {

uint64_t Mesh::NextId() {
    // Atomic, so meshes made on different threads still get distinct ids; counting starts at 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Leaves id and version alone: the copy constructor takes a fresh id, and assignment raises the
// version itself.
void Mesh::CopyFrom(const Mesh& other) {
    positions = other.positions;
    normals = other.normals;
    colors = other.colors;
    uvs = other.uvs;
    boneIndices = other.boneIndices;
    boneWeights = other.boneWeights;
    bindPoses = other.bindPoses;
    indices = other.indices;
}

Bounds Mesh::bounds() const {
    Bounds b = Bounds::Empty();
    for (const Vec3& p : positions)
        b.Encapsulate(p);
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left-handed and clockwise from the front: (b - a) x (c - a) points out.
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals)
        n = Normalized(n);
    MarkChanged();
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    boneIndices.clear();
    boneWeights.clear();
    bindPoses.clear();
    indices.clear();
    MarkChanged();
}

}  // namespace eng
