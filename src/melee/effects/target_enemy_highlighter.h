#pragma once
// Dresses an enemy in highlight materials while he is the player's target, and back in his own when he is not.
// The brain raises the two events it listens to.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
struct Material;
class SkinnedMeshRenderer;
}  // namespace eng

namespace QM_CombatCore {
class CombatAIController;
}

namespace QM_CombatSystem {

/// One body of the enemy and the materials it wears either way; a renderer draws with the first of each list.
struct MeshData {
    eng::Ref<eng::SkinnedMeshRenderer> mesh;
    std::vector<eng::Material*> originalMaterials;
    std::vector<eng::Material*> highlightedMaterials;

    void Describe(eng::Fields& f);
};

class TargetEnemyHighlighter : public eng::Component {
public:
    std::vector<MeshData> meshesToHiglight;
    eng::Ref<QM_CombatCore::CombatAIController> enemy;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void HighlightMesh(bool higlight);

private:
    void OnSelected() { HighlightMesh(true); }
    void OnRemoved() { HighlightMesh(false); }
};

}  // namespace QM_CombatSystem
