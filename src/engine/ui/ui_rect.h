#pragma once
// A rectangle of the UI, placed in its parent's rectangle by anchors, y up, in canvas units (1920 x 1080 scaled
// to the screen). The anchors are fractions of the parent; the pivot, a fraction of this rectangle, is the point
// that anchoredPosition places and that rotation and scale turn about.
//
//   anchorMin = anchorMax = (1, 0), pivot (1, 0), anchoredPosition (-40, 40), size (200, 80):
//       a 200 x 80 box 40 units in from the bottom right corner.
//   anchorMin (0, 0), anchorMax (1, 1), size (0, 0): stretched over the parent.

#include <glm/mat3x3.hpp>

#include "engine/math/math.h"
#include "engine/ui/ui_part.h"

namespace eng {

class UiRect final : public UiPart {
public:
    UiRect() : UiPart(Kind::Rect) {}
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 size{100};      ///< Added to the anchors' span: the full size when both anchors agree.
    float rotation = 0;  ///< Degrees, counter-clockwise.
    Vec2 scale{1};

    void Describe(Fields& f) override;

    /// Anchors, pivot and position in one call: a box of `size` at `position` from the anchor point.
    void Place(Vec2 anchor, Vec2 position, Vec2 boxSize, Vec2 pivotAt = Vec2(0.5f));
    /// Over the whole parent, inset by `inset` on every side.
    void Stretch(float inset = 0);

    // Results of the last layout.
    Vec2 rectSize() const { return rectSize_; }
    /// The rectangle in its own units: pivot at the origin.
    Vec2 localMin() const { return -pivot * rectSize_; }
    Vec2 localMax() const { return (Vec2(1) - pivot) * rectSize_; }
    const glm::mat3& localToScreen() const { return toScreen_; }
    Vec2 LocalToScreen(Vec2 local) const;
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenCenter() const;
    /// Screen pixels per local unit along x (scale of canvas and parents; 0 before any layout).
    float pixelScale() const { return pixelScale_; }
    /// Set by layout; stays false for a rectangle under no canvas.
    bool laidOut() const { return laidOut_; }

    /// Places this rectangle in a parent frame (called by the UI's layout pass).
    void ApplyLayout(const glm::mat3& parentToScreen, Vec2 parentMin, Vec2 parentSize, float parentPixelScale);
    /// The root of a canvas: the whole screen at `canvasScale` pixels a unit.
    void ApplyRoot(Vec2 screenSize, float canvasScale);
    /// The root of a canvas in the world: its own size, the pivot at `screenPoint`, `pixelsPerUnit` pixels a unit.
    void ApplyFloating(Vec2 screenPoint, float pixelsPerUnit);
    void ClearLayout() { laidOut_ = false; }

private:
    Vec2 rectSize_{0};
    glm::mat3 toScreen_{1};
    glm::mat3 fromScreen_{1};
    float pixelScale_ = 0;
    bool laidOut_ = false;
};

}  // namespace eng
