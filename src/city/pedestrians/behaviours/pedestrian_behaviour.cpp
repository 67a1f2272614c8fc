#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

#include "engine/platform/log.h"

namespace Trov::PedestrianSystem {

void PedestrianBehaviour::Initialize(eng::Animator* animator, int pedestrianIndex, int priority) {
    CharacterAnimator = animator;
    PedestrianIndex = pedestrianIndex;
    Priority = priority;
    animatorMethods = std::make_unique<AnimatorMethods>(animator);
}

void PedestrianBehaviour::OnReset() {
    if (_debugBehaviours) eng::log::Info("{} is reset {}", Name, PedestrianIndex);
}

void PedestrianBehaviour::OnBecomeActive() {
    if (_debugBehaviours) eng::log::Info("{} became active for {}", Name, PedestrianIndex);
}

void PedestrianBehaviour::OnBecameInactive() {
    if (_debugBehaviours) eng::log::Info("{} became inactive for {}", Name, PedestrianIndex);
}

void PedestrianBehaviour::Start() {
    _behaviourCanRun = true;
    if (_debugBehaviours) eng::log::Info("Can run {} for {}", Name, PedestrianIndex);
}

void PedestrianBehaviour::Stop() {
    _behaviourCanRun = false;
    if (_debugBehaviours) eng::log::Info("Can't run {} for {}", Name, PedestrianIndex);
}

void PedestrianBehaviour::ActivateBehaviour() {
    if (!_behaviourCanRun) return;
    _behaviourIsActive = true;
    OnBecomeActive();
}

void PedestrianBehaviour::DeactivateBehaviour() {
    _behaviourIsActive = false;
    OnBecameInactive();
}

void PedestrianBehaviour::ResetBehaviour() {
    Stop();
    _behaviourIsActive = false;
    OnBecameInactive();
    OnReset();
}

}  // namespace Trov::PedestrianSystem
