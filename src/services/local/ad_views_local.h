#pragma once
// Banner views as the local networks draw them: test ads made by the game itself, each labelled as a test, placed
// at a screen anchor and sized in points of a phone's screen. The views hang under this object, which sits below
// the full-screen ad panel and above the game's screens.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace services::local {

class AdViewsLocal final : public eng::Component {
public:
    eng::Ref<eng::Object> bannerTemplate;     ///< Copied for a small banner; its "Heading" and "Caption" texts are set.
    eng::Ref<eng::Object> rectangleTemplate;  ///< Copied for a medium rectangle.
    float unitsPerPoint = 2;                  ///< Canvas units (of 1920 x 1080) for one point of a phone's screen.

    void Describe(eng::Fields& f) override;

    /// A new view named `name`, hidden; `size` in points, a zero width filling the screen's.
    eng::Object* Create(const std::string& name, bool rectangle, eng::Vec2 size, const std::string& heading,
                        const std::string& caption);
    /// Puts the view at an anchor of the screen (0..1 from the bottom left), inside its edges.
    void Place(eng::Object& view, eng::Vec2 anchor) const;
};

}  // namespace services::local
