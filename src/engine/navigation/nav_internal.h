#pragma once
// Shared by the navigation .cpp files: the mesh behind NavMesh. Detour's types are only declared here.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/navigation/nav_mesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

using PolyRef = uint32_t;

/// One baked tile as Detour reads it.
struct NavTileBlob {
    int x = 0, y = 0;
    std::vector<uint8_t> data;
};

/// Where the tile grid sits and how large it may grow.
struct NavGridParams {
    Vec3 origin{0};
    float tileWidth = 0;
    int maxTiles = 0;
    int maxPolysPerTile = 0;
};

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<dtQueryFilter> filter;
    NavGridParams grid;

    Impl();
    ~Impl();
    /// Takes the tiles; false when Detour refuses the grid or a tile.
    bool Build(const NavGridParams& params, std::vector<NavTileBlob> tiles);
    /// The polygon nearest to `p` inside the box of these half extents, and the point on it.
    bool Nearest(Vec3 p, Vec3 halfExtents, PolyRef& ref, Vec3& nearest) const;
    std::vector<NavTileBlob> CopyTiles() const;
    /// After a search that fell short of `goal`: the way to the reached polygon truly nearest the goal (the search
    /// itself stops at the one its estimate liked best). Returns the polygon count, and that nearest point.
    int WayToNearestReached(Vec3 goal, PolyRef* path, int maxPath, Vec3& nearest) const;
};

/// Bakes every tile; the grid and tiles are empty when nothing is walkable.
void BakeTiles(const NavGeometry& geometry, const NavBakeSettings& settings, NavGridParams& grid,
               std::vector<NavTileBlob>& tiles);

/// Detour's vectors are float[3] in the same axes as ours.
inline const float* Ptr(const Vec3& v) {
    return &v.x;
}
inline float* Ptr(Vec3& v) {
    return &v.x;
}
inline Vec3 ToVec(const float* f) {
    return Vec3(f[0], f[1], f[2]);
}

}  // namespace eng
