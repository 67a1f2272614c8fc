#pragma once
// Data the mission points and their objectives share: who may have lost a cat, who orders food, and the
// checkpoint effects. Templates are paths of object templates under content/.

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace eng {
class Random;
}

namespace OpenWorldZorv {

class FindCatMissionDataConfig final : public eng::Asset {
public:
    std::vector<std::string> Customers;  ///< Templates carrying a CatMissionCustomer.

    void Describe(eng::Fields& f) override;
    /// Any one, each as likely; empty when there are none.
    std::string GetCustomer(eng::Random& random) const;
};

class DeliveryMissionsDataConfig final : public eng::Asset {
public:
    std::vector<std::string> CheckPointParticles;
    std::vector<std::string> Customers;  ///< Templates carrying a DeliveryMission_Customer.

    void Describe(eng::Fields& f) override;
    std::string GetCheckPointParticles(eng::Random& random) const;
    std::string GetCustomer(eng::Random& random) const;
};

/// The enemies a fight spawns from.
class GameEnemiesType final : public eng::Asset {
public:
    std::vector<std::string> Enemies;

    void Describe(eng::Fields& f) override;
    std::string GetRandomEnemy(eng::Random& random) const;
};

}  // namespace OpenWorldZorv
