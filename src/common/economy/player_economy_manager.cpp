/*
 * Keeps progress directly in the preferences and holds no copy of its own, so a getter reads the
 * stored value at the time of the call. Cash and level changes follow one path: read the count,
 * add within the integer range, write, save. The named level getters are GetMissionLevel with a
 * fixed type.
 */
#include "common/economy/player_economy_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/game_debug_zorv.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"

using OpenWorldZorv::MissionType;

namespace {

int StoredCount(eng::World& world, std::string_view key) {
    // Raising a negative value to 0 here also meets the non-negative total that AddWithoutWrapping
    // expects.
    return std::max(0, world.prefs().GetInt(key, 0));
}

/// A non-negative total plus a signed change, held within 0 .. the largest int.
int AddWithoutWrapping(int total, int amount) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483600 plus 100
    // gives 2147483647.
    int64_t sum = int64_t(total) + int64_t(amount);
    return int(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void StoreAndSave(eng::World& world, std::string_view key, int value) {
    world.prefs().SetInt(key, value);
    world.prefs().Save();
}

}  // namespace

int PlayerEconomyManager::CurrentCash(eng::World& world) {
    return StoredCount(world, CashKey);
}

void PlayerEconomyManager::UpdateCash(eng::World& world, int amount) {
    int total = AddWithoutWrapping(CurrentCash(world), amount);
    StoreAndSave(world, CashKey, total);
    // Raised after the save, so a listener that reads CurrentCash gets this same total.
    OnCashUpdated.Raise(total);
    GameDebugZorv::Log("Cash Updated: {}", total);
}

std::string PlayerEconomyManager::GetKey(MissionType type) {
    return eng::NameOf(type) + "_LevelKey";
}

int PlayerEconomyManager::GetMissionLevel(eng::World& world, MissionType type) {
    return StoredCount(world, GetKey(type));
}

void PlayerEconomyManager::IncreaseMissionLevel(eng::World& world, MissionType type, int amount) {
    // A negative amount lowers the level, but not below 0. Unlike cash, levels raise no event.
    int level = AddWithoutWrapping(GetMissionLevel(world, type), amount);
    StoreAndSave(world, GetKey(type), level);
    GameDebugZorv::Log("{} Level Updated: {}", eng::NameOf(type), level);
}

int PlayerEconomyManager::CurrentDeliveryLevel(eng::World& world) {
    return GetMissionLevel(world, MissionType::Delivery);
}
int PlayerEconomyManager::CurrentFightLevel(eng::World& world) {
    return GetMissionLevel(world, MissionType::Fight);
}
int PlayerEconomyManager::CurrentCatLevel(eng::World& world) {
    return GetMissionLevel(world, MissionType::Cat);
}
int PlayerEconomyManager::CurrentParkourLevel(eng::World& world) {
    return GetMissionLevel(world, MissionType::Parkour);
}
int PlayerEconomyManager::CurrentDiffuseBombLevel(eng::World& world) {
    return GetMissionLevel(world, MissionType::DiffuseBomb);
}
int PlayerEconomyManager::CurrentAntenaMissionLevel(eng::World& world) {
    return GetMissionLevel(world, MissionType::Antena);
}

void PlayerEconomyManager::TutorialComplete(eng::World& world) {
    StoreAndSave(world, TutorialKey, 1);
}

bool PlayerEconomyManager::isExitTut(eng::World& world) {
    // A missing entry counts as 0, so new preferences answer true; any other number, even a
    // negative one, means done.
    return world.prefs().GetInt(ExitTutorialKey, 0) == 0;
}

void PlayerEconomyManager::ExitTutorialComplete(eng::World& world) {
    StoreAndSave(world, ExitTutorialKey, 1);
}
