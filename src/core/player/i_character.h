#pragma once
// What the character systems ask of the character itself: its animator, its motion and the hand-over of control.
// The ground locomotion system implements both interfaces.

#include <utility>

#include "engine/math/math.h"

namespace eng {
class Animator;
}

namespace QM_Core {

class SystemBase;

class ICharacter {
public:
    virtual ~ICharacter() = default;

    virtual float Gravity() const = 0;  ///< m/s², negative downward.
    virtual eng::Animator* Animator() const = 0;
    virtual void SetAnimator(eng::Animator* animator) = 0;
    /// While set, the hub passes the animator's root motion to the focused system and locomotion stops moving.
    virtual bool UseRootMotion() const = 0;
    virtual void SetUseRootMotion(bool value) = 0;
    /// The camera-relative direction the input asks for.
    virtual eng::Vec3 MoveDir() const = 0;
    virtual bool IsGrounded() const = 0;
    /// While set, the hub dispatches nothing.
    virtual bool PreventAllSystems() const = 0;
    virtual void SetPreventAllSystems(bool value) = 0;
    /// Set while the held item is put away for an action; systems wait for it to clear before they start.
    virtual bool WaitToStartSystem() const = 0;
    virtual void SetWaitToStartSystem(bool value) = 0;

    /// Hands control of the character to `system`.
    virtual void OnStartSystem(SystemBase& system, bool needHandsForAction = false) = 0;
    /// Gives control back to locomotion; does nothing unless `system` is the focused one.
    virtual void OnEndSystem(SystemBase& system) = 0;
};

/// Services of ground locomotion that other systems use while they hold or hand back control.
class LocomotionICharacter {
public:
    virtual ~LocomotionICharacter() = default;

    virtual void ChangeMoveSpeed(float walk, float run, float sprint) = 0;  ///< m/s
    virtual void ResetMoveSpeed() = 0;
    /// Keeps a move from carrying the character off a ledge: the (move direction, velocity) to use instead.
    virtual std::pair<eng::Vec3, eng::Vec3> LedgeMovement(eng::Vec3 currMoveDir, eng::Vec3 currVelocity) = 0;
    virtual void HandleTurningAnimation(bool reset) = 0;
    virtual bool CheckIsGrounded() = 0;
    virtual bool IsOnLedge() const = 0;
    virtual void SetIsOnLedge(bool value) = 0;
    /// reset: back to the sprint speed and running by default; otherwise cap the speed (m/s).
    virtual void SetMaxSpeed(float maxSpeed, bool reset) = 0;
    /// Walks toward a point this frame at `speed` (m/s).
    virtual void ReachDestination(eng::Vec3 dest, float speed) = 0;
    /// Hands a motion to locomotion when a system ends moving: vertical speed (m/s) and velocity (m/s).
    virtual void SetCurrentVelocity(float ySpeed, eng::Vec3 currentVelocity) = 0;
};

}  // namespace QM_Core
