#pragma once
// A message bar that slides in, stays, then fades away upward and hides itself; played each time it is shown.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"

namespace eng {
class UiGroup;
class UiRect;
class UiText;
}  // namespace eng

class NotificationBar final : public eng::Component {
public:
    eng::Ref<eng::UiText> StatusText;
    std::vector<std::string> OrderDeliveredTexts;  ///< One is shown at random; empty keeps the owner's text.
    eng::Ref<eng::UiGroup> canvasgroup;
    eng::Ref<eng::UiRect> rectTransform;
    eng::Vec2 StartPos{0};
    eng::Vec2 EndPos{0};
    float moveDuration = 0.6f;  ///< Game s.
    float stayDuration = 1.5f;  ///< Game s.
    float fadeDuration = 0.5f;  ///< Game s.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;

    bool playing() const { return popupSequence.Active(); }

private:
    eng::TweenHandle popupSequence;
};
