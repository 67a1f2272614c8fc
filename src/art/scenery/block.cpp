/*
 * Builds a box mesh from the component's size and two palette colours when it is enabled, and
 * gives it to a MeshRenderer on the same object. The checks come before the building, so a missing
 * palette or colour logs an error and adds nothing.
 */
#include "art/scenery/block.h"

#include <algorithm>

#include "art/mesh/solid_kit.h"
#include "art/palette.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace art {
namespace {
eng::ComponentRegistration<Block> registration("Block");
}  // namespace

void Block::Describe(eng::Fields& f) {
    f("size", size, {.unit = "m", .min = 0.01});
    f("color", color);
    f("capColor", capColor);
    f("capHeight", capHeight, {.unit = "m", .min = 0});
    f("material", material);
}

void Block::OnEnable() {
    // A renderer declared beside the block, so that other content can point at it, is given the box.
    auto* declared = Get<eng::MeshRenderer>();
    // A second enable stops here too, since the first has set the mesh.
    if (declared && declared->mesh) return;
    auto* library = eng::ContentLibrary::Of(world());
    const Palette* palette = library ? library->Load<Palette>(Palette::kPath) : nullptr;
    eng::Color body, cap;
    if (!palette || !palette->Find(color, body) || !palette->Find(capColor, cap)) {
        eng::log::Error("[Block] {}: the palette has no colour '{}' or '{}'", object().Path(), color, capColor);
        return;
    }
    auto mesh = std::make_shared<eng::Mesh>();
    SolidKit kit{*mesh};
    // The cap takes at most half the height: a size.y of 0.06 with a capHeight of 0.04 gets a cap
    // of 0.03.
    const float capped = std::min(capHeight, size.y * 0.5f);
    const float bodyHeight = size.y - capped;
    // Lowered by half the cap so that the two boxes meet without overlap: at height 1 and cap 0.04
    // the body spans -0.5 to 0.46.
    kit.Box({0, -capped / 2, 0}, {size.x, bodyHeight, size.z}, body);
    if (capped > 0) kit.Box({0, size.y / 2 - capped / 2, 0}, {size.x, capped, size.z}, cap);
    mesh->MarkChanged();
    auto& renderer = declared ? *declared : object().Add<eng::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material ? eng::SharedAsset<eng::Material>(material) : eng::Material::Make({1, 1, 1, 1});
    renderer.isStatic = true;
}

}  // namespace art
