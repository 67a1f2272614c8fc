#pragma once
// The attitude indicator: a pitch ladder that rises and falls with the nose and a horizon bar that banks with the
// craft, each with its angle written beside it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiRect;
class UiText;
}  // namespace eng

namespace Skarn {

class GyroscopeViewController : public eng::Component {
public:
    static constexpr float kLadderUnitsPerDegree = 1.5f;

    eng::Ref<eng::Transform> TargetPlayer;
    eng::Ref<eng::UiText> VerticalAngle;
    eng::Ref<eng::UiText> HorisontalAngle;
    eng::Ref<eng::UiRect> Vertical;    ///< The pitch ladder.
    eng::Ref<eng::UiRect> Horisontal;  ///< The horizon bar.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void SetPlayer(eng::Transform* player) { TargetPlayer.Reset(player); }
    void DeletePlayer() { TargetPlayer.Reset(); }
};

}  // namespace Skarn
