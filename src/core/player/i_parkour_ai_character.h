#pragma once
// The same questions as IAICharacter for a parkour system with an agent-driven host, whose actions start and end
// without arguments. Nothing in the game implements it yet.

#include "engine/math/math.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

namespace QM_ThirdPerson {

class IParkourAICharacter {
public:
    virtual ~IParkourAICharacter() = default;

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
    virtual void OnStartParkourAction() = 0;
    virtual void OnEndParkourAction() = 0;
};

}  // namespace QM_ThirdPerson
