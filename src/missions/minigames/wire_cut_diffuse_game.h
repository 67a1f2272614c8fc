#pragma once
// The wire-cut game: scissors sweep back and forth along a wire, and each cut must land while they are over
// the green zone, which moves every round. Four good cuts in a row defuse the bomb; one miss loses.

#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "missions/minigames/bomb_diffuse_game.h"

namespace eng {
class UiButton;
class UiImage;
class UiRect;
}  // namespace eng

namespace OpenWorldZorv {

class WireCutDiffuseGame final : public BombDiffuseGame {
public:
    static constexpr float kZoneMargin = 114;  ///< Bar units the zone keeps from either end of the bar.

    eng::Ref<eng::UiRect> wireBar;
    eng::Ref<eng::UiRect> greenZone;  ///< Moved along x; 0 is the bar's centre.
    eng::Ref<eng::UiRect> scissor;
    float scissorSpeed = 3;  ///< s of one sweep from end to end.
    eng::Ease scissorEase = eng::Ease::InOutSine;
    float greenZoneWidth = 80;                       ///< Bar units.
    float nextRoundDelay = 1.2f;                     ///< Real s after a cut.
    std::vector<eng::Ref<eng::UiImage>> checkboxes;  ///< One per round.
    DiffuseSprite tickSprite;
    DiffuseSprite crossSprite;
    DiffuseSprite emptySprite;  ///< A round not played yet.
    eng::Ref<eng::UiButton> cutButton;
    eng::Ref<eng::UiText> timerText;
    int TotalRound = 4;
    int currentRound = 0;
    bool gameActive = false;
    bool scissorOverZone = false;  ///< Read-out: a cut now would be good.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDisable() override;

    void StartGame() override;
    void StopGame() override;
    void OnCutPressed();

private:
    void StartRound();
    eng::Routine NextRoundAfter();
    float HalfBar() const;
    bool InZone(float x) const;
    void Mark(int round, const DiffuseSprite& sprite);

    eng::TweenHandle scissorTween;
    bool roundOpen_ = false;  ///< A cut counts; closed from a cut until the next round begins.
};

}  // namespace OpenWorldZorv
