/*
 * Turns a part's mesh name and finish into a set-up MeshRenderer when the component is created.
 * Meshes come from the model library and materials from a cache per finish, so parts with equal
 * settings share both.
 */
#include "art/models/model_part.h"

#include "art/models/model_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace art {
namespace {
eng::ComponentRegistration<ModelPart> registration("ModelPart");

std::shared_ptr<const eng::Material> FinishMaterial(ModelPart::Finish finish) {
    // Indexed by the enumerator, Paint 0 to Glass 4. A further finish needs a larger array and its
    // own case, or the material stays null.
    static std::shared_ptr<eng::Material> materials[5];
    auto& m = materials[int(finish)];
    if (m) return m;
    switch (finish) {
        case ModelPart::Finish::Paint:
            m = eng::Material::Make({1, 1, 1, 1});
            break;
        case ModelPart::Finish::Lamp:
            m = eng::Material::Make({1, 1, 1, 1});
            m->emission = {0.08f, 0.08f, 0.08f, 1};
            m->nightEmission = 1.6f;
            break;
        case ModelPart::Finish::Glow:
            m = eng::Material::Make({1, 1, 1, 1}, eng::Material::Surface::Unlit);
            break;
        case ModelPart::Finish::Burnt:
            m = eng::Material::Make({0.17f, 0.15f, 0.14f, 1});
            break;
        case ModelPart::Finish::Glass:
            m = eng::Material::Make({1, 1, 1, 0.45f});
            m->blend = eng::Material::Blend::Transparent;
            m->doubleSided = true;
            break;
    }
    return m;
}

}  // namespace

void ModelPart::Describe(eng::Fields& f) {
    f("mesh", mesh);
    f("finish", finish);
}

void ModelPart::OnCreate() {
    auto found = FindModelMesh(mesh);
    // An unknown name is logged and leaves the object as it was, with no renderer added or
    // altered.
    if (!found) {
        eng::log::Error("[ModelPart] {}: no generated mesh '{}'", name(), mesh);
        return;
    }
    auto* renderer = object().Get<eng::MeshRenderer>();
    // A renderer already on the object is reused, and its mesh and material are replaced.
    if (!renderer) renderer = &object().Add<eng::MeshRenderer>();
    renderer->mesh = found;
    renderer->material = FinishMaterial(finish);
    // A lamp sits on the body it lights, whose shadow already covers its own.
    if (finish == Finish::Lamp) renderer->castShadows = false;
}

}  // namespace art

namespace art {

// Moves the mesh's local bounds into world space on each call, so the result follows the current
// transform. On false, min and max are left untouched.
bool ModelPart::WorldExtent(eng::Vec3& min, eng::Vec3& max) const {
    auto* renderer = object().Get<eng::MeshRenderer>();
    if (!renderer || !renderer->mesh) return false;
    eng::Bounds b = renderer->mesh->bounds().Transformed(transform().localToWorld());
    min = b.min;
    max = b.max;
    return true;
}

}  // namespace art
