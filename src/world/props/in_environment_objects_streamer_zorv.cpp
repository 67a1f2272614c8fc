/*
 * Three maps carry the state: idle copies by template path, each point's template by point index,
 * and the copy now shown at each point. OnStart fixes the bindings and starts the routine that
 * fills the pools. OnUpdate follows the player and, once enough time and distance have passed,
 * runs ProcessSpawning, which takes copies from the pools for near points and puts those of far
 * points back. A copy leaves its pool while it is shown, so the same copy is not handed to two
 * points.
 */
#include "world/props/in_environment_objects_streamer_zorv.h"

#include <cfloat>

#include "common/economy/player_economy_manager.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "world/player/player_manager.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<InEnvironmentObjectsStreamerZorv> registration("InEnvironmentObjectsStreamerZorv");

// Left squared to spare the root, so callers compare it with squared limits: a radius of 50 m is
// tested as 2500.
float SqrDistance(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

void InEnvironmentObjectsStreamerZorv::Describe(eng::Fields& f) {
    f("playerManager", playerManager);
    f("objectsPrefabs", objectsPrefabs);
    f("objectsSpawnPoints", objectsSpawnPoints);
    f("spawnRadius", spawnRadius, {.unit = "m", .min = 0});
    f("checkInterval", checkInterval, {.unit = "s", .min = 0});
    f("movementThreshold", movementThreshold, {.unit = "m", .min = 0});
    f("poolSizePerPrefab", poolSizePerPrefab, {.min = 0});
    f("poolStartDelay", poolStartDelay, {.unit = "s", .min = 0});
    f("framesPerObject", framesPerObject, {.min = 0});
}

// In the tutorial running_ stays false, so nothing is bound or pooled and OnUpdate returns at
// once. The squared limits are taken once here; a later change to spawnRadius or movementThreshold
// does not reach them.
void InEnvironmentObjectsStreamerZorv::OnStart() {
    if (PlayerEconomyManager::isTutorial()) return;
    running_ = true;
    sqrSpawnRadius = spawnRadius * spawnRadius;
    sqrMovementThreshold = movementThreshold * movementThreshold;
    StartRoutine(BuildPoolsGradually());
    BindPoints();
}

void InEnvironmentObjectsStreamerZorv::BindPoints() {
    if (objectsSpawnPoints.empty()) {
        eng::log::Error("[Streamer] No spawn points assigned!");
        return;
    }
    if (objectsPrefabs.empty()) return;
    // With 3 templates, point 5 gets template 5 % 3 = 2. An unset point is left unbound but still
    // uses up its index, so the other points keep their templates.
    for (size_t i = 0; i < objectsSpawnPoints.size(); ++i)
        if (objectsSpawnPoints[i]) pointPrefabMap[int(i)] = objectsPrefabs[i % objectsPrefabs.size()];
}

// The copy becomes a child of this object and starts switched off. Callers must expect nullptr,
// when there is no content library or the template gives no object.
eng::Object* InEnvironmentObjectsStreamerZorv::CreateCopy(const std::string& prefab) {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    eng::Object* copy = content ? content->Instantiate(prefab, &object()) : nullptr;
    if (copy) copy->SetActive(false);
    return copy;
}

eng::Routine InEnvironmentObjectsStreamerZorv::BuildPoolsGradually() {
    co_await eng::Seconds(poolStartDelay);
    // By index: the list may be edited while the routine waits.
    for (size_t t = 0; t < objectsPrefabs.size(); ++t) {
        // Held by value, because an edit of the list during a wait could leave a reference
        // dangling.
        const std::string prefab = objectsPrefabs[t];
        if (prefab.empty()) continue;
        // Makes the empty pool before the first copy: from here on GetFromPool builds copies on
        // demand for this template instead of refusing, even with poolSizePerPrefab at 0.
        prefabPools[prefab];
        for (int n = 0; n < poolSizePerPrefab; ++n) {
            // The pool is looked up again for each copy, since CleanUp may have cleared the map
            // during the wait. With the defaults, 10 copies at 4 frames each spread one template
            // over about 40 frames.
            if (eng::Object* copy = CreateCopy(prefab)) prefabPools[prefab].emplace_back(copy);
            co_await eng::Frames(framesPerObject);
        }
    }
}

void InEnvironmentObjectsStreamerZorv::CreatePools() {
    if (objectsPrefabs.empty()) {
        eng::log::Error("[Streamer] No prefabs assigned!");
        return;
    }
    // Copies are added to whatever a pool already holds. A template listed twice has one pool and
    // gets two helpings, 20 copies at the default size.
    for (const std::string& prefab : objectsPrefabs) {
        if (prefab.empty()) continue;
        auto& pool = prefabPools[prefab];
        for (int n = 0; n < poolSizePerPrefab; ++n)
            if (eng::Object* copy = CreateCopy(prefab)) pool.emplace_back(copy);
    }
}

void InEnvironmentObjectsStreamerZorv::OnUpdate() {
    if (!running_) return;
    eng::Object* player = playerManager ? playerManager->CurrentPlayer() : nullptr;
    if (!playerCached || !currentPlayer) {
        if (!player) return;
        currentPlayer.Reset(&player->transform());
        playerCached = true;
    }
    // When the manager reports no player, the passes go on around the transform already held.
    if (player && &player->transform() != currentPlayer.Get()) {
        // The hero got into or out of a vehicle: the next frame follows the new player.
        OnPlayerSwitched();
        return;
    }
    const double now = world().time().time;
    // lastCheckTime moves only when a pass runs, so after the interval the distance is tested
    // every frame and the pass comes as soon as the threshold is reached. Distance counts from the
    // last pass, not along the path: circling within 8 m of that place starts none.
    if (now - lastCheckTime < checkInterval) return;
    const eng::Vec3 position = currentPlayer->position();
    if (SqrDistance(position, lastPlayerPosition) < sqrMovementThreshold) return;
    lastCheckTime = now;
    lastPlayerPosition = position;
    ProcessSpawning(position);
}

void InEnvironmentObjectsStreamerZorv::ProcessSpawning(eng::Vec3 playerPosition) {
    for (size_t i = 0; i < objectsSpawnPoints.size(); ++i) {
        eng::Transform* point = objectsSpawnPoints[i].Get();
        if (!point) continue;
        const int key = int(i);
        auto shown = activeObjects.find(key);
        auto bound = pointPrefabMap.find(key);
        if (SqrDistance(point->position(), playerPosition) <= sqrSpawnRadius) {
            if (shown != activeObjects.end()) {
                // An entry whose copy was destroyed while shown is dropped, and the point gets
                // another copy in this same pass.
                if (shown->second) continue;
                activeObjects.erase(shown);
            }
            if (bound == pointPrefabMap.end()) continue;
            eng::Object* copy = GetFromPool(bound->second);
            // The point stays without an entry, so the next pass tries it again.
            if (!copy) continue;
            // Placed before it is switched on, so that it does not appear for a moment where it
            // last stood.
            copy->transform().SetPose(point->position(), point->rotation());
            copy->SetActive(true);
            activeObjects[key].Reset(copy);
        } else if (shown != activeObjects.end()) {
            // Copied out first, because erasing the entry destroys the reference stored in it.
            eng::Ref<eng::Object> copy = shown->second;
            activeObjects.erase(shown);
            if (!copy) continue;
            copy->SetActive(false);
            if (bound != pointPrefabMap.end()) ReturnToPool(bound->second, copy.Get());
        }
    }
}

eng::Object* InEnvironmentObjectsStreamerZorv::GetFromPool(const std::string& prefab) {
    auto pool = prefabPools.find(prefab);
    if (pool == prefabPools.end()) {
        eng::log::Warning("[Streamer] No pool found for: {}", prefab);
        return nullptr;
    }
    auto& list = pool->second;
    // Takes from the back and discards references whose objects have been destroyed in the
    // meantime.
    while (!list.empty()) {
        eng::Ref<eng::Object> last = list.back();
        list.pop_back();
        if (last) return last.Get();
    }
    eng::log::Info("[Streamer] Self-healing pool for: {}", prefab);
    // The new copy joins the pool only when it is returned, so a pool can outgrow its set size: 12
    // shown at once from a pool of 10 leave 12 idle afterwards.
    return CreateCopy(prefab);
}

// Callers switch the copy off first; this only stores it. Without a pool to hold it, the copy is
// destroyed.
void InEnvironmentObjectsStreamerZorv::ReturnToPool(const std::string& prefab, eng::Object* copy) {
    if (!copy) return;
    auto pool = prefabPools.find(prefab);
    if (pool != prefabPools.end())
        pool->second.emplace_back(copy);
    else
        world().Destroy(*copy);
}

void InEnvironmentObjectsStreamerZorv::DespawnAll() {
    for (auto& [key, copy] : activeObjects) {
        if (!copy) continue;
        copy->SetActive(false);
        auto bound = pointPrefabMap.find(key);
        if (bound != pointPrefabMap.end()) ReturnToPool(bound->second, copy.Get());
    }
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    activeObjects.clear();
}

void InEnvironmentObjectsStreamerZorv::CleanUp() {
    // Must come first: it needs the bindings and the pools to put the shown copies back.
    DespawnAll();
    prefabPools.clear();
    pointPrefabMap.clear();
}

void InEnvironmentObjectsStreamerZorv::OnDestroy() {
    CleanUp();
}

// Shown copies stay where they are, and the next pass sorts them by the new player's position.
void InEnvironmentObjectsStreamerZorv::OnPlayerSwitched() {
    currentPlayer.Reset();
    playerCached = false;
}

void InEnvironmentObjectsStreamerZorv::ForceRefresh() {
    eng::Object* player = playerManager ? playerManager->CurrentPlayer() : nullptr;
    if (!player) return;
    lastCheckTime = 0;
    // The squared distance from here overflows to infinity, which is never below the threshold, so
    // the next OnUpdate past the interval runs a pass even if the player stands still.
    lastPlayerPosition = eng::Vec3(FLT_MAX);
}

int InEnvironmentObjectsStreamerZorv::PoolCount(const std::string& prefab) const {
    auto pool = prefabPools.find(prefab);
    return pool == prefabPools.end() ? -1 : int(pool->second.size());
}

// Also nullptr for a copy destroyed while shown, though ShownCount still counts its entry until a
// pass removes it.
eng::Object* InEnvironmentObjectsStreamerZorv::ShownAt(int point) const {
    auto shown = activeObjects.find(point);
    return shown == activeObjects.end() ? nullptr : shown->second.Get();
}

std::string InEnvironmentObjectsStreamerZorv::BoundPrefab(int point) const {
    auto bound = pointPrefabMap.find(point);
    return bound == pointPrefabMap.end() ? std::string() : bound->second;
}

}  // namespace OpenWorldZorv
