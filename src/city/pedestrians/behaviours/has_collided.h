#pragma once
// What a bump does to a walker. A car hard enough sends it into the hit reaction or under, a lighter knock shoves
// it 0.1 m and leaves it standing a second while it turns back to its way, and a walker ahead going the same way
// slows the one behind for a few seconds.

#include <cstdint>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"

namespace eng {
struct Contact;
}

namespace Trov::PedestrianSystem {

class HasCollided : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "HasCollided";
    static constexpr float kHitImpact = 6'000'000;   ///< Relative speed times both masses, from which it is `Hit`.
    static constexpr float kDeadImpact = 9'000'000;  ///< From which it is `Dead`.

    HasCollided();
    ~HasCollided() override { HasCollided::OnDestroy(); }

    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;
    void OnDestroy() override;

    void CollisionEnter(int pedestrianIndex, const eng::Contact* collision, ObstacleTypes obstacleType);

private:
    void BumpedIntoPedestrian(const eng::Contact& collision);

    float _time = 1;  ///< s left of the least time it stands.
    uint64_t subscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
