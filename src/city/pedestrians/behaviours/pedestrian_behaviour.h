#pragma once
// One thing a walker can be doing. Each walker owns a list of these in priority order; every frame the first one
// allowed to run becomes current and drives the animator.

#include <memory>
#include <string>

#include "city/pedestrians/behaviours/animator_methods.h"

namespace eng {
class Random;
class Transform;
}  // namespace eng

namespace Trov::PedestrianSystem {

class PedestrianBehaviour {
public:
    explicit PedestrianBehaviour(std::string name) : Name(std::move(name)) {}
    virtual ~PedestrianBehaviour() = default;

    std::string Name;  ///< The class name; the key the walker keeps it under.
    int Priority = 0;  ///< Its place in the walker's list; 0 ranks first.
    int PedestrianIndex = 0;
    eng::Animator* CharacterAnimator = nullptr;
    std::unique_ptr<AnimatorMethods> animatorMethods;

    virtual void Execute(float turnAngle, float moveSpeed) = 0;
    /// Tear-down: leaves the event hub.
    virtual void OnDestroy() {}
    virtual void Initialize(eng::Animator* animator, int pedestrianIndex, int priority);
    virtual void OnReset();
    virtual void OnBecomeActive();
    virtual void OnBecameInactive();

    void Start();
    void Stop();
    bool CanRun() const { return _behaviourCanRun; }
    bool IsRunning() const { return _behaviourIsActive; }
    void ActivateBehaviour();
    void DeactivateBehaviour();
    void ResetBehaviour();

protected:
    /// The transform that carries the walker's animator (the walker's own without one).
    eng::Transform* PedestrianTransform();
    /// Where the walker heads now; false while its path is empty.
    bool CurrentTarget(eng::Vec3& target) const;
    /// The walkers' own random sequence, so that nothing else in the city moves them.
    eng::Random& Random();

    bool _debugBehaviours = false;
    eng::Transform* _pedestrianTransform = nullptr;

private:
    bool _behaviourCanRun = false;
    bool _behaviourIsActive = false;
};

}  // namespace Trov::PedestrianSystem
