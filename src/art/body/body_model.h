#pragma once
// Gives the skinned renderer on its object a generated body, bound to the skeleton of the rig it belongs to.
// The rig (the parent of the hips, a visual child of the character) is scaled to the build's height. Bodies of
// the same description and palette share one mesh.

#include <memory>

#include "art/body/body_description.h"
#include "engine/scene/component.h"

namespace eng {
struct Mesh;
}

namespace art {

class Palette;

class BodyModel : public eng::Component {
public:
    BodyDescription body;
    /// Empty: the game's palette.
    Palette* palette = nullptr;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;

    /// The generated mesh; empty until first enabled, or when the description names a colour the palette lacks.
    const std::shared_ptr<const eng::Mesh>& mesh() const { return mesh_; }

private:
    bool Generate();

    std::shared_ptr<const eng::Mesh> mesh_;
};

}  // namespace art
