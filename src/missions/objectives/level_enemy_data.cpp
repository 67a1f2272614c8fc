/*
 * Lists one wave's fields by name for the engine's field system, giving SpawnCount a lower bound
 * of 0.
 */
#include "missions/objectives/level_enemy_data.h"

#include "engine/data/fields.h"
#include "engine/scene/transform.h"
#include "missions/points/mission_data.h"

namespace OpenWorldZorv {

void LevelEnemyData::Describe(eng::Fields& f) {
    f("WaveNo", WaveNo);
    f("EnemiesType", EnemiesType);
    f("SpawnPoints", SpawnPoints);
    f("SpawnCount", SpawnCount, {.min = 0});
}

}  // namespace OpenWorldZorv
