/*
 * Starts on this walker's destination event and, while it executes, polls the path length until
 * there is a waypoint to head for again.
 */
#include "city/pedestrians/behaviours/destination_reached.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"

namespace Trov::PedestrianSystem {

DestinationReached::DestinationReached() : PedestrianBehaviour(kName) {
    subscription_ = Events::OnDestinationReached.Add([this](int index) { DestinationReachedHandler(index); });
}

void DestinationReached::OnDestroy() {
    // Zeroing the handle makes a second call, such as the destructor's, do nothing.
    if (subscription_) Events::OnDestinationReached.Remove(subscription_);
    subscription_ = 0;
}

void DestinationReached::DestinationReachedHandler(int pedestrianIndex) {
    // The event reaches the handlers of all walkers, so each picks out its own index.
    if (pedestrianIndex != PedestrianIndex) return;
    if (!CanRun()) Start();
}

void DestinationReached::Execute(float, float) {
    if (API::GetPathLength(PedestrianIndex) >= 1)
        Stop();
    else
        animatorMethods->Stop();
}

}  // namespace Trov::PedestrianSystem
