#pragma once
// Shows the city's small objects (props, pickups, the chest) only at the spawn points near the player. Each point
// is bound once to one template; copies of each template are pooled, built a few at a time some seconds after
// the scene starts, and moved between points as the player travels. The distance pass runs only after the player
// has moved far enough since the last one.

#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

class PlayerManager;

namespace OpenWorldZorv {

class InEnvironmentObjectsStreamerZorv : public eng::Component {
public:
    eng::Ref<PlayerManager> playerManager;
    /// Template paths; an empty entry gives its points nothing.
    std::vector<std::string> objectsPrefabs;
    /// Where objects stand, with the rotation they take; point i is bound to template i modulo their number.
    std::vector<eng::Ref<eng::Transform>> objectsSpawnPoints;
    float spawnRadius = 50;       ///< m; points within it hold an object.
    float checkInterval = 0.2f;   ///< s of game time between two passes, at least.
    float movementThreshold = 8;  ///< m the player must have moved since the last pass.
    int poolSizePerPrefab = 10;
    float poolStartDelay = 3;  ///< s of game time after start before the pools are built.
    int framesPerObject = 4;   ///< Frames waited after building each copy.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// One distance pass round the player's position.
    void ProcessSpawning(eng::Vec3 playerPosition);
    /// An idle copy of the template, a new one when its pool is empty, nullptr when it has no pool yet.
    eng::Object* GetFromPool(const std::string& prefab);
    void ReturnToPool(const std::string& prefab, eng::Object* copy);
    void DespawnAll();
    void CleanUp();
    void OnPlayerSwitched();
    void ForceRefresh();
    /// Every pool at once, as the gradual build would leave them.
    void CreatePools();

    /// Idle copies of the template; -1 when it has no pool.
    int PoolCount(const std::string& prefab) const;
    /// The copy shown at point i, or nullptr.
    eng::Object* ShownAt(int point) const;
    /// The template bound to point i; empty when none is.
    std::string BoundPrefab(int point) const;
    size_t ShownCount() const { return activeObjects.size(); }

private:
    eng::Routine BuildPoolsGradually();
    eng::Object* CreateCopy(const std::string& prefab);
    void BindPoints();

    std::map<std::string, std::vector<eng::Ref<eng::Object>>> prefabPools;
    std::map<int, std::string> pointPrefabMap;  ///< By the point's index in objectsSpawnPoints.
    std::map<int, eng::Ref<eng::Object>> activeObjects;
    float sqrSpawnRadius = 0;
    float sqrMovementThreshold = 0;
    double lastCheckTime = 0;
    eng::Vec3 lastPlayerPosition{0};
    eng::Ref<eng::Transform> currentPlayer;
    bool playerCached = false;
    bool running_ = false;
};

}  // namespace OpenWorldZorv
