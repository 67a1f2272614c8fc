#pragma once
// HUD navigation markers: objects with a NavMarker show an icon over themselves while in view, and an arrow at the
// screen's edge pointing their way while out of it, with their distance. The markers follow the camera the HUD
// tracks: the one set with SetCamera (the vehicle switch hands over its own), else the main camera.
//
// HudNavigation draws over its canvas (its object's rectangle, normally stretched over the whole canvas).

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
    float edgeMargin = 70;  ///< Canvas units kept clear at the screen's edges.
    float topMargin = 70;   ///< Canvas units kept clear at the top, where the HUD's panels stand.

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
    /// Moves the edge arrows of `placements` along their edge, in order, until none covers another's icon or
    /// distance; `sizes` are the markers' sizes, `rectSize` the navigation rectangle's.
    void SpreadArrows(std::vector<Placement>& placements, const std::vector<float>& sizes, Vec2 rectSize) const;

private:
    /// The box the edge arrows keep to, from the rectangle's centre.
    void ArrowBox(Vec2 rectSize, Vec2& lo, Vec2& hi) const;

    Ref<Camera> camera_;
};

}  // namespace eng
