#pragma once
// Sets up a shooting proving scene's layers before its first frame: the player and the enemies on their own
// layers, aimed at each other, the covers where the cover search looks, and projectiles passing the movement
// capsules so that they meet the hit bones.

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class World;
}

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_ShooterSystem {

class SetShooterLayersForDemo : public eng::Component {
public:
    eng::Ref<QM_CombatCore::FighterCore> player;
    std::vector<eng::Ref<QM_CombatCore::FighterCore>> enemies;
    std::vector<eng::Ref<eng::Object>> covers;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

/// Layer mask of the two movement-capsule layers, "Player" and "Enemy"; 0 for a name the scene does not know.
uint32_t CapsuleLayersMask(eng::World& world);
/// Puts the object on the named layer; nothing for an unknown name.
void PutOnLayer(eng::Object& object, const char* layerName);

}  // namespace QM_ShooterSystem
