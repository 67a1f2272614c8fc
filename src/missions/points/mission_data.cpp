/*
 * Registers three asset types by name and gives each a random pick from its lists of template
 * paths. The getters share one helper, and with it one rule for an empty list.
 */
#include "missions/points/mission_data.h"

#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::AssetRegistration<FindCatMissionDataConfig> cats("FindCatMissionDataConfig");
eng::AssetRegistration<DeliveryMissionsDataConfig> deliveries("DeliveryMissionsDataConfig");
eng::AssetRegistration<GameEnemiesType> enemies("GameEnemiesType");

// An empty list gives an empty string without drawing a number, and callers must take that as
// nothing to spawn. The upper end of the integer range is exclusive, so a list of 3 yields index
// 0, 1 or 2, each valid.
std::string AnyOf(const std::vector<std::string>& list, eng::Random& random) {
    if (list.empty()) return {};
    return list[size_t(random.Range(0, int(list.size())))];
}
}  // namespace

void FindCatMissionDataConfig::Describe(eng::Fields& f) {
    f("Customers", Customers);
}

std::string FindCatMissionDataConfig::GetCustomer(eng::Random& random) const {
    return AnyOf(Customers, random);
}

void DeliveryMissionsDataConfig::Describe(eng::Fields& f) {
    f("CheckPointParticles", CheckPointParticles);
    f("Customers", Customers);
}

std::string DeliveryMissionsDataConfig::GetCheckPointParticles(eng::Random& random) const {
    return AnyOf(CheckPointParticles, random);
}

std::string DeliveryMissionsDataConfig::GetCustomer(eng::Random& random) const {
    return AnyOf(Customers, random);
}

void GameEnemiesType::Describe(eng::Fields& f) {
    f("Enemies", Enemies);
}

std::string GameEnemiesType::GetRandomEnemy(eng::Random& random) const {
    return AnyOf(Enemies, random);
}

}  // namespace OpenWorldZorv
