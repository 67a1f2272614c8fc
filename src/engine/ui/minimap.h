#pragma once
// The round minimap: a picture of the city around a followed object (the player), turned so that its heading is
// up, with icons for objects that carry a MinimapIcon. Icons come and go at run time with their components:
//
//   MinimapIcon::Add(car, "car", ui_style::kAccent);   // a mission marks the car it spawned
//   MinimapIcon::Remove(car);                          // and clears it again
//
// World positions map onto the picture by x (east) and z (north) within worldMin..worldMax; the picture's top row
// is the north edge.

#include <memory>
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class MinimapIcon final : public Component {
public:
    std::string icon = "map-marker";  ///< A name in the icon font.
    Color color{1, 0.76f, 0.16f, 1};
    float size = 40;         ///< Canvas units.
    bool keepOnEdge = true;  ///< Out of range: pinned to the rim, pointing the way; otherwise hidden.

    void Describe(Fields& f) override;

    /// Marks an object; an existing icon is updated.
    static MinimapIcon& Add(Object& object, std::string icon, Color color);
    /// Takes the icon off an object; nothing when it has none.
    static void Remove(Object& object);
};

class Minimap final : public UiGraphic {
public:
    Ref<Transform> follow;
    std::shared_ptr<UiTexture> picture;  ///< The city seen from above; none draws a plain disc.
    Vec2 worldMin{-300, -300};           ///< Metres, x and z of the picture's lower left (south-west).
    Vec2 worldMax{300, 300};
    float range = 120;  ///< Metres from the centre to the rim.
    bool turnWithHeading = true;

    Minimap() { color = Color{1, 1, 1, 1}; }
    void Describe(Fields& f) override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;

    /// Where an icon sits in the map's rectangle (its own units, from the centre), or nothing when hidden.
    std::optional<Vec2> IconOffset(const MinimapIcon& icon) const;

private:
    float Radius() const;
    float HeadingDegrees() const;
    Vec2 FollowPoint() const;
};

}  // namespace eng
