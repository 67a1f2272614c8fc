#include "city/traffic/obstacle_sensor.h"

#include <algorithm>
#include <cmath>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/events.h"
#include "city/traffic/i_traffic_participant.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_participant_lookup.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem::Internal {

namespace {
constexpr float kSensorHeight = 0.6f;  // m: half the box's height.
constexpr float kSensorLift = 0.9f;    // m above the front point's ground.
constexpr float kTouch = 0.25f;        // m from the front at which the car ahead is touched.
constexpr float kLetGo = 0.6f;         // m at which a touch is over.
constexpr float kBehindFront = 1;      // m of the box behind the front point.
constexpr float kWidthShare = 0.85f;   // Of the car's width: what only grazes a wing is not in the way.
}  // namespace

ObstacleSensor::ObstacleSensor(TrafficManager& manager) : _manager(&manager) {
    const eng::Layers& layers = manager.world().layers();
    _mask = layers.Mask({"Player", "Enemy", "Pedestrian", "Vehicle", "Building", "Obstacle"});
    _playerLayers = layers.Mask({"Player"});
}

ObstacleSensor::Seen& ObstacleSensor::SeenBy(int v) {
    if (int(_seen.size()) <= v) _seen.resize(size_t(v) + 1);
    return _seen[size_t(v)];
}

void ObstacleSensor::Forget(int v) {
    SeenBy(v) = Seen();
}

ObstacleTypes ObstacleSensor::Classify(eng::Collider& collider) const {
    AllVehiclesData* vehicles = _manager->allVehiclesData();
    eng::RigidBody* body = collider.attachedRigidBody();
    eng::Object& owner = body ? body->object() : collider.object();
    if (auto* car = owner.Get<VehicleComponent>()) {
        int index = car->listIndex;
        bool ours = vehicles && vehicles->IsValid(index) && !vehicles->excludedVehicles[size_t(index)];
        return ours ? ObstacleTypes::TrafficVehicle : ObstacleTypes::Player;
    }
    if (owner.Get<ITrafficParticipant>()) return ObstacleTypes::Player;
    if ((_playerLayers >> collider.object().layer()) & 1u) return ObstacleTypes::Player;
    return body ? ObstacleTypes::DynamicObject : ObstacleTypes::StaticObject;
}

void ObstacleSensor::Look(eng::Physics& physics, eng::Vec3 from, eng::Vec3 direction, float length, float width) {
    eng::Vec3 centre = from + direction * (length * 0.5f) + eng::kUp * kSensorLift;
    eng::Vec3 half(width * 0.5f * kWidthShare, kSensorHeight, length * 0.5f);
    physics.OverlapBox(centre, half, _piece, eng::LookRotation(direction), _mask, eng::QueryTriggers::Ignore);
    for (eng::Collider* c : _piece)
        if (std::find(_found.begin(), _found.end(), c) == _found.end()) _found.push_back(c);
}

