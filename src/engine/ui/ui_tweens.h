#pragma once
// Tweens of UI rectangles, beside the fades, fills and typing that images, texts and groups take directly:
//
//   MoveAnchored(tweens, rect, Vec2(0, -40), 0.6f).SetEase(Ease::OutBack);
//   ScaleRect(tweens, rect, Vec2(3), 1).SetClock(TweenClock::Real);

#include "engine/math/math.h"
#include "engine/tween/tweens.h"

namespace eng {

class UiRect;

/// To an anchored position, from where the rectangle is when the tween starts.
TweenHandle MoveAnchored(Tweens& tweens, UiRect& rect, Vec2 to, float seconds);
TweenHandle ScaleRect(Tweens& tweens, UiRect& rect, Vec2 to, float seconds);

}  // namespace eng
