#pragma once
// Floating damage numbers over whatever was hit and death texts over fallen fighters; shown by the
// combat-feedback manager of the world layer.

#include "engine/math/math.h"

class IDamageNumbers {
public:
    virtual ~IDamageNumbers() = default;
    /// Shows `damage` at `point` plus the manager's own offset.
    virtual void SpawnDamage(eng::Vec3 point, float damage) = 0;
    /// Shows one death text at `point` plus the manager's own offset.
    virtual void SpawnDeathParticle(eng::Vec3 point) {}
};
