#pragma once
// Dresses a character in a random one of its materials, so that a crowd looks varied.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class SkinnedMeshRenderer;
struct Material;
}  // namespace eng

class NPC_skinChanger final : public eng::Component {
public:
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinMesh;
    std::vector<eng::Material*> materials;
    int CurrentAppereance = 0;  ///< Index into materials of the one worn.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    /// Puts the material at `index` on every skinned mesh there is; an index out of range is ignored.
    void UpdateSkin(int index);
};
