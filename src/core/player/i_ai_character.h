#pragma once
// What an action system asks of a host that a navigation agent moves rather than the player: its motion, its
// animator and agent, and the hand-over around each action, during which the host stops steering and may put
// its held item away.

#include "engine/math/math.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

namespace QM_ThirdPerson {

class IAICharacter {
public:
    virtual ~IAICharacter() = default;

    virtual float Gravity() const = 0;  ///< m/s², negative downward.
    virtual eng::Animator* Animator() const = 0;
    virtual void SetAnimator(eng::Animator* animator) = 0;
    virtual bool WaitToStartSystem() const = 0;
    virtual void SetWaitToStartSystem(bool value) = 0;
    virtual eng::NavAgent* NavigationAgent() const = 0;
    virtual void SetNavigationAgent(eng::NavAgent* agent) = 0;
    virtual bool UseRootMotion() const = 0;
    virtual void SetUseRootMotion(bool value) = 0;
    virtual eng::Vec3 MoveDir() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool PreventParkourAction() const = 0;
    /// An action begins: stopMovement leaves the body to the action's animation; unEquip puts away an item that
    /// asks for it; itemBecomeUnUsable stops the held item's pose.
    virtual void OnStartAction(bool unEquip, bool stopMovement, bool itemBecomeUnUsable) = 0;
    /// The action that OnStartAction began is over; calls come in pairs.
    virtual void OnEndAction() = 0;
    virtual bool IsBusy() const = 0;
    virtual void SetIsBusy(bool value) = 0;
};

}  // namespace QM_ThirdPerson
