#pragma once
// A water volume the hero cannot swim in. A hero who walks or falls into it is thrown back out along a high arc,
// toward the nearest of its centre points, and put down on dry ground. A swinging hero passes over it.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace QM_ThirdPerson {
class LocomotionController;
}

namespace OpenWorldZorv {

class EnvironmentWater : public eng::Component {
public:
    static constexpr float kPushHeight = 15;    ///< m at the top of the arc.
    static constexpr float kPushDistance = 40;  ///< m across the ground, whatever the centre point's distance.
    static constexpr float kPushAirTime = 2;    ///< s in the air.

    /// Only their directions from the hero count; put them inland, with open ground that far beyond.
    std::vector<eng::Ref<eng::Object>> CenterPoints;

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;

    /// The centre point nearest to the hero in a straight line, the earlier one on a tie; nullptr without any.
    eng::Transform* GetClosestCenterPoint(const eng::Transform& hero) const;
    eng::Routine DoWallForwardPush(eng::Ref<QM_ThirdPerson::LocomotionController> loco, eng::Vec3 forwardDir,
                                   float height, float forwardDistance, float airTime);
};

}  // namespace OpenWorldZorv
