#pragma once
// A baked navigation mesh and the questions asked of it: paths as corners, straight rays along the surface,
// the nearest walkable point. Baking goes by square tiles, so that a city bakes in reasonable time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/navigation/nav_geometry.h"

namespace eng {

enum class NavPathStatus {
    None,      ///< No path: an end is off the mesh.
    Partial,   ///< The goal cannot be reached; the path ends at the nearest reachable point.
    Complete,  ///< The path ends at the goal's nearest mesh point.
};

struct NavPath {
    std::vector<Vec3> corners;  ///< Start, turns, end; empty without a path.
    NavPathStatus status = NavPathStatus::None;
    float Length() const;
};

/// Where a ray or a nearest-point search ended.
struct NavHit {
    Vec3 position{0};
    Vec3 normal{0};      ///< Of the mesh edge a ray stopped at; zero otherwise.
    float distance = 0;  ///< m; along the ray, or from the asked point.
    bool hit = false;
};

class NavMesh {
public:
    /// Half-height and half-width, m, of the box in which path ends and ray starts are looked for.
    static constexpr float kEndSearchRadius = 2.0f;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Bakes from world triangles; a mesh with no tiles when nothing is walkable.
    static std::unique_ptr<NavMesh> Bake(const NavGeometry& geometry, const NavBakeSettings& settings);
    /// Reads a mesh written by Save; nullptr (and a log line) when the file is missing, damaged or has another key.
    static std::unique_ptr<NavMesh> Load(const std::string& path, uint64_t expectedKey);
    /// Writes by atomic replacement; false (and a log line) when the disk refused.
    bool Save(const std::string& path) const;

    /// The hash of the input it was baked from.
    uint64_t key() const { return key_; }
    int TileCount() const;
    int PolygonCount() const;
    bool Empty() const { return PolygonCount() == 0; }

    /// A path between the mesh points nearest to `from` and `to`; false when either has none near.
    bool FindPath(Vec3 from, Vec3 to, NavPath& path) const;
    /// Walks the surface straight from the mesh point nearest `from` toward `to`; true (with where it stopped) when
    /// an edge blocks it. With no mesh within kEndSearchRadius of `from`, it is blocked at once.
    bool Raycast(Vec3 from, Vec3 to, NavHit& hit) const;
    /// The mesh point nearest to `point` no farther than `radius`; false when there is none.
    bool NearestPoint(Vec3 point, float radius, NavHit& hit) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    uint64_t key_ = 0;
};

}  // namespace eng
