/*
 * Maps the fields of one arena wave to named content entries, with seconds as the unit for times
 * and zero as the lowest number.
 */
#include "missions/objectives/arena_wave_data.h"

#include "engine/data/fields.h"
#include "missions/points/mission_data.h"

namespace OpenWorldZorv {

void ArenaWaveData::Describe(eng::Fields& f) {
    f("WaveNo", WaveNo);
    f("WaveTime", WaveTime, {.unit = "s", .min = 0});
    f("RewardAmount", RewardAmount, {.min = 0});
    f("EnemiesType", EnemiesType);
    f("EnemyCount", EnemyCount, {.min = 0});
    f("DelayBetweenSpawns", DelayBetweenSpawns, {.unit = "s", .min = 0});
}

}  // namespace OpenWorldZorv
