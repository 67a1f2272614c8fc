/*
 * Splits the wanted progression into equal bands and works out, for each stage, whether the
 * current value lies in its band and how far along. ConfigureStage must run first, since
 * EvaluateProgress measures against the band it sets. An active stage enters itself in the
 * controller as activeStage and tints the indicator; an inactive one forgets its deployments.
 */
#include "city/wanted/wanted_level_stage.h"

#include <algorithm>

#include "city/wanted/wanted_system_controller_zorv.h"
#include "engine/data/fields.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace OpenWorldZorv {

void ResponseProgressionData::Describe(eng::Fields& f) {
    f("label", label);
    f("amount", amount);
    f("unitType", unitType);
}

void WantedLevelStage::Describe(eng::Fields& f) {
    f("stageLabel", stageLabel);
    f("indicatorColor", indicatorColor);
    f("maxDeployments", maxDeployments, {.min = 0});
    f("deploymentChance", deploymentChance, {.min = 0, .max = 1});
    f("minProgressToTrigger", minProgressToTrigger, {.min = 0, .max = 1});
    f("officerUnits", officerUnits);
    f("minOfficers", minOfficers, {.min = 0});
    f("maxOfficers", maxOfficers, {.min = 0});
    f("patrolCars", patrolCars);
    f("minCars", minCars, {.min = 0});
    f("maxCars", maxCars, {.min = 0});
    f("helicopters", helicopters);
    f("minHelis", minHelis, {.min = 0});
    f("maxHelis", maxHelis, {.min = 0});
}

// Stage 1 of 5 covers 0.2 to 0.4. totalStages must be above zero.
void WantedLevelStage::ConfigureStage(int index, int totalStages) {
    progressStart = float(index) / float(totalStages);
    progressEnd = float(index + 1) / float(totalStages);
}

void WantedLevelStage::EvaluateProgress(WantedSystemControllerZorv& controller, float currentProgress) {
    float band = progressEnd - progressStart;
    // Progress 0.25 in the band 0.2 to 0.4 gives 0.25. A band of no width gives 0 instead of
    // dividing by zero.
    relativeProgress = band > 0 ? std::clamp((currentProgress - progressStart) / band, 0.0f, 1.0f) : 0;
    // Both ends count, so at a boundary two neighbours are active and the later one wins.
    isActive = progressStart <= currentProgress && currentProgress <= progressEnd;
    if (isActive) {
        controller.activeStage = this;
        if (eng::UiImage* indicator = controller.progressIndicator.Get()) {
            // Capped at 1, so a long frame lands on the stage's colour and does not overshoot it.
            float share = std::clamp(2 * controller.world().time().deltaTime, 0.0f, 1.0f);
            eng::Color& c = indicator->color;
            c = {c.r + (indicatorColor.r - c.r) * share, c.g + (indicatorColor.g - c.g) * share,
                 c.b + (indicatorColor.b - c.b) * share, c.a + (indicatorColor.a - c.a) * share};
        }
    } else {
        deploymentsSoFar = 0;
        hasDeployed = false;
    }
}

}  // namespace OpenWorldZorv
