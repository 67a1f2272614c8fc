#pragma once
// Small meshes for the renderer's tests, built the way the art generators build theirs.

#include <memory>

#include "engine/render/mesh.h"

namespace eng::test {

/// A box of `size` centred on the origin, one colour, UVs in metres on each face.
inline std::shared_ptr<Mesh> Box(Vec3 size, Color color = {}) {
    auto mesh = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    // Each face: its normal, and two axes across it, chosen so the corners run clockwise seen from outside.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Cross(kUp, n);
        Vec3 v = Cross(n, u);
        uint32_t base = uint32_t(mesh->positions.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) {
            Vec3 p = n * h + u * (c.x * glm::dot(glm::abs(u), h)) + v * (c.y * glm::dot(glm::abs(v), h));
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
            mesh->colors.push_back(color);
            mesh->uvs.push_back(Vec2(glm::dot(p, u), glm::dot(p, v)) + Vec2(glm::dot(glm::abs(u), h), 0));
        }
        // cross(u, v) == n, so corners in this order run clockwise seen from outside.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(base + i);
    }
    return mesh;
}

/// A flat square on the ground, facing up, UVs in metres.
inline std::shared_ptr<Mesh> Plane(float width, float depth, Color color = {}) {
    auto mesh = std::make_shared<Mesh>();
    float x = width * 0.5f, z = depth * 0.5f;
    mesh->positions = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    mesh->normals.assign(4, kUp);
    mesh->colors.assign(4, color);
    mesh->uvs = {{-x, -z}, {x, -z}, {x, z}, {-x, z}};
    mesh->indices = {0, 3, 2, 0, 2, 1};
    return mesh;
}

}  // namespace eng::test
