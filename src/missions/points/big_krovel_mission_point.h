#pragma once
// The arena's gate in the city: the first walk in enters at once, later ones offer the arena's enter button,
// which enters after a reward video. Entering fades the screen out and in; behind the fade the hero is taken out
// of the street, the traffic goes and the arena mission begins. No mission timer: each wave keeps its own.

#include "missions/points/base_mission_point.h"

namespace eng {
class UiButton;
}

namespace OpenWorldZorv {

class BigKrovelMissionPoint final : public BaseMissionPoint {
public:
    static constexpr const char* kFirstTimeKey = "IsArenaFirstTime";

    float fadeInTime = 0.2f;   ///< s to full black.
    float fadeOutTime = 0.5f;  ///< s back to the picture.

    void Describe(eng::Fields& f) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnStartMission() override;
    void WatchVideoToEnterArena();
    /// Takes the current player out of the street.
    void HidePlayer();

protected:
    void OnDeSelected() override;
    void OnStarted() override;
    void OnPlayerEnterTrigger() override;

private:
    void EnterAtFullOpacity();
    void HideEnterButton();
    eng::UiButton* EnterButton() const;
};

}  // namespace OpenWorldZorv
