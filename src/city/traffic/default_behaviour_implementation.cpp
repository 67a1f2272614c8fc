/*
 * Turns traffic events into started and stopped behaviours for the car whose index the event
 * carries. Initialize hooks the handlers to the static events of MovementInfo and Events, and
 * OnDestroy or the destructor unhooks them. Path events make a handler ask the car's MovementInfo
 * again, obstacle events make it read the nearest obstacle or the type that went out of view, and
 * the outcome goes to the car through API. The handlers keep no record of running behaviours,
 * apart from the NoWaypoints flag in MovementInfo.
 */
#include "city/traffic/default_behaviour_implementation.h"

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/avoid_reverse.h"
#include "city/traffic/behaviours/curve_slow_down.h"
#include "city/traffic/behaviours/decelerate.h"
#include "city/traffic/behaviours/follow_player.h"
#include "city/traffic/behaviours/follow_vehicle.h"
#include "city/traffic/behaviours/forward.h"
#include "city/traffic/behaviours/give_way.h"
#include "city/traffic/behaviours/no_waypoints.h"
#include "city/traffic/behaviours/overtake.h"
#include "city/traffic/behaviours/overtake_player.h"
#include "city/traffic/behaviours/overtake_stationary_player.h"
#include "city/traffic/behaviours/stop_in_distance.h"
#include "city/traffic/behaviours/stop_in_point.h"
#include "city/traffic/behaviours/temp_stop.h"
#include "city/traffic/events.h"
#include "city/traffic/i_traffic_participant.h"
#include "city/traffic/movement_info.h"
#include "city/traffic/traffic_participant_lookup.h"
#include "city/traffic/vehicle_component.h"
#include "common/game_debug_zorv.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace Trov::TrafficSystem {

// Covers both ways to the end: if OnDestroy has already run, _registered is false and the manager
// is not asked to unregister this object a second time.
DefaultBehaviourImplementation::~DefaultBehaviourImplementation() {
    RemoveListeners();
    if (_registered) UrbanSystem::Internal::DestroyableManager::Instance().Unregister(this);
}

// Stores a pointer to vehicles, not a copy, so the data must stay alive until OnDestroy clears the
// pointer.
DefaultBehaviourImplementation* DefaultBehaviourImplementation::Initialize(Internal::AllVehiclesData& vehicles,
                                                                           int knownWaypoints) {
    _allVehicles = &vehicles;
    _knownWaypoints = knownWaypoints;
    UrbanSystem::Internal::DestroyableManager::Instance().Register(this);
    _registered = true;
    // These events are static and outlive this object, so each Add here needs its RemoveAll in
    // RemoveListeners; a listener left behind would be called on a destroyed object.
    MovementInfo::OnKnownListUpdated.Add(this, &DefaultBehaviourImplementation::KnownListUpdated);
    MovementInfo::OnStopWaypointsUpdated.Add(this, &DefaultBehaviourImplementation::StopWaypointsUpdated);
    MovementInfo::OnGiveWayWaypointsUpdated.Add(this, &DefaultBehaviourImplementation::GiveWayWaypointsUpdated);
    MovementInfo::OnSlowDownWaypointsUpdated.Add(this, &DefaultBehaviourImplementation::SlowDownWaypointsUpdated);
    Events::OnObstaclesUpdated.Add(this, &DefaultBehaviourImplementation::ObstaclesUpdated);
    Events::OnObstacleRemoved.Add(this, &DefaultBehaviourImplementation::ObstacleRemoved);
    Events::OnVehicleActivated.Add(this, &DefaultBehaviourImplementation::VehicleActivated);
    Events::OnVehicleCrashed.Add(this, &DefaultBehaviourImplementation::VehicleCrashed);
    return this;
}

void DefaultBehaviourImplementation::OnDestroy() {
    _registered = false;
    RemoveListeners();
    // The null pointer also marks the object as torn down: the handlers that read car data test it
    // first and return.
    _allVehicles = nullptr;
}

