/*
 * Builds the list of behaviours a walker chooses from, where position alone decides which one wins
 * when several are allowed to run.
 */
#include "city/pedestrians/behaviours/default_behaviours.h"

#include "city/pedestrians/behaviours/avoid_dynamic_obstacles.h"
#include "city/pedestrians/behaviours/avoid_other_pedestrians.h"
#include "city/pedestrians/behaviours/avoid_static_obstacles.h"
#include "city/pedestrians/behaviours/crossing.h"
#include "city/pedestrians/behaviours/dead.h"
#include "city/pedestrians/behaviours/destination_reached.h"
#include "city/pedestrians/behaviours/has_collided.h"
#include "city/pedestrians/behaviours/hit.h"
#include "city/pedestrians/behaviours/run_away_from_point.h"
#include "city/pedestrians/behaviours/run_forever.h"
#include "city/pedestrians/behaviours/run_towards_point.h"
#include "city/pedestrians/behaviours/stop_at_crossing.h"
#include "city/pedestrians/behaviours/time_run.h"
#include "city/pedestrians/behaviours/walk.h"

namespace Trov::PedestrianSystem {

namespace {
constexpr float kRunSpeed = 1;  // Of the animator's "Speed".
constexpr float kRunTime = 3;   // s
}  // namespace

// A new set is made on each call because a behaviour holds one walker's index, timers and event
// subscriptions, so two walkers cannot share it.
std::vector<std::unique_ptr<PedestrianBehaviour>> DefaultBehaviours::GetBehaviours() {
    std::vector<std::unique_ptr<PedestrianBehaviour>> list;
    list.push_back(std::make_unique<Dead>());
    list.push_back(std::make_unique<Hit>());
    // It has to rank above RunTowardsPoint, which does not stop itself when its path runs out and
    // would otherwise keep the walker running.
    list.push_back(std::make_unique<DestinationReached>());
    list.push_back(std::make_unique<RunTowardsPoint>());
    list.push_back(std::make_unique<RunAwayFromPoint>());
    // At place 5 it outranks Crossing at 12, so a closed kerb holds the walker even if Crossing
    // may still run.
    list.push_back(std::make_unique<StopAtCrossing>());
    list.push_back(std::make_unique<HasCollided>());
    list.push_back(std::make_unique<AvoidStaticObstacles>());
    list.push_back(std::make_unique<Internal::AvoidDynamicObstacles>());
    list.push_back(std::make_unique<Internal::AvoidOtherPedestrians>());
    list.push_back(std::make_unique<TimeRun>(kRunSpeed, kRunTime));
    list.push_back(std::make_unique<RunForever>(kRunSpeed));
    list.push_back(std::make_unique<Crossing>());
    // Walk is allowed again by every reset, so a behaviour added after it would hardly get a turn.
    list.push_back(std::make_unique<Walk>());
    return list;
}

}  // namespace Trov::PedestrianSystem
