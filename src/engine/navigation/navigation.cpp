/*
 * Gathers a scene's static colliders and links, bakes them at once or on a worker thread, and
 * steps the crowd over the result. BeginFrame puts a finished background mesh to use and starts
 * the scene's bake while baked_ is unset. A new mesh goes in through UseMesh, which rebuilds the
 * crowd and places the agents again. The crowd refers to the mesh, so it is destroyed first.
 * Agents are held as plain pointers and must be removed before they are destroyed.
 */
#include "engine/navigation/navigation.h"

#include <chrono>
#include <future>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_link.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

void CollectSceneGeometry(World& world, NavGeometry& geometry) {
    if (Physics* physics = world.module<Physics>()) {
        StaticGeometry colliders;
        physics->CollectStaticGeometry(colliders);
        // Collider indices count from 0, so they are shifted past vertices already present: after
        // 4 vertices, index 0 becomes 4.
        const int base = int(geometry.vertices.size());
        geometry.vertices.insert(geometry.vertices.end(), colliders.vertices.begin(), colliders.vertices.end());
        for (int i : colliders.indices)
            geometry.indices.push_back(base + i);
    }
    std::vector<NavLink*> links;
    world.FindComponents(links);
    for (NavLink* link : links) {
        if (!link->enabled() || !link->end) continue;
        geometry.links.push_back(
            {link->transform().position(), link->end->position(), link->radius, link->bidirectional});
    }
}

/// A scene's bake on a worker thread, and where its mesh is kept once done.
struct Navigation::PendingBake {
    std::future<std::unique_ptr<NavMesh>> mesh;
    std::string cachePath;
};

namespace {

// Takes both arguments by value, so the worker reads nothing that the scene or a settings change
// could alter meanwhile.
std::unique_ptr<NavMesh> BakeOnWorker(NavGeometry geometry, NavBakeSettings settings) {
    return NavMesh::Bake(geometry, settings);
}

}  // namespace

Navigation::Navigation()
    : mesh_(std::make_unique<NavMesh>()), crowd_(std::make_unique<NavCrowd>(*mesh_)), source_(CollectSceneGeometry) {}

Navigation::~Navigation() {
    DropBackgroundBake();
    crowd_.reset();
    // Agents may outlive this object; clearing the pointer keeps them from calling into it.
    for (NavAgent* agent : agents_)
        agent->navigation_ = nullptr;
}

void Navigation::Add(NavAgent& agent) {
    agents_.push_back(&agent);
    crowd_->Place(agent, agent.transform().position());
}

void Navigation::Remove(NavAgent& agent) {
    crowd_->Remove(agent);
    std::erase(agents_, &agent);
}

void Navigation::BakeScene(World& world) {
    NavGeometry geometry;
    if (source_) source_(world, geometry);
    std::string folder = cacheFolder;
    if (folder.empty() && !world.prefs().folder().empty()) folder = world.prefs().folder() + "/navmesh";
    const std::string name = world.sceneName().empty() ? "scene" : world.sceneName();
    if (!bakeInBackground) {
        Bake(geometry, name, folder);
        return;
    }
    DropBackgroundBake();
    // Set when the bake starts, not when it ends, or BeginFrame would start another every frame.
    baked_ = true;
    const std::string path = folder.empty() ? std::string() : CachePath(folder, name);
    if (!path.empty()) {
        if (auto cached = NavMesh::Load(path, HashBakeInput(geometry, settings))) {
            UseMesh(std::move(cached), true);
            return;
        }
    }
    pending_ = std::make_unique<PendingBake>();
    pending_->cachePath = path;
    pending_->mesh = std::async(std::launch::async, BakeOnWorker, std::move(geometry), settings);
}

void Navigation::FinishBackgroundBake() {
    if (!pending_ || pending_->mesh.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Moved out first, so pending_ is already clear if get() rethrows an exception from the
    // worker.
    std::unique_ptr<PendingBake> done = std::move(pending_);
    std::unique_ptr<NavMesh> mesh = done->mesh.get();
    if (!done->cachePath.empty()) mesh->Save(done->cachePath);
    UseMesh(std::move(mesh), false);
}

void Navigation::DropBackgroundBake() {
    if (!pending_) return;
    // A running bake cannot be cancelled, so this blocks until it ends; its mesh is neither saved
    // nor used.
    pending_->mesh.wait();
    pending_.reset();
}

void Navigation::Bake(const NavGeometry& geometry, std::string_view cacheName) {
    Bake(geometry, cacheName, cacheFolder);
}

void Navigation::Bake(const NavGeometry& geometry, std::string_view cacheName, const std::string& folder) {
    DropBackgroundBake();
    baked_ = true;
    const std::string path = cacheName.empty() || folder.empty() ? std::string() : CachePath(folder, cacheName);
    if (!path.empty()) {
        if (auto cached = NavMesh::Load(path, HashBakeInput(geometry, settings))) {
            UseMesh(std::move(cached), true);
            return;
        }
    }
    auto baked = NavMesh::Bake(geometry, settings);
    if (!path.empty()) baked->Save(path);
    UseMesh(std::move(baked), false);
}

// hadWay is read before the flags are cleared. Links and paths belong to the old mesh, so an agent
// that had a way gets its goal snapped to the new mesh and marked pending; if the snap fails, it
// keeps no way.
void Navigation::UseMesh(std::unique_ptr<NavMesh> mesh, bool fromCache) {
    crowd_.reset();
    mesh_ = std::move(mesh);
    meshFromCache_ = fromCache;
    crowd_ = std::make_unique<NavCrowd>(*mesh_);
    for (NavAgent* agent : agents_) {
        const bool hadWay = agent->hasPath_ || agent->pending_;
        agent->onLink_ = agent->resting_ = agent->hasPath_ = agent->pending_ = false;
        crowd_->Place(*agent, agent->movesBody ? agent->transform().position() : agent->meshPosition_);
        Vec3 snapped;
        if (hadWay && crowd_->Snap(agent->requested_, snapped)) {
            agent->requested_ = agent->end_ = snapped;
            agent->pending_ = true;
        }
    }
}

// "Level 1/a" becomes "Level_1_a". Different names can share a file; the key Load compares tells
// their geometry apart.
std::string Navigation::CachePath(const std::string& folder, std::string_view name) {
    // Scene names come from content; only plain characters reach the file name.
    std::string file;
    for (char c : name)
        file += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return folder + "/" + file + ".navmesh";
}

void Navigation::BeginFrame(World& world) {
    FinishBackgroundBake();
    // An explicit Bake before this point sets baked_ and so replaces the scene's own bake.
    if (!baked_ && !sceneLoading_) BakeScene(world);
}

void Navigation::Animate(World& world, float dt) {
    crowd_->Step(agents_, dt);
}

void Navigation::OnSceneLoaded(World& world) {
    DropBackgroundBake();
    baked_ = false;
    sceneLoading_ = false;
}

void Navigation::OnSceneUnloading(World& world) {
    DropBackgroundBake();
    baked_ = false;
    // Keeps BeginFrame from baking until OnSceneLoaded clears it.
    sceneLoading_ = true;
    UseMesh(std::make_unique<NavMesh>(), false);
}

}  // namespace eng
