#pragma once
// HUD navigation markers: objects with a NavMarker show an icon over themselves while in view, and an arrow at the
// screen's edge pointing their way while out of it, with their distance. The markers follow the camera the HUD
// tracks: the one set with SetCamera (the vehicle switch hands over its own), else the main camera.
//
// HudNavigation draws over its canvas (its object's rectangle, normally stretched over the whole canvas). The edge
// arrows keep off each other and off the panels and buttons shown on screen at the time (any canvas), sliding
// along the edge to the nearest free spot; a marker in view that would stand on a panel or on another marker slides off
// it.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class Camera;

class NavMarker final : public Component {
public:
    std::string icon = "map-marker";
    Color color{1, 0.76f, 0.16f, 1};
    float size = 56;       ///< Canvas units.
    Vec3 offset{0, 2, 0};  ///< Metres above the object's origin.
    bool showOnScreen = true;
    bool showOffScreen = true;
    bool showDistance = true;

    void Describe(Fields& f) override;
};

class HudNavigation final : public UiGraphic {
public:
    float edgeMargin = 70;      ///< Canvas units kept clear at the screen's edges.
    float topMargin = 70;       ///< Canvas units kept clear at the top, where the HUD's panels stand.
    bool keepOffPanels = true;  ///< Edge arrows avoid the panels and buttons shown on screen.

    HudNavigation() { pointerTarget = false; }
    void Describe(Fields& f) override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;

    /// The camera the markers follow; nullptr goes back to the main camera.
    void SetCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
    Camera* trackedCamera() const;

    struct Placement {
        bool visible = false;  ///< False: nothing drawn for it.
        bool onScreen = false;
        Vec2 at{0};          ///< In the navigation rectangle's units, from its centre.
        float angle = 0;     ///< Off screen: degrees counter-clockwise from right, the way to the target.
        float distance = 0;  ///< Metres from the camera.
    };
    Placement Place(const NavMarker& marker) const;
    /// A rectangle the edge arrows keep off, in the navigation rectangle's units from its centre.
    struct Box {
        Vec2 lo{0};
        Vec2 hi{0};
    };
    /// Moves each edge arrow of `placements`, in order, to the nearest spot along the edge where its icon and
    /// distance cover neither an arrow placed before it nor any of `keepOff` (up a side, or towards the middle of
    /// the top or bottom, when both ways are as near); one with no such spot keeps its place. `sizes` are the
    /// markers' sizes, `rectSize` the navigation rectangle's.
    void SpreadArrows(std::vector<Placement>& placements, const std::vector<float>& sizes, Vec2 rectSize,
                      const std::vector<Box>& keepOff = {}) const;
    /// Slides each marker in view, in order, whose icon or distance would cover one of `keepOff` or a marker in
    /// view placed before it, straight up, down or sideways, the shortest way that stays on screen, until it
    /// stands clear; one with no such place keeps its own.
    void ClearOfPanels(std::vector<Placement>& placements, const std::vector<float>& sizes, Vec2 rectSize,
                       const std::vector<Box>& keepOff) const;
    /// The panels and buttons shown in the last layout, as boxes for SpreadArrows and ClearOfPanels.
    std::vector<Box> ShownPanels(const UiRect& rect) const;

private:
    /// The box the edge arrows keep to, from the rectangle's centre.
    void ArrowBox(Vec2 rectSize, Vec2& lo, Vec2& hi) const;

    Ref<Camera> camera_;
};

}  // namespace eng
