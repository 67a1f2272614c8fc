/*
 * Fills in what the setup leaves open: the squared radius on load, and the standard behaviours and
 * spawn choice on first read, also after a null list or empty selector was set.
 */
#include "city/pedestrians/pedestrian_system_options.h"

#include "city/pedestrians/behaviours/default_behaviours.h"
#include "city/pedestrians/default_pedestrian_delegates.h"
#include "engine/data/fields.h"

namespace Trov::PedestrianSystem {

void Area::Describe(eng::Fields& f) {
    f("center", Center, {.unit = "m"});
    f("radius", Radius, {.unit = "m", .min = 0});
    // Derived, so not a field itself: radius 5 gives 25.
    if (f.IsReading()) SqrRadius = Radius * Radius;
}

std::shared_ptr<IBehaviourList> PedestrianSystemOptions::PedestrianBehaviours() {
    if (!behaviours_) behaviours_ = std::make_shared<DefaultBehaviours>();
    return behaviours_;
}

PedestrianSpawnWaypointSelector& PedestrianSystemOptions::SpawnWaypointSelector() {
    if (!selector_) selector_ = &Internal::DefaultPedestrianDelegates::GetRandomSpawnWaypoint;
    return selector_;
}

}  // namespace Trov::PedestrianSystem
