#pragma once
// A plain orbit camera that follows a target: the look axes turn it, it pulls back as the target speeds up, and
// it keeps in front of walls between the target and itself. A simpler follow than the hero's own camera.

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class CharacterCapsule;
}

namespace OpenWorldZorv {

class ThirdPersonKrovelCamera final : public eng::Component {
public:
    static constexpr float kWallGap = 0.2f;  ///< m kept in front of what hides the target.

    eng::Ref<eng::Transform> target;
    eng::Vec3 targetOffset{0, 1.6f, 0};     ///< m above the target's origin that the camera looks at.
    float sensitivityX = 180;               ///< Degrees a second per unit of axis.
    float sensitivityY = 120;               ///< Degrees a second per unit of axis.
    float minY = -35;                       ///< Degrees of pitch.
    float maxY = 70;                        ///< Degrees of pitch.
    float baseDistance = 4;                 ///< m
    float maxDistance = 7;                  ///< m
    float distanceSmooth = 8;               ///< 1/s
    float followSmooth = 12;                ///< 1/s
    float rotationSmooth = 15;              ///< 1/s
    float speedDistanceMultiplier = 0.04f;  ///< m of distance per m/s of the target's speed.
    uint32_t collisionMask = 0xffffffffu;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnLateUpdate() override;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float currentDistance() const { return currentDistance_; }

private:
    float yaw_ = 0;
    float pitch_ = 0;
    float currentDistance_ = 4;
    eng::Vec3 followVelocity_{0};
    eng::Ref<eng::CharacterCapsule> controller_;
};

}  // namespace OpenWorldZorv
