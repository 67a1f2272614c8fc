/*
 * Shortens key names for display and draws centred labels and key caps through the painter.
 * DrawKeyCap sizes its box from the measured label, paints it, then hands the text to DrawLabel,
 * so caps and plain labels share one path of parsing and layout.
 */
#include "engine/ui/ui_style.h"

#include <algorithm>

#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace eng {

std::string KeyCapText(Key key) {
    std::string name = NameOf(key);
    // Tested before the Left and Right prefixes are cut, which would otherwise leave "Control".
    if (key == Key::LeftControl || key == Key::RightControl) return "Ctrl";
    // Six letters means one character after "Alpha", so "Alpha1" gives "1".
    if (name.size() == 6 && name.starts_with("Alpha")) return name.substr(5);
    // "LeftShift" gives "Shift"; the arrows keep their side, and a bare "Left" is not cut to
    // nothing.
    if (name.starts_with("Left") && name.size() > 4 && !name.ends_with("Arrow")) return name.substr(4);
    if (name.starts_with("Right") && name.size() > 5 && !name.ends_with("Arrow")) return name.substr(5);
    if (key == Key::Mouse0) return "LMB";
    if (key == Key::Mouse1) return "RMB";
    if (key == Key::Mouse2) return "MMB";
    if (key == Key::Escape) return "Esc";
    if (key == Key::Return) return "Enter";
    return name;
}

void DrawKeyCap(UiPainter& painter, const UiRect& rect, std::string_view label, float alpha) {
    constexpr float kSize = 30;
    TextStyle style{kSize * 0.62f, Color{0.08f, 0.09f, 0.12f, 1}, true};
    // A short label gets a square cap of 30; one measuring 40 gets a cap 54 wide.
    float width = std::max(kSize, MeasureTextWidth(label, style, painter.atlas()) + 14);
    // The cap sticks out 6 units past the corner and grows leftwards and down from there.
    Vec2 hi = rect.localMax() + Vec2(6, 6);
    Vec2 lo = hi - Vec2(width, kSize);
    ShapeStyle cap;
    cap.color = Color{0.93f, 0.94f, 0.97f, 0.95f};
    cap.cornerRadius = 7;
    painter.Shape(rect, lo, hi, cap, alpha);
    DrawLabel(painter, rect, (lo + hi) * 0.5f, label, style.size, style.color, alpha, true);
}

void DrawLabel(UiPainter& painter, const UiRect& rect, Vec2 center, std::string_view text, float size, Color color,
               float alpha, bool bold) {
    auto chars = ParseRichText(text, TextStyle{size, color, bold}, painter.atlas());
    // An empty box without wrapping makes the given point itself the anchor of the centred text.
    TextLayoutOptions options{Vec2(0), false, TextAlign::Center, 1.2f};
    TextLayout layout = LayoutText(chars, painter.atlas(), options);
    painter.Text(rect, center, chars, layout, -1, alpha);
}

}  // namespace eng
