/*
 * Holds the state of one ration and shows its count on the button, while the usage manager decides
 * when charges are taken or refilled.
 */
#include "world/powerups/power_up_data.h"

#include <string>

#include "engine/data/fields.h"
#include "engine/ui/ui_text.h"

void PowerUpData::Describe(eng::Fields& f) {
    f("type", type);
    f("RewardedCount", RewardedCount, {.min = 0});
    f("initialCount", initialCount, {.min = 0});
    f("cooldown", cooldown, {.unit = "s", .min = 0});
    f("uiText", uiText);
    f("currentCount", currentCount);
    f("lastUseTime", lastUseTime, {.unit = "s"});
    f("isWaitingForAd", isWaitingForAd);
}

void PowerUpData::Initialize() {
    isWaitingForAd = adOnScreen = false;
    currentCount = initialCount;
    // Minus infinity lies before any game time, so the first use meets no cooldown.
    lastUseTime = -std::numeric_limits<float>::infinity();
    UpdateUI();
}

void PowerUpData::UpdateUI() {
    if (eng::UiText* text = uiText.Get()) text->SetText(currentCount <= 0 ? "Ad" : std::to_string(currentCount));
}
