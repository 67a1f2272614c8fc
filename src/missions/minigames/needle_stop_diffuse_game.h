#pragma once
// The needle game: dials whose needles spin at random speeds, each stopped by its own button, whose place in the
// row of buttons is shuffled every game. A needle stopped close to upright fills its dial green; all of them
// defuse the bomb. One stopped outside the band turns its dial red and loses.

#include <vector>

#include "engine/scene/ref.h"
#include "missions/minigames/bomb_diffuse_game.h"

namespace eng {
class UiButton;
class UiImage;
class UiRect;
}  // namespace eng

namespace OpenWorldZorv {

class Sound;

/// One dial: its needle, the fill that reports the stop, and the button that stops it.
struct SlotData {
    eng::Ref<eng::UiRect> rotator;  ///< Turned about its pivot, counter-clockwise.
    eng::Ref<eng::UiImage> filler;
    eng::Ref<eng::UiButton> stopButton;
    bool completed = false;
    float angle = 0;  ///< deg, 0 upright.
    float speed = 0;  ///< deg/s

    void Describe(eng::Fields& f);
};

class NeedleStopDiffuseGame final : public BombDiffuseGame {
public:
    static constexpr float kSuccessDelay = 0.3f;  ///< Real s after the last good fill.
    static constexpr float kFailureFill = 0.3f;   ///< s of the red fill.
    static constexpr float kFailureDelay = 0.4f;  ///< Real s after the red fill.

    std::vector<SlotData> slots;  ///< Reordered by every start.
    Sound* StopSound = nullptr;
    eng::Ref<eng::Transform> buttonsParent;  ///< Holds the stop buttons in a row, in the slots' order.
    eng::Ref<eng::UiText> timerText;
    float minSpeed = 80;        ///< deg/s
    float maxSpeed = 260;       ///< deg/s
    float correctMin = -14;     ///< deg, the winning band around upright.
    float correctMax = 14;      ///< deg
    float fillDuration = 0.6f;  ///< s of a good stop's fill.
    bool gameActive = false;
    int doneCount = 0;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDisable() override;

    void StartGame() override;
    void StopGame() override { gameActive = false; }
    void OnStopPressed(int index);

private:
    void ResetSlots();
    void ShuffleSlots();
    void OnGoodFill();
    void OnBadFill();
};

}  // namespace OpenWorldZorv
