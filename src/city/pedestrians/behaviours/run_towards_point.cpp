/*
 * Sets a destination and runs along the resulting path; arrival is only logged here, and
 * DestinationReached, which ranks higher, brings the walker to a halt.
 */
#include "city/pedestrians/behaviours/run_towards_point.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "engine/platform/log.h"

namespace Trov::PedestrianSystem {

void RunTowardsPoint::SetParams(float runSpeed, eng::Vec3 destination) {
    _runSpeed = runSpeed;
    // Uses PedestrianIndex, so the behaviour must be initialized before its parameters are set.
    API::SetDestination(PedestrianIndex, destination);
    // A new destination reuses the subscription, so one arrival is logged once.
    if (!subscription_)
        subscription_ = Events::OnDestinationReached.Add([this](int index) { DestinationReachedHandler(index); });
}

void RunTowardsPoint::OnDestroy() {
    if (subscription_) Events::OnDestinationReached.Remove(subscription_);
    subscription_ = 0;
}

void RunTowardsPoint::DestinationReachedHandler(int pedestrianIndex) {
    if (pedestrianIndex == PedestrianIndex) eng::log::Info("Point Reached");
}

void RunTowardsPoint::Execute(float turnAngle, float) {
    animatorMethods->FreeWalk(turnAngle, _runSpeed);
}

}  // namespace Trov::PedestrianSystem
