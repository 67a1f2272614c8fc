#pragma once
// The police response to the player's violence: the kinds of units, what each report adds, and one stage of the
// wanted level with what it sends and how often.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace eng {
class Fields;
}

namespace OpenWorldZorv {

class WantedSystemControllerZorv;

enum class ResponseUnitType : int32_t { Officer = 0, Civilian = 1, PatrolCar = 2, Helicopter = 3 };
constexpr auto EnumNames(ResponseUnitType) {
    return eng::NameList("Officer", "Civilian", "PatrolCar", "Helicopter");
}

struct ResponseProgressionData {
    std::string label;  ///< For the designer only.
    float amount = 0;   ///< Progression one report of this type adds.
    ResponseUnitType unitType = ResponseUnitType::Officer;

    void Describe(eng::Fields& f);
};

struct WantedLevelStage {
    std::string stageLabel;  ///< For the designer only.
    eng::Color indicatorColor{1, 0, 0, 1};
    int maxDeployments = 1;                 ///< Deployments while the stage stays active.
    float deploymentChance = 0;             ///< 0..1: of a further deployment after the first.
    float minProgressToTrigger = 0;         ///< 0..1 within the stage, for a further deployment.
    std::vector<std::string> officerUnits;  ///< Templates.
    int minOfficers = 0, maxOfficers = 0;
    std::vector<std::string> patrolCars;
    int minCars = 0, maxCars = 0;
    std::vector<std::string> helicopters;
    int minHelis = 0, maxHelis = 0;

    float progressStart = 0, progressEnd = 0;
    bool isActive = false;
    bool hasDeployed = false;
    int deploymentsSoFar = 0;  ///< May go below zero when a deployment of several units loses them one by one.
    float relativeProgress = 0;

    void Describe(eng::Fields& f);
    /// The band of stage `index` of `totalStages`: [index / total, (index + 1) / total].
    void ConfigureStage(int index, int totalStages);
    void EvaluateProgress(WantedSystemControllerZorv& controller, float currentProgress);
};

}  // namespace OpenWorldZorv
