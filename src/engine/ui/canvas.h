#pragma once
// The root of a piece of UI. Canvases from every loaded scene are drawn together, lowest sorting order first
// (among equals, the older first), and scaled from a reference of 1920 x 1080: the scale is a geometric blend of
// the width and height ratios, `match` 0 following the width and 1 the height.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float match = 0.5f;
    /// A heads-up display: its buttons are pressed by touch or by their keys, and do not free the pointer.
    bool hud = false;

    void Describe(Fields& f) override;
    void OnCreate() override;

    /// Screen pixels per canvas unit for a screen of this many pixels.
    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace eng