void ObstacleSensor::Sense(int v) {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    VehicleComponent* vehicle = vehicles.Vehicle(v);
    eng::Physics* physics = _manager->world().module<eng::Physics>();
    if (!vehicle || !physics) return;
    MovementInfo& info = vehicles.Movement(v);
    const VehicleDriveState& drive = vehicles.Drive(v);
    Seen& seen = SeenBy(v);

    eng::Vec3 front = vehicle->GetFrontPosition();
    eng::Vec3 forward = eng::Normalized(eng::Flat(vehicle->GetForwardVector()));
    float share = vehicle->GetMaxSpeedMS() > 0 ? eng::Clamp01(std::fabs(drive.speed) / vehicle->GetMaxSpeedMS()) : 0;
    float length = eng::Lerp(vehicle->triggerLength, vehicle->maxTriggerLength, share);
    float y = vehicle->transform().position().y;
    eng::Vec3 base = eng::Vec3(front.x, y, front.z);
    // The look ahead bends with the path: a box along each stretch to the next waypoints, so that it follows a
    // turn instead of reaching straight on into the corner's buildings. It starts at the bumper, a little behind
    // the front point, so that nothing right in front is missed.
    _found.clear();
    eng::Vec3 from = base - forward * kBehindFront;
    float left = length + kBehindFront;
    eng::Vec3 firstDirection = forward, lastDirection = forward;
    for (int i = info.activePosition; left > 0.1f && drive.gear > 0; ++i) {
        eng::Vec3 next = info.GetPosition(i);
        if (IsDefaultPosition(next)) break;
        next.y = y;
        // Where the car aims: beside the lane's line when it keeps to one side or pulls out.
        if (info.offset != 0) {
            eng::Vec3 previous = i > 0 ? info.GetPosition(i - 1) : TrafficSystemConstants::DEFAULT_POSITION;
            eng::Vec3 lane = IsDefaultPosition(previous) ? forward : eng::Normalized(eng::Flat(next - previous));
            const TrafficWaypoint* w = _manager->trafficWaypointsData()->Get(info.GetWaypointIndex(i));
            next += eng::Cross(eng::kUp, lane) * (info.offset * (w ? w->_laneWidth : 4) * 0.5f);
        }
        eng::Vec3 to = eng::Flat(next - from);
        float stretch = eng::Length(to);
        if (stretch < 0.5f) continue;
        eng::Vec3 direction = to / stretch;
        if (i == info.activePosition) {
            // A waypoint beside or behind the front would turn the box sideways: then straight ahead.
            if (eng::Dot(direction, forward) < 0.3f) break;
            firstDirection = direction;
        }
        lastDirection = direction;
        float piece = std::min(stretch, left);
        Look(*physics, from, direction, piece, vehicle->width);
        from += direction * piece;
        left -= piece;
    }
    if (left > 0.1f) Look(*physics, from, lastDirection, left, vehicle->width);
    if (eng::Transform* trigger = vehicle->frontTrigger.Get())
        trigger->SetLocalRotation(eng::AngleAxis(eng::SignedAngle(forward, firstDirection, eng::kUp), eng::kUp));

    eng::Collider* closest = nullptr;
    ObstacleTypes closestType = ObstacleTypes::Other;
    eng::Vec3 closestPoint = TrafficSystemConstants::DEFAULT_POSITION;
    float best = INFINITY;
    std::array<bool, 6> present{};
    eng::RigidBody* own = vehicle->body();
    for (eng::Collider* c : _found) {
        if (c->isTrigger || (own && c->attachedRigidBody() == own)) continue;
        ObstacleTypes type = Classify(*c);
        eng::Vec3 p = physics->ClosestPoint(base, *c);
        float d = eng::Distance(eng::Flat(p), eng::Flat(base));
        present[size_t(type)] = true;
        if (d < best) {
            best = d;
            closest = c;
            closestType = type;
            closestPoint = p;
        }
    }

    for (size_t t = 0; t < present.size(); ++t)
        if (seen.present[t] && !present[t]) Events::TriggerObstacleRemovedEvent(v, ObstacleTypes(t));
    seen.present = present;

    if (!closest) {
        if (seen.closest || seen.type != ObstacleTypes::Other) info.ResetObstacle();
        seen.closest.Reset();
        seen.type = ObstacleTypes::Other;
        seen.touching = false;
        return;
    }
    ITrafficParticipant* participant = ParticipantOfBody(closest);
    info.closestObstaclePoint = closestPoint;
    if (participant) {
        info.followSpeed = participant->GetCurrentSpeedMS();
    } else if (eng::RigidBody* moving = closest->attachedRigidBody()) {
        info.followSpeed = eng::Length(moving->velocity());
    } else {
        info.followSpeed = 0;
    }
    // One road user or thing is one obstacle, whichever of its colliders is nearest this frame.
    eng::RigidBody* body = closest->attachedRigidBody();
    eng::Object* owner = body ? &body->object() : &closest->object();
    if (seen.closest.Get() != owner || seen.type != closestType) {
        seen.closest.Reset(owner);
        seen.type = closestType;
        info.closestObstacle = {closest, false, closestType, participant};
        Events::TriggerObstaclesUpdatedEvent(v);
    }
    // Two traffic cars never meet in the solver; a front touching the car ahead is their crash.
    if (closestType == ObstacleTypes::TrafficVehicle) {
        if (!seen.touching && best < kTouch) {
            seen.touching = true;
            Events::TriggerVehicleCrashEvent(v, closestType, closest);
        } else if (best > kLetGo) {
            seen.touching = false;
        }
    }
}

}  // namespace Trov::TrafficSystem::Internal
