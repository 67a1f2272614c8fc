#pragma once
// Keeps a mode card's play button disabled, with a countdown, until the total play time reaches the card's
// threshold; then unlocks it for good ("Unlocked_" + the mode's id is stored as 1).

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng

class TimedBaseCardLock final : public eng::Component {
public:
    std::string modeId;
    float unlockAfterSeconds = 0;  ///< Total play time, s; 0 unlocks at once.
    eng::Ref<eng::UiButton> playButton;
    eng::Ref<eng::UiText> infoText;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    std::string UnlockKey() const { return "Unlocked_" + modeId; }
    void CheckUnlock();
    void UnlockPermanently();
    bool IsUnlocked() const;
    /// "<color=#FFD700><b>2</b>m</color> <color=#00FFFF><b>5</b>s</color>" for 125.9 s.
    static std::string FormatTime(float seconds);

private:
    void ShowUnlocked();

    bool missingCounterLogged_ = false;
};