void DefaultBehaviourImplementation::RemoveListeners() {
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
    MovementInfo::OnStopWaypointsUpdated.RemoveAll(this);
    MovementInfo::OnGiveWayWaypointsUpdated.RemoveAll(this);
    MovementInfo::OnSlowDownWaypointsUpdated.RemoveAll(this);
    Events::OnObstaclesUpdated.RemoveAll(this);
    Events::OnObstacleRemoved.RemoveAll(this);
    Events::OnVehicleActivated.RemoveAll(this);
    Events::OnVehicleCrashed.RemoveAll(this);
}

void DefaultBehaviourImplementation::KnownListUpdated(int v) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    MovementInfo& info = _allVehicles->Movement(v);
    // With _knownWaypoints at 3, a path with 2 waypoints left starts NoWaypoints and one with 3
    // stops it.
    if (info.RemainingPathLength() < _knownWaypoints) {
        // The known-list event comes with every path change, so the flag lets the behaviour start
        // only on the step from enough waypoints to too few, and stop only on the step back.
        if (!info.NoWaypoints) {
            info.NoWaypoints = true;
            API::StartVehicleBehaviour<NoWaypoints>(v);
        }
    } else if (info.NoWaypoints) {
        info.NoWaypoints = false;
        API::StopVehicleBehaviour<NoWaypoints>(v);
    }
}

void DefaultBehaviourImplementation::StopWaypointsUpdated(int v) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    // The event says only that the answer may have changed, not which way, so the path is asked
    // again and the behaviour started or stopped to match.
    if (_allVehicles->Movement(v).HasStopWaypoints())
        API::StartVehicleBehaviour<StopInPoint>(v);
    else
        API::StopVehicleBehaviour<StopInPoint>(v);
}

void DefaultBehaviourImplementation::GiveWayWaypointsUpdated(int v) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    if (_allVehicles->Movement(v).HasGiveWayWaypoints())
        API::StartVehicleBehaviour<GiveWay>(v);
    else
        API::StopVehicleBehaviour<GiveWay>(v);
}

void DefaultBehaviourImplementation::SlowDownWaypointsUpdated(int v) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    // This can arrive while Decelerate is already wanted, because AddSlowDownPoint raises the
    // event for each mark it sets, not just for the first.
    if (_allVehicles->Movement(v).HasSlowDownWaypoints())
        API::StartVehicleBehaviour<Decelerate>(v);
    else
        API::StopVehicleBehaviour<Decelerate>(v);
}

// Answers false unless the obstacle's rigid body belongs to an object with an ITrafficParticipant
// and this car has a component. It is asked once per ObstaclesUpdated event, not continuously.
bool DefaultBehaviourImplementation::ShouldFollow(int v, const Obstacle& obstacle) const {
    if (!obstacle.Collider) return false;
    eng::RigidBody* body = obstacle.Collider->attachedRigidBody();
    if (!body) return false;
    ITrafficParticipant* participant = body->object().Get<ITrafficParticipant>();
    VehicleComponent* self = _allVehicles ? _allVehicles->Vehicle(v) : nullptr;
    if (!participant || !self) return false;
    // A participant that reports touching this car's own colliders is not followed.
    if (participant->AlreadyCollidingWith(self->colliders())) return false;
    // The sign of the dot product tells whether both head roughly the same way: 60 degrees apart
    // gives 0.5 and the car follows, while crossing at 90 degrees gives 0 and oncoming gives -1,
    // and it does not.
    return eng::Dot(eng::Normalized(self->GetHeading()), eng::Normalized(participant->GetHeading())) > 0;
}

// Expects _allVehicles to be set, which ObstaclesUpdated has checked. The car's component hears of
// the player even when the obstacle turns out to have no participant; in that case only a warning
// is logged and no behaviour starts.
void DefaultBehaviourImplementation::PlayerSeen(int v, const Obstacle& obstacle) {
    VehicleComponent* self = _allVehicles->Vehicle(v);
    if (self) self->OnPlayerDetect();
    if (ParticipantOfBody(obstacle.Collider)) {
        // Already on its way round him: it hands back to following by itself once past.
        auto* passing = API::GetVehicleBehaviourOfType<OvertakeStationaryPlayer>(v);
        if (!passing || !passing->IsActive()) API::StartVehicleBehaviour<FollowPlayer>(v);
        return;
    }
    std::string name = obstacle.Collider ? obstacle.Collider->object().name() : std::string("The player");
    GameDebugZorv::LogWarning(
        "{} is a vehicle but does not implement the ITrafficParticipant interface. If this is your player, attach the "
        "PlayerComponent or your own implementation of the interface.",
        name);
}

