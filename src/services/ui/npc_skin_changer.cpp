/*
 * Picks a random material index when the character is created and hands it to UpdateSkin, which
 * puts that one material on the listed meshes.
 */
#include "services/ui/npc_skin_changer.h"

#include "engine/data/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<NPC_skinChanger> registration("NPC_skinChanger");
}

void NPC_skinChanger::Describe(eng::Fields& f) {
    f("skinMesh", skinMesh);
    f("materials", materials);
    f("CurrentAppereance", CurrentAppereance, {.min = 0});
    f.Method("UpdateSkin", &NPC_skinChanger::UpdateSkin);
}

void NPC_skinChanger::OnCreate() {
    // With nothing to dress or nothing to wear, the index from the scene data stays as it was.
    if (skinMesh.empty() || materials.empty()) return;
    CurrentAppereance = world().random("looks").Range(0, int(materials.size()));
    UpdateSkin(CurrentAppereance);
}

void NPC_skinChanger::UpdateSkin(int index) {
    // An empty slot is ignored like a bad index, so the meshes keep their present material.
    if (index < 0 || size_t(index) >= materials.size() || !materials[size_t(index)]) return;
    std::shared_ptr<const eng::Material> material = eng::SharedAsset<eng::Material>(materials[size_t(index)]);
    for (const eng::Ref<eng::SkinnedMeshRenderer>& mesh : skinMesh)
        if (mesh) mesh->material = material;
}
