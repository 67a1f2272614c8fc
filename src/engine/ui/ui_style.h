#pragma once
// The one look of every screen: dark translucent rounded panels, one accent colour, Inter, an icon on every action.

#include <string>
#include <string_view>

#include "engine/input/keys.h"

#include "engine/math/math.h"

namespace eng {

class UiPainter;
class UiRect;

namespace ui_style {

inline constexpr Color kPanel{0.06f, 0.07f, 0.10f, 0.78f};
inline constexpr Color kPanelRaised{0.14f, 0.16f, 0.21f, 0.88f};
inline constexpr Color kAccent{1.0f, 0.76f, 0.16f, 1};
inline constexpr Color kText{0.96f, 0.97f, 1.0f, 1};
inline constexpr Color kTextDim{0.70f, 0.73f, 0.80f, 1};
inline constexpr Color kTrack{1, 1, 1, 0.16f};
inline constexpr float kCorner = 18;  ///< Panel corner radius, canvas units.

}  // namespace ui_style

/// A key as its cap reads: "1" for Alpha1, "Shift", "LMB".
std::string KeyCapText(Key key);
/// A small key cap with `label` at the top right corner of the rectangle.
void DrawKeyCap(UiPainter& painter, const UiRect& rect, std::string_view label, float alpha);
/// A line of text centred on a point of the rectangle, in its units.
void DrawLabel(UiPainter& painter, const UiRect& rect, Vec2 center, std::string_view text, float size, Color color,
               float alpha, bool bold = false);

}  // namespace eng
