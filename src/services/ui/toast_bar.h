#pragma once
// One toast: a label on a background that grows with the text, faded as a whole.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiGroup;
class UiRect;
class UiText;
}  // namespace eng

class ToastBar final : public eng::Component {
public:
    eng::Ref<eng::UiText> text;
    eng::Ref<eng::UiGroup> canvasGroup;
    eng::Ref<eng::UiRect> background;
    float padding = 50;  ///< Canvas units beside the text's own width.

    // Kept by the manager while the toast is shown.
    eng::Vec2 riseStart{0};
    float shift = 0;  ///< Canvas units the newer toasts have pushed it up.
    int serial = 0;   ///< Counts the times it was taken from the pool.

    void Describe(eng::Fields& f) override;
    void SetText(const std::string& message, eng::Color color);
};
