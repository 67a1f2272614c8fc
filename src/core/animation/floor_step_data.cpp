#include "core/animation/floor_step_data.h"

#include <algorithm>
#include <cctype>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {

/// A shared material's name is the last part of its path; a material made in code has none.
std::string NameOf(const eng::Material& material) {
    const std::string& path = material.path();
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

}  // namespace

FloorStepData::FloorStepData(eng::Transform&, FootStepEffects* effects, eng::Transform& ground, eng::Collider&,
                             bool onlyTakeTag)
    : stepEffects(effects) {
    tag = ground.object().tag();
    if (onlyTakeTag) return;
    // Floors differ by the material they are drawn with; nothing in the city is a terrain, and our materials
    // carry no texture, so the texture name stays empty.
    if (auto* renderer = ground.object().Get<eng::MeshRenderer>(); renderer && renderer->material)
        materialName = NameOf(*renderer->material);
}

}  // namespace QM_ThirdPerson
