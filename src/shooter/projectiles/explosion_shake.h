#pragma once
// Part of an explosion's effect: when it goes off, the view shakes, harder the nearer it is. The player's camera
// is asked through the player hub; a plain camera mounted on something (a stand, a rig) is shaken directly.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Transform;
}

namespace QM_ShooterSystem {

class ExplosionShake : public eng::Component {
public:
    float amount = 0.35f;   ///< m of shake at the blast.
    float duration = 0.6f;  ///< s
    float range = 30;       ///< m beyond which nothing shakes.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

private:
    eng::Routine Shake(eng::Ref<eng::Transform> lens, eng::Vec3 rest, float strength);

    /// The lens some shake holds now and its rest, so that two blasts at once agree where it belongs.
    static inline eng::Ref<eng::Transform> shakenLens_;
    static inline eng::Vec3 shakenRest_{0};
    eng::Ref<eng::Transform> lens_;  ///< Shaken now; put back at rest_ if the effect is removed first.
    eng::Vec3 rest_{0};
};

}  // namespace QM_ShooterSystem
