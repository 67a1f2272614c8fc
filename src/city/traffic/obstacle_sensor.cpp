#include "city/traffic/obstacle_sensor.h"

#include <cmath>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/events.h"
#include "city/traffic/i_traffic_participant.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_participant_lookup.h"
#include "city/traffic/vehicle_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem::Internal {

namespace {
constexpr float kSensorHeight = 0.6f;     // m: half the box's height.
constexpr float kSensorLift = 0.9f;       // m above the front point's ground.
constexpr float kTouch = 0.25f;           // m from the front at which the car ahead is touched.
constexpr float kLetGo = 0.6f;            // m at which a touch is over.
constexpr float kBehindFront = 1;         // m of the box behind the front point.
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
    eng::Vec3 direction = forward;
    eng::Vec3 target = info.GetPosition(info.activePosition);
    if (!IsDefaultPosition(target) && drive.gear > 0) {
        eng::Vec3 to = eng::Flat(target - front);
        // Only along the way ahead; a waypoint beside or behind the front would turn the box sideways.
        if (eng::Length(to) > 1 && eng::Dot(eng::Normalized(to), forward) > 0.3f) direction = eng::Normalized(to);
    }
    if (eng::Transform* trigger = vehicle->frontTrigger.Get())
        trigger->SetLocalRotation(eng::AngleAxis(eng::SignedAngle(forward, direction, eng::kUp), eng::kUp));
    float share = vehicle->GetMaxSpeedMS() > 0 ? eng::Clamp01(std::fabs(drive.speed) / vehicle->GetMaxSpeedMS()) : 0;
    float length = eng::Lerp(vehicle->triggerLength, vehicle->maxTriggerLength, share);
    eng::Vec3 base = eng::Vec3(front.x, vehicle->transform().position().y, front.z);
    // From the bumper, a little behind the front point, so that nothing right in front of it is missed.
    eng::Vec3 start = base - forward * kBehindFront;
    eng::Vec3 centre = start + direction * ((length + kBehindFront) * 0.5f) + eng::kUp * kSensorLift;
    eng::Vec3 half(vehicle->width * 0.5f, kSensorHeight, (length + kBehindFront) * 0.5f);
    physics->OverlapBox(centre, half, _found, eng::LookRotation(direction), _mask, eng::QueryTriggers::Ignore);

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
    } else if (eng::RigidBody* body = closest->attachedRigidBody()) {
        info.followSpeed = eng::Length(body->velocity());
    } else {
        info.followSpeed = 0;
    }
    if (seen.closest.Get() != closest || seen.type != closestType) {
        seen.closest.Reset(closest);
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
