/*
 * Changes the materials on an enemy's meshes when the AI controller on the same object reports
 * that it was selected or dropped as a target. The controller is found at creation, subscribed to
 * at start and released at destruction. Without one, neither event reaches this component and the
 * meshes keep their materials.
 */
#include "melee/effects/target_enemy_highlighter.h"

#include "engine/data/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<TargetEnemyHighlighter> registration("TargetEnemyHighlighter");
}

void MeshData::Describe(eng::Fields& f) {
    f("mesh", mesh);
    f("originalMaterials", originalMaterials);
    f("highlightedMaterials", highlightedMaterials);
}

void TargetEnemyHighlighter::Describe(eng::Fields& f) {
    f("meshesToHiglight", meshesToHiglight);
}

void TargetEnemyHighlighter::OnCreate() {
    enemy.Reset(Get<QM_CombatCore::CombatAIController>());
}

void TargetEnemyHighlighter::OnStart() {
    if (QM_CombatCore::CombatAIController* ai = enemy.Get()) {
        ai->OnSelectedAsTarget.Add(this, &TargetEnemyHighlighter::OnSelected);
        ai->OnRemovedAsTarget.Add(this, &TargetEnemyHighlighter::OnRemoved);
    }
}

void TargetEnemyHighlighter::OnDestroy() {
    if (QM_CombatCore::CombatAIController* ai = enemy.Get()) {
        ai->OnSelectedAsTarget.Remove(this, &TargetEnemyHighlighter::OnSelected);
        ai->OnRemovedAsTarget.Remove(this, &TargetEnemyHighlighter::OnRemoved);
    }
}

void TargetEnemyHighlighter::HighlightMesh(bool higlight) {
    // Order matters: with three entries of which the second lacks a list, only the first changes,
    // both when highlighting and when restoring.
    for (const MeshData& entry : meshesToHiglight) {
        // An entry without both lists ends the walk; the entries after it keep what they wear.
        if (entry.highlightedMaterials.empty() || entry.originalMaterials.empty()) return;
        eng::SkinnedMeshRenderer* renderer = entry.mesh.Get();
        // A missing renderer, unlike a missing list, skips only its own entry.
        if (!renderer) continue;
        // Both lists are known to be filled by now, which front() below depends on: on an empty
        // vector it is undefined.
        const std::vector<eng::Material*>& wear = higlight ? entry.highlightedMaterials : entry.originalMaterials;
        renderer->material = eng::SharedAsset<eng::Material>(wear.front());
    }
}

}  // namespace QM_CombatSystem
