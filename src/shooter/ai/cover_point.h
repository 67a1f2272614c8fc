#pragma once
// A spot behind a cover collider that a gunman has found: where he crouches, on which cover, and who found it.

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace QM_CombatCore {
class CombatAIController;
}

namespace QM_ShooterSystem {

struct CoverPoint {
    eng::Vec3 Position{0};
    eng::Ref<eng::Collider> CoverCollider;
    eng::Ref<QM_CombatCore::CombatAIController> combatAI;
};

}  // namespace QM_ShooterSystem
