#pragma once
// A grenade left lying: it goes off after a fuse of random length, by the rules of its explosive ammunition, and
// is gone.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace QM_ShooterSystem {
class ShooterAmmo;
}

namespace OpenWorldZorv {

class ExplosiveGrenade final : public eng::Component {
public:
    QM_ShooterSystem::ShooterAmmo* explosiveAmmo = nullptr;  ///< A timed explosive.
    eng::Event<> onExplode;
    float MinExplodeTime = 4;  ///< s.
    float MaxExplodeTime = 8;  ///< s.

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    void Explode();
};

}  // namespace OpenWorldZorv
