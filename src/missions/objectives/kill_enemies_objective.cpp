/*
 * Spawns enemies wave by wave and follows their deaths through the static EnemyNPC event.
 * StartObjective subscribes and spawns the first wave; HandleEnemyKilled then moves each victim
 * from spawnedEnemies to deadEnemies. An empty spawnedEnemies list is the sign that a wave has
 * fallen, upon which either NextWave spawns the following one after a delay or the objective
 * cleans up and completes.
 */
#include "missions/objectives/kill_enemies_objective.h"

#include "city/npcs/enemy_npc.h"
#include "common/game_debug_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/points/mission_data.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<KillEnemiesObjective> registration("KillEnemiesObjective");

bool Contains(const std::vector<eng::Ref<EnemyNPC>>& list, const EnemyNPC* enemy) {
    for (const auto& e : list)
        if (e.Raw() == enemy) return true;
    return false;
}
}  // namespace

void KillEnemiesObjective::Describe(eng::Fields& f) {
    f("enemiesData", enemiesData);
    f("spawnedEnemies", spawnedEnemies);
    f("deadEnemies", deadEnemies);
    f("killCount", killCount);
    f("currentWave", currentWave);
    f("objectivesText", objectivesText);
}

void KillEnemiesObjective::OnDestroy() {
    EnemyNPC::OnEnemyKilled.Remove(this, &KillEnemiesObjective::HandleEnemyKilled);
}

void KillEnemiesObjective::InitializeObjective() {
    SetIsCompleted(false);
    killCount = 0;
    currentWave = 0;
    spawnedEnemies.clear();
}

void KillEnemiesObjective::StartObjective() {
    EnemyNPC::OnEnemyKilled.Add(this, &KillEnemiesObjective::HandleEnemyKilled);
    if (!objectivesText.empty()) {
        const auto& line = objectivesText[size_t(world().random().Range(0, int(objectivesText.size())))];
        if (auto* hud = GameUiManagerZorv::instance()) hud->ShowObjectiveText(line);
    }
    SpawnWave(currentWave);
}

// The index counts from zero, while the log messages show it from one. An index outside the list
// spawns nothing.
void KillEnemiesObjective::SpawnWave(int index) {
    if (index < 0 || index >= int(enemiesData.size())) return;
    const LevelEnemyData& wave = enemiesData[size_t(index)];
    if (wave.EnemiesType.empty()) {
        GameDebugZorv::LogWarning("Wave {}: No enemy prefabs assigned.", index + 1);
        return;
    }
    if (wave.SpawnPoints.empty()) {
        GameDebugZorv::LogWarning("Wave {}: No spawn points assigned.", index + 1);
        return;
    }
    availableSpawnPoints = wave.SpawnPoints;
    eng::Random& random = world().random();
    const int n = int(availableSpawnPoints.size());
    // Shuffles a copy of the points, swapping each position with itself or a later one: with three
    // points, the first swap draws from 0 to 2, the second from 1 to 2. Taking points from the
    // front afterwards gives a random order without repeats, and the authored list keeps its own
    // order.
    for (int i = 0; i < n; ++i)
        std::swap(availableSpawnPoints[size_t(i)], availableSpawnPoints[size_t(random.Range(i, n))]);
    for (int i = 0; i < wave.SpawnCount; ++i)
        SpawnEnemy(wave);
}

// Each call uses up one point, so a wave cannot have more enemies than points: a SpawnCount of 5
// with three points gives at most three.
void KillEnemiesObjective::SpawnEnemy(const LevelEnemyData& wave) {
    if (availableSpawnPoints.empty()) return;
    eng::Random& random = world().random();
    GameEnemiesType* kind = wave.EnemiesType[size_t(random.Range(0, int(wave.EnemiesType.size())))];
    const std::string enemyTemplate = kind ? kind->GetRandomEnemy(random) : std::string();
    eng::Transform* point = availableSpawnPoints.front().Get();
    // The point is removed before the checks below, so a failed attempt spends it too and the next
    // attempt moves on to another.
    availableSpawnPoints.erase(availableSpawnPoints.begin());
    auto* content = eng::ContentLibrary::Of(world());
    if (enemyTemplate.empty() || !point || !content) return;
    eng::Object* copy = content->Instantiate(enemyTemplate, point->position(), point->rotation());
    if (!copy) return;
    copy->SetActive(true);
    if (auto* enemy = copy->Get<EnemyNPC>())
        spawnedEnemies.emplace_back(enemy);
    else
        GameDebugZorv::LogWarning("{} has no EnemyNPC; its death will not count", enemyTemplate);
}

void KillEnemiesObjective::HandleEnemyKilled(EnemyNPC* enemy) {
    // Also drops a repeated report of the same death, since the first one took the enemy out of
    // the list.
    if (!Contains(spawnedEnemies, enemy)) return;
    ++killCount;
    std::erase_if(spawnedEnemies, [enemy](const eng::Ref<EnemyNPC>& e) { return e.Raw() == enemy; });
    deadEnemies.emplace_back(enemy);
    // The total is rebuilt from the kills plus those still alive, and killCount runs on across
    // waves. After a first wave of four, the first kill in a second wave of three logs 5/7.
    GameDebugZorv::Log("Wave {} Progress: {}/{}", currentWave + 1, killCount, killCount + int(spawnedEnemies.size()));
    if (!spawnedEnemies.empty()) return;
    ++currentWave;
    // currentWave has already moved on: with three waves it reaches 3 after the last one, which
    // fails this test and ends the objective.
    if (currentWave < int(enemiesData.size())) {
        StartRoutine(NextWave());
        return;
    }
    CleanUpEnemies();
    CompleteObjective();
    EnemyNPC::OnEnemyKilled.Remove(this, &KillEnemiesObjective::HandleEnemyKilled);
}

eng::Routine KillEnemiesObjective::NextWave() {
    co_await eng::Seconds(kNextWaveDelay);
    SpawnWave(currentWave);
}

// Living enemies go at once, while the fallen stay for kDeadCleanupDelay. Bodies from every wave
// gather in deadEnemies until this runs, at the end or on a reset.
void KillEnemiesObjective::CleanUpEnemies() {
    for (auto& enemy : spawnedEnemies)
        if (enemy) world().Destroy(enemy->object());
    spawnedEnemies.clear();
    for (auto& enemy : deadEnemies)
        if (enemy) world().Destroy(enemy->object(), kDeadCleanupDelay);
    deadEnemies.clear();
}

void KillEnemiesObjective::ResetObjectives() {
    CleanUpEnemies();
    EnemyNPC::OnEnemyKilled.Remove(this, &KillEnemiesObjective::HandleEnemyKilled);
    killCount = 0;
    currentWave = 0;
    SetIsCompleted(false);
}

}  // namespace OpenWorldZorv
