/*
 * Spawns one car for each usable entry and counts their destruction through the static event that
 * all EnemyAICar components share. StartObjective fills the list before it subscribes; the handler
 * then ignores cars outside that list and completes the objective once the count reaches the
 * list's length.
 */
#include "missions/objectives/kill_enemies_ai_car_object.h"

#include <algorithm>

#include "common/game_debug_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/objectives/enemy_ai_car.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<KillEnemiesAiCarObject> registration("KillEnemiesAiCarObject");
}

void EnemyAiCarData::Describe(eng::Fields& f) {
    f("Prefab", Prefab);
    f("SpawnPoint", SpawnPoint);
}

void KillEnemiesAiCarObject::Describe(eng::Fields& f) {
    f("enemiesCarData", enemiesCarData);
    f("CarsToDestory", CarsToDestory);
    f("destroyCount", destroyCount);
}

// The event is static and outlives this component, so a handler left behind would be called on a
// destroyed object.
void KillEnemiesAiCarObject::OnDestroy() {
    EnemyAICar::OnEnemyCarDestroy.Remove(this, &KillEnemiesAiCarObject::OnCarDestory);
}

void KillEnemiesAiCarObject::StartObjective() {
    SetIsCompleted(false);
    destroyCount = 0;
    CarsToDestory.clear();
    auto* content = eng::ContentLibrary::Of(world());
    // Entries that are skipped do not enter the list and so lower the target. With four entries,
    // one of them lacking a spawn point, three cars are listed and the third destruction completes
    // the step.
    for (const EnemyAiCarData& entry : enemiesCarData) {
        if (entry.Prefab.empty()) {
            GameDebugZorv::LogWarning("EnemyCar prefab is null in LevelEnemyData");
            continue;
        }
        eng::Transform* point = entry.SpawnPoint.Get();
        if (!point) {
            GameDebugZorv::LogError("Enemy Car Spawn Point Not Assign");
            continue;
        }
        eng::Object* copy =
            content ? content->Instantiate(entry.Prefab, point->position(), point->rotation()) : nullptr;
        if (!copy) continue;
        copy->SetActive(true);
        // A copy without the component stays in the world but is not listed; otherwise the target
        // would include a car that can never report itself.
        if (auto* car = copy->GetInChildren<EnemyAICar>(true))
            CarsToDestory.emplace_back(car);
        else
            GameDebugZorv::LogWarning("{} has no EnemyAICar; it cannot be counted", entry.Prefab);
    }
    EnemyAICar::OnEnemyCarDestroy.Add(this, &KillEnemiesAiCarObject::OnCarDestory);
}

void KillEnemiesAiCarObject::OnCarDestory(EnemyAICar* car) {
    // Matches by identity against the list. The event also fires for cars of other origin, and
    // those must not raise the count.
    const bool ours = std::any_of(CarsToDestory.begin(), CarsToDestory.end(),
                                  [car](const eng::Ref<EnemyAICar>& c) { return c.Raw() == car; });
    if (!ours) return;
    ++destroyCount;
    GameDebugZorv::Log("Killed {}/{}", destroyCount, CarsToDestory.size());
    if (destroyCount >= int(CarsToDestory.size())) {
        CompleteObjective();
        EnemyAICar::OnEnemyCarDestroy.Remove(this, &KillEnemiesAiCarObject::OnCarDestory);
    }
}

void KillEnemiesAiCarObject::ResetObjectives() {
    SetIsCompleted(false);
    destroyCount = 0;
    // Cars already gone are skipped by the null check, and survivors are switched off, not
    // destroyed.
    for (auto& car : CarsToDestory)
        if (car) car->object().SetActive(false);
    CarsToDestory.clear();
    // Left subscribed, the next start would add a second handler and count every car twice.
    EnemyAICar::OnEnemyCarDestroy.Remove(this, &KillEnemiesAiCarObject::OnCarDestory);
}

}  // namespace OpenWorldZorv
