#pragma once
// Puts a generated mesh on its object: the object's MeshRenderer (added when missing) draws the named mesh in
// one of a few shared finishes. Vehicle, weapon and prop templates are built from these.

#include <string>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace art {

class ModelPart : public eng::Component {
public:
    enum class Finish {
        Paint,  ///< Lit, in the mesh's own colours.
        Lamp,   ///< Lit by day, glowing in its own colours at night: head, tail and blinker lights.
        Glow,   ///< Always bright (pick-ups, beacons).
        Burnt,  ///< Charred: the mesh's colours darkened nearly to soot (wrecks).
        Glass,  ///< Lit and half see-through, both faces drawn: windows one looks through into a cabin.
    };

    std::string mesh;  ///< A generated mesh's name, "sedan/body".
    Finish finish = Finish::Paint;

    void Describe(eng::Fields& fields) override;
    void OnCreate() override;
    /// The world box round the mesh as the object now stands; false when it has no mesh.
    bool WorldExtent(eng::Vec3& min, eng::Vec3& max) const;
};

constexpr auto EnumNames(ModelPart::Finish) {
    return eng::NameList("Paint", "Lamp", "Glow", "Burnt", "Glass");
}

}  // namespace art
