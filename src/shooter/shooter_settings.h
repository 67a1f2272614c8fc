#pragma once
// The scene's shooting rules: how fast a character moves while aiming, how long hit marks last, and which layers
// projectiles, the crosshair ray and explosions pass through. One a gameplay scene; a later one replaces it.

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class PlayerController;
}

namespace QM_ShooterSystem {

class ShooterSettings : public eng::Component {
public:
    /// The one in play; empty once it is destroyed.
    static inline eng::Ref<ShooterSettings> instance;

    float aimWalkSpeed = 2.5f;                   ///< m/s, speed cap while aiming in third person.
    float aimRunSpeed = 4.5f;                    ///< m/s, speed cap while aiming in first person.
    float hitEffectLifetime = 2;                 ///< s before a hit mark or spark is removed.
    uint32_t hitBoneMask = 0;                    ///< Layer mask of the hit bones; "HitBone" at creation.
    uint32_t hitIgnoreMask = 1u;                 ///< Layer mask the crosshair ray and projectiles pass through.
    uint32_t explosionIgnoreMask = 0;            ///< Layer mask blasts leave alone, unless the ammunition has its own.
    bool explosionAffectAllLayers = true;        ///< Blasts also hurt fighters the shooter does not count as targets.
    eng::Ref<QM_Core::PlayerController> player;  ///< The first player hub under this object.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
};

}  // namespace QM_ShooterSystem
