/*
 * Registers the palette as an asset and finds colours by name in list order, so the first of two
 * equal names wins.
 */
#include "art/palette.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace art {
namespace {
eng::AssetRegistration<Palette> registration("Palette");
}  // namespace

void PaletteColor::Describe(eng::Fields& f) {
    f("name", name);
    f("color", color);
}

void Palette::Describe(eng::Fields& f) {
    f("colors", colors);
}

bool Palette::Find(std::string_view name, eng::Color& out) const {
    for (const PaletteColor& c : colors)
        if (c.name == name) {
            out = c.color;
            return true;
        }
    // On a miss, out keeps the value it came with.
    return false;
}

}  // namespace art
