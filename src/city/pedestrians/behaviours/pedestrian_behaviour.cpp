/*
 * Holds what the behaviours share: their link to one walker and two separate flags, one for being
 * allowed to run and one for being active. Start and Stop change only the permission.
 * ActivateBehaviour and DeactivateBehaviour change the active flag and call the hooks that
 * subclasses extend.
 */
#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/pedestrian.h"
#include "engine/animation/animator.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem {

// Must come before any Execute, because animatorMethods is null until then and the subclasses use
// it unchecked.
void PedestrianBehaviour::Initialize(eng::Animator* animator, int pedestrianIndex, int priority) {
    CharacterAnimator = animator;
    PedestrianIndex = pedestrianIndex;
    Priority = priority;
    animatorMethods = std::make_unique<AnimatorMethods>(animator);
}

eng::Transform* PedestrianBehaviour::PedestrianTransform() {
    // Looked up on first use and kept; a failed lookup is tried again on the next call.
    if (!_pedestrianTransform) {
        if (CharacterAnimator)
            _pedestrianTransform = &CharacterAnimator->transform();
        else if (Pedestrian* p = API::GetPedestrian(PedestrianIndex))
            _pedestrianTransform = &p->transform();
    }
    return _pedestrianTransform;
}

bool PedestrianBehaviour::CurrentTarget(eng::Vec3& target) const {
    target = API::GetCurrentWaypointPosition(PedestrianIndex);
    // A position that is not finite means there is no target, so callers must test the result
    // before using the vector.
    return eng::IsFinite(target);
}

// Needs a transform to reach the world, so call it only once the walker exists.
eng::Random& PedestrianBehaviour::Random() {
    eng::Transform* t = PedestrianTransform();
    return t->world().random("walkers");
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
    // The permission is left alone, so a behaviour interrupted by a higher one can become active
    // again later.
    _behaviourIsActive = false;
    OnBecameInactive();
}

void PedestrianBehaviour::ResetBehaviour() {
    // Stop has to precede OnReset, because Walk's override calls Start there and a later Stop
    // would undo it.
    Stop();
    _behaviourIsActive = false;
    OnBecameInactive();
    OnReset();
}

}  // namespace Trov::PedestrianSystem