void DefaultBehaviourImplementation::ObstaclesUpdated(int v) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    // ObstacleSensor raises this event when the nearest owner or its type changes, not every
    // frame, so the choice made here stands until then. Behaviours for other types are not stopped
    // here: if a wall becomes nearest while a car is still in view, AvoidReverse starts and
    // FollowVehicle keeps running.
    const Obstacle& obstacle = _allVehicles->Movement(v).closestObstacle;
    switch (obstacle.ObstacleType) {
        case ObstacleTypes::Player:
            PlayerSeen(v, obstacle);
            break;
        case ObstacleTypes::TrafficVehicle:
            if (ShouldFollow(v, obstacle)) API::StartVehicleBehaviour<FollowVehicle>(v);
            break;
        case ObstacleTypes::DynamicObject:
            API::StartVehicleBehaviour<StopInDistance>(v);
            break;
        case ObstacleTypes::StaticObject:
            API::StartVehicleBehaviour<AvoidReverse>(v);
            break;
        default:
            break;
    }
}

// ObstacleSensor reports a type as removed once nothing of that type is left in its boxes, so with
// two dynamic objects ahead StopInDistance lasts until both are gone. It raises removals before
// the update for a new nearest obstacle, so old reactions end before new ones begin.
void DefaultBehaviourImplementation::ObstacleRemoved(int v, ObstacleTypes type) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    switch (type) {
        case ObstacleTypes::Player:
            if (VehicleComponent* self = _allVehicles->Vehicle(v)) self->OnPlayerDetectionRemoved();
            GameDebugZorv::Log("Player Undetect");
            API::StopVehicleBehaviour<FollowPlayer>(v);
            // Overtaking can have taken over from following by now, so both are stopped; the
            // traffic vehicle case does the same.
            API::StopVehicleBehaviour<OvertakePlayer>(v);
            break;
        case ObstacleTypes::TrafficVehicle:
            API::StopVehicleBehaviour<FollowVehicle>(v);
            API::StopVehicleBehaviour<Overtake>(v);
            break;
        case ObstacleTypes::DynamicObject:
            API::StopVehicleBehaviour<StopInDistance>(v);
            break;
        case ObstacleTypes::StaticObject:
            API::StopVehicleBehaviour<AvoidReverse>(v);
            break;
        case ObstacleTypes::Other:
        case ObstacleTypes::Road:
            break;
        default:
            GameDebugZorv::Log(" Obstacle type {} not implemented", int(type));
            break;
    }
}

// Starts the two behaviours that no other handler in this class starts or stops. The second
// argument, the starting waypoint, is not needed.
void DefaultBehaviourImplementation::VehicleActivated(int v, int) {
    API::StartVehicleBehaviour<Forward>(v);
    API::StartVehicleBehaviour<CurveSlowDown>(v);
}

void DefaultBehaviourImplementation::VehicleCrashed(int v, ObstacleTypes type, eng::Collider* other) {
    if (!_allVehicles || !_allVehicles->IsValid(v)) return;
    switch (type) {
        case ObstacleTypes::Player:
        case ObstacleTypes::DynamicObject:
        case ObstacleTypes::StaticObject:
            API::StartVehicleBehaviour<TempStop>(v);
            break;
        case ObstacleTypes::TrafficVehicle: {
            eng::RigidBody* body = other ? other->attachedRigidBody() : nullptr;
            VehicleComponent* hit = body ? body->object().Get<VehicleComponent>() : nullptr;
            VehicleComponent* self = _allVehicles->Vehicle(v);
            // Only a car that has the other's front ahead of its own stops. With this front at 10
            // m along its heading and the other's at 14 m the product is 4, so it stops; seen from
            // the car ahead it is -4, so that one drives on and clears the way. Nose to nose, both
            // products are positive and both stop.
            if (hit && self &&
                eng::Dot(hit->GetFrontPosition() - self->GetFrontPosition(), self->GetForwardVector()) > 0)
                API::StartVehicleBehaviour<TempStop>(v);
            break;
        }
        default:
            break;
    }
}

}  // namespace Trov::TrafficSystem
