#pragma once
// The ration of one ability: charges, the cooldown between uses, and a pending refill by video.

#include <limits>

#include "common/economy/power_up_type.h"
#include "engine/scene/ref.h"

namespace eng {
class Fields;
class UiText;
}  // namespace eng

struct PowerUpData {
    PowerUpType type = PowerUpType::Hook;
    int RewardedCount = 3;         ///< Charges a watched video gives.
    int initialCount = 3;          ///< Charges when the gameplay scene starts.
    float cooldown = 2;            ///< s of game time between two uses.
    eng::Ref<eng::UiText> uiText;  ///< The button's counter; may be empty.
    int currentCount = 3;
    /// Game time before which the next use is refused: the end of the cooldown.
    float lastUseTime = -std::numeric_limits<float>::infinity();
    bool isWaitingForAd = false;
    /// The refill's video is on the screen; cleared when it pays or turns out never to have shown.
    bool adOnScreen = false;

    void Describe(eng::Fields& f);
    void Initialize();
    /// "Ad" while no charge is left, else the count.
    void UpdateUI();
};
