#pragma once
// The navigation module: one mesh for the scene in play, the questions asked of it, and the crowd of agents.
//
// The mesh is baked from the scene's static colliders and off-mesh links at the first frame of each scene (or
// when Bake is called), and kept on disk in `cacheFolder` under the scene's name with a hash of the geometry and
// settings: a cache baked from other input, or damaged, is baked again and replaced. With `bakeInBackground` a
// scene's bake runs on a worker thread while frames go on (the game in a window, whose loading screen must keep
// moving); otherwise that first frame lasts as long as the bake, so that every run sees the mesh at the same frame.
//
// Agents step in the animation phase of the frame, before the animation module, so that they move after the
// frame's updates and routines have set their destinations; root motion then adds to the move, and the next
// step takes that on. Late updates (cameras) see where everything ended up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/module.h"

namespace eng {

class NavAgent;
class NavCrowd;

class Navigation final : public Module {
public:
    /// m; how far from a destination the nearest mesh point is looked for.
    static constexpr float kDestinationSearchRadius = 20;

    /// Fills the geometry a scene's mesh is baked from.
    using GeometrySource = std::function<void(World& world, NavGeometry& geometry)>;

    Navigation();
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    std::string_view ModuleName() const override { return "Navigation"; }

    NavBakeSettings settings;
    /// Where baked meshes are kept between runs; empty: the "navmesh" folder of the player's profile, when the
    /// world has one, and otherwise nowhere.
    std::string cacheFolder;
    /// A scene's bake (when not read from the cache) runs on a worker thread; until it is done the empty mesh is
    /// in use and agents stand. A bake still running when the scene goes is waited for and dropped.
    bool bakeInBackground = false;

    /// Replaces what scenes are baked from (the default: static colliders and NavLink components).
    void SetGeometrySource(GeometrySource source) { source_ = std::move(source); }
    /// Bakes the scene's mesh now, from the cache when it holds the same input.
    void BakeScene(World& world);
    /// Bakes this geometry (kept in the cache under `cacheName` when both are given) and puts every agent on it.
    void Bake(const NavGeometry& geometry, std::string_view cacheName = {});
    /// Whether the mesh in use was read from the cache rather than baked.
    bool meshFromCache() const { return meshFromCache_; }
    /// Whether a bake is running in the background.
    bool baking() const { return pending_ != nullptr; }
    /// The mesh in use; empty (never null) before the first bake and when nothing is walkable.
    const NavMesh& mesh() const { return *mesh_; }

    bool FindPath(Vec3 from, Vec3 to, NavPath& path) const { return mesh_->FindPath(from, to, path); }
    bool Raycast(Vec3 from, Vec3 to, NavHit& hit) const { return mesh_->Raycast(from, to, hit); }
    bool NearestPoint(Vec3 point, float radius, NavHit& hit) const { return mesh_->NearestPoint(point, radius, hit); }

    // Module steps
    void BeginFrame(World& world) override;
    void Animate(World& world, float dt) override;
    /// No bake while a scene is read in over frames: half a scene would be baked for nothing and would replace the
    /// whole scene's mesh in the cache.
    void OnSceneUnloading(World& world) override;
    /// The scene is all there and active: bake it (or read it from the cache) at the next frame.
    void OnSceneLoaded(World& world) override;

private:
    friend class NavAgent;

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Bake(const NavGeometry& geometry, std::string_view cacheName, const std::string& folder);
    void UseMesh(std::unique_ptr<NavMesh> mesh, bool fromCache);
    /// Takes in a background bake once it is done.
    void FinishBackgroundBake();
    /// Waits for a background bake and throws its mesh away.
    void DropBackgroundBake();
    static std::string CachePath(const std::string& folder, std::string_view name);

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;
    GeometrySource source_;
    struct PendingBake;
    std::unique_ptr<PendingBake> pending_;
    bool baked_ = false;
    bool sceneLoading_ = false;  ///< Between a scene's unloading and the next one's being loaded.
    bool meshFromCache_ = false;
};

/// The default geometry of a scene: the physics module's static colliders and every active NavLink.
void CollectSceneGeometry(World& world, NavGeometry& geometry);

}  // namespace eng
