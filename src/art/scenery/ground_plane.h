#pragma once
// A flat square of ground on its object's origin, coloured from the palette: the floor of small scenes such as
// the cast's line-up. Its collider, when it needs one, is content's to add.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace art {

class GroundPlane : public eng::Component {
public:
    eng::Vec2 size{20, 20};  ///< m, along x and z.
    std::string color = "grey";
    bool paving = true;    ///< Slabs with joints, else plain.
    eng::Vec2 slab{1, 1};  ///< m, one paving slab.
    std::string jointColor = "charcoal";

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
};

}  // namespace art
