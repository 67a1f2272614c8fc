#pragma once
// The root of a piece of UI. Canvases from every loaded scene are drawn together, lowest sorting order first
// (among equals, the older first), and scaled from a reference of 1920 x 1080: the scale is a geometric blend of
// the width and height ratios, `match` 0 following the width and 1 the height.
//
// A canvas in the world (a bar over someone's head) is no bigger than its own rectangle: the rectangle's pivot
// stands where the canvas's object appears through the main camera, a canvas unit `unitSize` metres at that
// distance, so it faces the camera and shrinks as it goes away. Behind the camera, or with no camera, it is not
// drawn.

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
    bool worldSpace = false;
    float unitSize = 0.005f;  ///< Metres a canvas unit, in the world.

    void Describe(Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per canvas unit for a screen of this many pixels.
    float ScaleFor(Vec2 screenSize) const;
    /// Lays out a canvas in the world for a screen of this many pixels; false when it is not to be drawn.
    bool PlaceInWorld(Vec2 screenSize);
};

}  // namespace eng
