#pragma once
// A target for the shooting range: it may slide to and fro between two points, and when shot down it tips flat
// and stands up again three seconds later.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_Core {
class Damagable;
}

namespace QM_ShooterSystem {

class ShootingCircle : public eng::Component {
public:
    static constexpr float kDownAngle = -90;     ///< deg about the target's own x axis.
    static constexpr float kTurnSeconds = 0.5f;  ///< to tip down or stand up.
    static constexpr float kStandUpDelay = 3;    ///< s lying down.

    bool usePingPong = false;
    eng::Ref<eng::Transform> pointA;
    eng::Ref<eng::Transform> pointB;
    eng::Ref<eng::Transform> objectToMove;
    float moveSpeed = 0.3f;  ///< Trips between the points a second, times two for there and back.
    eng::Ref<QM_Core::Damagable> damagable;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void ResetObject();

private:
    void Fall();
    void TurnTo(float angle);
};

}  // namespace QM_ShooterSystem
