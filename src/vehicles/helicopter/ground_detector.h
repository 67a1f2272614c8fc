#pragma once
// Looks for the ground under an aircraft with five downward rays (the middle, ahead and behind, left and right)
// and reports how far it is, where, how it slopes, and whether the craft counts as on it.

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Skarn {

class GroundDetector : public eng::Component {
public:
    uint32_t GroundMask = 1u;        ///< Layer mask of the ground: layer 0 only.
    float MaxRayDistance = 300;      ///< m.
    float GroundedThreshold = 2.5f;  ///< m: at or within this the craft is on the ground.
    float SideOffset = 1.5f;         ///< m to the left and right rays.
    float FrontOffset = 2;           ///< m to the front and back rays.

    void Describe(eng::Fields& f) override;
    void OnFixedStep() override;
    /// Casts the rays now; the physics step does it by itself.
    void Detect();

    float DistanceToGround() const { return distanceToGround_; }
    eng::Vec3 GroundPoint() const { return groundPoint_; }
    eng::Vec3 GroundNormal() const { return groundNormal_; }
    float SlopeAngle() const { return slopeAngle_; }
    bool IsGrounded() const { return isGrounded_; }

private:
    float distanceToGround_ = 999;
    eng::Vec3 groundPoint_{0};
    eng::Vec3 groundNormal_{0, 1, 0};
    float slopeAngle_ = 0;
    bool isGrounded_ = false;
};

}  // namespace Skarn
