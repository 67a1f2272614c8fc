#pragma once
// Setting off explosive ammunition without a gun: grenades, blasts and wrecked vehicles do it.

#include "engine/math/math.h"

namespace eng {
class World;
}

namespace QM_ShooterSystem {

class ShooterAmmo;

/// Copies the ammunition's projectile at `position`, unrotated, and arms it; the ammunition's own rules then set it
/// off. Nothing without ammunition or a template.
void ArmExplosive(eng::World& world, ShooterAmmo* ammo, eng::Vec3 position);

}  // namespace QM_ShooterSystem
