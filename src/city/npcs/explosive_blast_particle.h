#pragma once
// A reusable blast: it goes off every time its object is switched on, then switches the object off again.

#include "engine/scene/component.h"

namespace QM_ShooterSystem {
class ShooterAmmo;
}

namespace OpenWorldZorv {

class ExplosiveBlastParticle final : public eng::Component {
public:
    QM_ShooterSystem::ShooterAmmo* explosiveAmmo = nullptr;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;

    void Explode();
};

}  // namespace OpenWorldZorv
