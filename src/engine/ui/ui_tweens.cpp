/*
 * Builds tweens that move or scale a UI rectangle by blending one Vec2 field, picked by a member
 * pointer, from its value at Begin to the target.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>

#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

/// Drives one Vec2 field of a rectangle from its value at the start.
class RectTrack final : public TweenTrack {
public:
    RectTrack(UiRect& rect, Vec2 UiRect::*field, Vec2 to) : rect_(rect), field_(field), to_(to) {}
    void Begin() override { from_ = rect_.*field_; }
    // t is not limited here: from 10 to 20, 0.5 gives 15 and an overshooting 1.1 gives 21.
    void Apply(float t) override { rect_.*field_ = from_ + (to_ - from_) * t; }

private:
    // Held by plain reference, so the rectangle must outlive any use of the track.
    UiRect& rect_;
    Vec2 UiRect::*field_;
    Vec2 from_{0}, to_;
};

}  // namespace

TweenHandle MoveAnchored(Tweens& tweens, UiRect& rect, Vec2 to, float seconds) {
    return tweens.Custom(std::make_unique<RectTrack>(rect, &UiRect::anchoredPosition, to), seconds, &rect);
}

TweenHandle ScaleRect(Tweens& tweens, UiRect& rect, Vec2 to, float seconds) {
    return tweens.Custom(std::make_unique<RectTrack>(rect, &UiRect::scale, to), seconds, &rect);
}

}  // namespace eng
