/*
 * Builds a flat four-cornered mesh around the object's origin when the component is enabled,
 * coloured from the palette and, with paving on, patterned by its material. An object that already
 * has a MeshRenderer is left as it is, which also keeps a second enable from adding another. Both
 * colours must be found even with paving off, or nothing is drawn.
 */
#include "art/scenery/ground_plane.h"

#include "art/palette.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace art {
namespace {
eng::ComponentRegistration<GroundPlane> registration("GroundPlane");
}  // namespace

void GroundPlane::Describe(eng::Fields& f) {
    f("size", size, {.unit = "m", .min = 0.01});
    f("color", color);
    f("paving", paving);
    f("slab", slab, {.unit = "m", .min = 0.01});
    f("jointColor", jointColor);
}

void GroundPlane::OnEnable() {
    if (Get<eng::MeshRenderer>()) return;
    auto* library = eng::ContentLibrary::Of(world());
    const Palette* palette = library ? library->Load<Palette>(Palette::kPath) : nullptr;
    eng::Color ground, joint;
    if (!palette || !palette->Find(color, ground) || !palette->Find(jointColor, joint)) {
        eng::log::Error("[Ground] {}: the palette has no colour '{}' or '{}'", object().Path(), color, jointColor);
        return;
    }
    auto mesh = std::make_shared<eng::Mesh>();
    eng::Vec2 h = size * 0.5f;
    mesh->positions = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
    mesh->normals.assign(4, eng::kUp);
    // In metres from the centre, not 0 to 1: a 20 by 20 plane runs from -10 to 10.
    mesh->uvs = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Wound so that both triangles face up like the normals; swapping two indices would turn one
    // over.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    auto material = eng::Material::Make(ground);
    if (paving) {
        material->pattern = eng::Material::Pattern::Paving;
        material->patternCell = slab;
        material->patternColor = joint;
    }
    auto& renderer = object().Add<eng::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    renderer.isStatic = true;
}

}  // namespace art
