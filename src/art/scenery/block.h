#pragma once
// A box of one palette colour centred on its object, with a lighter cap on its top: the walls, steps, beams and
// platforms of small yards. Its collider, when it needs one, is content's to add. A block drawn with a material of
// content's (planks, grass) tells the hero's steps what it is made of.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {
struct Material;
}

namespace art {

class Block : public eng::Component {
public:
    eng::Vec3 size{1};  ///< m
    std::string color = "grey";
    std::string capColor = "offWhite";
    float capHeight = 0.04f;            ///< m; 0 for none.
    eng::Material* material = nullptr;  ///< Content's material; none: a plain one of its own.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
};

}  // namespace art
