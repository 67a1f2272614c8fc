/*
 * Fires the hit trigger on activation, then follows the animator's state on layer 0 to learn when
 * the reaction is over.
 */
#include "city/pedestrians/behaviours/hit.h"

#include "engine/animation/animator.h"

namespace Trov::PedestrianSystem {

void Hit::OnBecomeActive() {
    PedestrianBehaviour::OnBecomeActive();
    animatorMethods->StopMoving();
    if (CharacterAnimator) CharacterAnimator->SetTrigger(_hitState);
}

void Hit::OnBecameInactive() {
    PedestrianBehaviour::OnBecameInactive();
    _stateChanged = false;
}

void Hit::Execute(float, float) {
    // Without an animator the awaited states would never come, so it ends at once.
    if (!CharacterAnimator) {
        Stop();
        return;
    }
    eng::AnimatorStateInfo state = CharacterAnimator->CurrentState(0);
    // The walking state counts only after the hit state was seen; just after the trigger the
    // animator may still report walking, which would end the reaction early.
    if (_stateChanged && state.IsName(_moveState))
        Stop();
    else if (!_stateChanged && state.IsName(_hitState))
        _stateChanged = true;
}

}  // namespace Trov::PedestrianSystem
