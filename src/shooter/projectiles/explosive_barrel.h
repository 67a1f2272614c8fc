#pragma once
// A drum that goes up when it is shot to pieces: its Damagable's death sets off a blast of its ammunition where
// it stands, and the drum itself is gone.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class Damagable;
}

namespace QM_ShooterSystem {

class ShooterAmmo;

class ExplosiveBarrel : public eng::Component {
public:
    ShooterAmmo* explosiveAmmo = nullptr;  ///< Must explode on a timer; a fuse of 0 goes off at once.
    eng::Event<> onExplode;
    eng::Ref<QM_Core::Damagable> damagable;  ///< Found on the same object at creation.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Explode();

private:
    bool exploded_ = false;
};

}  // namespace QM_ShooterSystem
