#pragma once
// Guards the hero's speed while he is airborne and not moved by an animation. Each frame it measures his velocity
// from the change of position, takes back what exceeds a horizontal and a vertical limit, damps motion into a
// wall and cancels a rise under a ceiling. The measurement comes before the frame's own corrections, which show in
// the next one; so a steady fall at the limit's double is corrected every other frame.

#include <cstdint>

#include "common/ports/velocity_guard.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class CharacterCapsule;
}  // namespace eng

namespace QM_ParkourSystem {
class ParkourController;
}

namespace QM_SwingSystem {
class SwingController;
}

namespace QM_GrapplingSystem {
class GrapplingHookController;
}

class PlayerVelocityController : public eng::Component, public IVelocityGuard {
public:
    static constexpr float kForceResetSpeed = 1;     ///< m/s above which a push first takes speed off.
    static constexpr float kForceResetShare = 0.2f;  ///< Of the measured velocity.
    static constexpr float kWallHitSpeed = 5;        ///< m/s above which a side contact is damped.

    /// Their own actions suspend the guard: parkour the wall and ceiling handling, the others the limits.
    eng::Ref<QM_ParkourSystem::ParkourController> parkourController;
    eng::Ref<QM_SwingSystem::SwingController> swingController;
    eng::Ref<QM_GrapplingSystem::GrapplingHookController> grapplingHookController;
    float maxHorizontalSpeed = 15;            ///< m/s
    float maxVerticalSpeed = 20;              ///< m/s, up or down.
    float velocityDampingOnCollision = 0.5f;  ///< Share of the horizontal motion kept against a wall.
    bool enableVelocityLimiting = true;
    bool enableCollisionDamping = true;
    bool ignoreWhenGrounded = true;
    bool ignoreInRootMotion = true;
    eng::Ref<eng::CharacterCapsule> controller;  ///< The one on this object when unset.
    eng::Ref<eng::Animator> animator;            ///< The one on this object when unset.

    eng::Vec3 currentVelocity{0};   ///< m/s, measured.
    float currentSpeed = 0;         ///< m/s
    bool isLimitingActive = false;  ///< The guard ran in the last frame.
    eng::Vec3 lastPosition{0};

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Reset() override;
    void ResetVelocityBeforeForce() override;
    void StopVelocity();
    float GetCurrentSpeed() const { return currentSpeed; }
    void SetVelocityLimiting(bool enabled) { enableVelocityLimiting = enabled; }
    void SetCollisionDamping(bool enabled) { enableCollisionDamping = enabled; }

private:
    bool Applies() const;
    void LimitSpeed(float dt);
    void DampCollisions(float dt, uint32_t flags);
    template <class S>
    static bool InAction(const eng::Ref<S>& system) {
        return system && system->InAction();
    }

    /// The hero was against a wall by his side in the last guarded frame. A scrape along a wall is logged once, when
    /// it starts: the damping itself takes his measured speed under the threshold in every other frame of it.
    bool _againstWall = false;
};
