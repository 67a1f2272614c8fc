#pragma once
// What a navigation mesh is baked from: world-space triangles and the links that join places a walk cannot.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace eng {

/// A jump, drop or ladder between two points of the mesh.
struct NavLinkEnds {
    Vec3 start{0};
    Vec3 end{0};
    float radius = 0.5f;        ///< m; how near the mesh each end must lie.
    bool bidirectional = true;  ///< Otherwise only from start to end.
};

/// World-space triangles, three indices a triangle, and off-mesh links.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    std::vector<NavLinkEnds> links;

    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    /// Two triangles, facing up when the corners run clockwise seen from above.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// The closed surface of an axis-aligned box.
    void AddBox(Vec3 center, Vec3 halfExtents);
    size_t TriangleCount() const { return indices.size() / 3; }
};

/// Settings of a bake, for one kind of walker.
struct NavBakeSettings {
    float agentRadius = 0.4f;  ///< m; the mesh keeps this far from walls and edges.
    float agentHeight = 1.8f;  ///< m; least headroom.
    float maxClimb = 0.4f;     ///< m; highest step walked up or down.
    float maxSlope = 45;       ///< deg; steeper ground is not walked.
    float cellSize = 0.2f;     ///< m; horizontal grain of the bake: finer is truer and slower.
    float cellHeight = 0.05f;  ///< m; vertical grain: the mesh lies up to this far above the ground.
    float tileSize = 32;       ///< m; the mesh is baked in square tiles this wide.
    float minRegionArea = 2;   ///< m²; walkable islands smaller than this are dropped.
    int threads = 0;           ///< Tiles baked at once; 0: as many as the machine has, at most 4.
};

/// A 64-bit hash of the geometry and the settings that shape the mesh (not `threads`).
uint64_t HashBakeInput(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace eng
