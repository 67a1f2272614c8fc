/*
 * Makes materials in code and lists the fields they are read and written by, under the registered
 * asset name "Material".
 */
#include "engine/render/material.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
AssetRegistration<Material> registration("Material");
}  // namespace

std::shared_ptr<Material> Material::Make(Color color, Surface surface) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->surface = surface;
    // Any alpha below 1 picks Transparent, which also keeps the material out of the shadow
    // casters; Additive has to be set afterwards.
    m->blend = color.a < 1 ? Blend::Transparent : Blend::Opaque;
    return m;
}

void Material::Describe(Fields& f) {
    f("color", color);
    f("emission", emission);
    f("nightEmission", nightEmission, {.min = 0});
    f("blend", blend);
    f("surface", surface);
    f("pattern", pattern);
    f("patternCell", patternCell, {.unit = "m", .min = 0.01});
    f("patternColor", patternColor);
    f("litWindows", litWindows, {.min = 0, .max = 1});
    f("doubleSided", doubleSided);
}

}  // namespace eng
