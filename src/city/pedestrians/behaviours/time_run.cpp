/*
 * Adds up frame time while running and withdraws its own permission once the set time has passed.
 */
#include "city/pedestrians/behaviours/time_run.h"

#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem {

void TimeRun::OnBecomeActive() {
    PedestrianBehaviour::OnBecomeActive();
    // Each activation gets the full time, even after an interrupted run.
    _currentRunTime = 0;
}

void TimeRun::Execute(float turnAngle, float) {
    if (eng::Transform* t = PedestrianTransform()) _currentRunTime += t->world().time().deltaTime;
    animatorMethods->FreeWalk(turnAngle, _runSpeed);
    // The test is strict: with a limit of 3 s and frames of 0.5 s, it stops on the seventh frame,
    // at 3.5 s.
    if (_currentRunTime > _runTime) Stop();
}

}  // namespace Trov::PedestrianSystem
