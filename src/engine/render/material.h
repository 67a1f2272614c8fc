#pragma once
// How a surface looks. Materials are shared: every renderer pointing at the same one is drawn in one batch, so a
// change shows on all of them. Windows, road markings and paving are drawn by the shader from the UVs (in metres
// as the generators lay them out), not modelled.

#include <cstdint>
#include <memory>

#include "engine/data/asset.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace eng {

struct MaterialSettings {
    enum class Blend { Opaque, Transparent, Additive };
    enum class Surface {
        Lit,    ///< Sun, ambient, shadow and fog.
        Unlit,  ///< Its colour as it is (fog still applies).
        Water,  ///< Moving waves, the sky's reflection and the sun's glint; transparent at the shore.
    };
    enum class Pattern {
        None,
        Windows,  ///< A grid of windows, one a cell; at night a share of them lights up.
        Road,     ///< Asphalt; u across the road from its centre, dashed centre line, solid edge lines.
        Paving,   ///< Square slabs with joints and a little variation between slabs.
        Zebra,    ///< Crossing stripes across u.
    };

    Color color{1, 1, 1, 1};     ///< Multiplies the vertex colours.
    Color emission{0, 0, 0, 1};  ///< Added light, unaffected by sun or shadow (lamps, screens, signs).
    float nightEmission = 0;     ///< At night the surface glows in its own colour this strongly (street lamps).
    Blend blend = Blend::Opaque;
    Surface surface = Surface::Lit;
    Pattern pattern = Pattern::None;
    Vec2 patternCell{3, 3.5f};                  ///< Metres of UV a pattern cell covers (a window and its wall; a slab).
    Color patternColor{0.16f, 0.22f, 0.3f, 1};  ///< Glass, line paint or joint colour.
    float litWindows = 0.45f;                   ///< Share of windows lit at night.
    bool doubleSided = false;
};

/// An asset, so that renderers pointing at it keep it when they are copied; made with Make (or std::make_shared),
/// or loaded from content, where its file's name is what tells one floor from another.
struct Material : Asset, MaterialSettings, std::enable_shared_from_this<Material> {
    Material() = default;
    Material(const Material& other) : Asset(), MaterialSettings(other), std::enable_shared_from_this<Material>() {}
    Material& operator=(const Material& other) {
        MaterialSettings::operator=(other);
        return *this;
    }

    static std::shared_ptr<Material> Make(Color color, Surface surface = Surface::Lit);
    void Describe(Fields& fields) override;
};

constexpr auto EnumNames(MaterialSettings::Blend) {
    return NameList("Opaque", "Transparent", "Additive");
}
constexpr auto EnumNames(MaterialSettings::Surface) {
    return NameList("Lit", "Unlit", "Water");
}
constexpr auto EnumNames(MaterialSettings::Pattern) {
    return NameList("None", "Windows", "Road", "Paving", "Zebra");
}

}  // namespace eng
