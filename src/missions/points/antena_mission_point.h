#pragma once
// The signal mast: walking in offers the HUD's activate button, and only that button starts the mission. While it
// runs the mast shows its working state, a bar fills over ActivationTime and its sign counts dots.

#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"
#include "missions/points/base_mission_point.h"

class SpriteFiller;

namespace eng {
class UiButton;
class WorldText;
}  // namespace eng

namespace OpenWorldZorv {

class AntenaMissionPoint final : public BaseMissionPoint {
public:
    static constexpr float kDotSeconds = 0.5f;  ///< Real s between the sign's dots.

    float ActivationTime = 60;  ///< s for the bar to fill.
    eng::Ref<SpriteFiller> filler;
    eng::Ref<eng::Object> ActiveObject;
    eng::Ref<eng::Object> De_ActiveObject;
    eng::Ref<eng::WorldText> ProcessingText;

    void Describe(eng::Fields& f) override;
    void OnTriggerExit(eng::Collider& other) override;

protected:
    void OnSelected() override;
    void OnDeSelected() override;
    void OnStarted() override;
    void OnPlayerEnterTrigger() override;

private:
    void ClearButton();
    void StopDots();
    void OnFilled();
    eng::Routine Dots();

    eng::Ref<eng::UiButton> ActivateAntenaBtn;
    eng::TweenHandle fillTween;
    eng::RoutineHandle dotTween;
};

}  // namespace OpenWorldZorv
