#include "city/traffic/vehicle_driver.h"

#include <algorithm>
#include <cmath>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/blinkers_controller.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem::Internal {

namespace {
constexpr float kReach = 2.5f;          // m from a waypoint at which it counts as reached.
constexpr float kOverrun = 1;           // m a front may stand over a held line and still be held by it.
constexpr float kMinLookAhead = 5;      // m
constexpr float kLookAheadTime = 0.8f;  // s of travel the aim runs ahead.
constexpr float kSteerSettle = 4;       // Time constants in one steering time.
constexpr float kEaseOff = 0.6f;        // Share of full braking used to slow down without a brake request.
constexpr float kMinBrake = 0.3f;       // Share of full braking a brake request gives at least.
constexpr float kHold = 10;             // Brake that stops the car where it stands.
constexpr float kReverseSpeed = 2;      // m/s
constexpr float kOffsetRate = 1;        // Half lanes a second that the car moves across when its offset changes.
constexpr float kStopTolerance = 0.5f;  // m short of a stop that counts as there.
constexpr float kRayHeight = 1.5f;      // m above the wheels the ground is looked for from.
constexpr float kRayLength = 3;         // m

/// The speed a brake request slows the car to: its point's target, or its limit without a point.
float BrakeGoal(const BehaviourResult& request, float limit) {
    if (IsDefaultPosition(request.SpeedInPoint.StopPosition)) return std::max(0.0f, limit);
    return std::max(0.0f, std::min(limit, request.SpeedInPoint.TargetSpeed));
}

float Ground(eng::Physics& physics, eng::Vec3 at, uint32_t mask, float fallback) {
    eng::RaycastHit hit;
    if (physics.Raycast(at + eng::kUp * kRayHeight, -eng::kUp, hit, kRayLength, mask, eng::QueryTriggers::Ignore))
        return hit.point.y;
    return fallback;
}
}  // namespace

VehicleDriver::VehicleDriver(TrafficManager& manager) : _manager(&manager) {
    const eng::Layers& layers = manager.world().layers();
    (void)layers;
    _groundMask = 1u;  // The ground, the roads and the pavements.
}

void VehicleDriver::Place(int v) {
    if (int(_poses.size()) <= v) _poses.resize(size_t(v) + 1);
    VehicleComponent* vehicle = _manager->allVehiclesData()->Vehicle(v);
    if (!vehicle) return;
    _poses[size_t(v)].yaw = vehicle->transform().eulerAngles().y;
    _poses[size_t(v)].y = vehicle->transform().position().y;
}

void VehicleDriver::Step(int v, float dt) {
    if (dt <= 0) return;
    if (int(_poses.size()) <= v) Place(v);
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    if (!vehicles.Vehicle(v)) return;
    FollowPath(v);
    float steer = Steer(v, dt);
    Speed(v, dt);
    Move(v, steer, dt);
    vehicles.Vehicle(v)->ApplyAdditionalForces(steer, dt);
}

void VehicleDriver::FollowPath(int v) {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    VehicleComponent& vehicle = *vehicles.Vehicle(v);
    MovementInfo& info = vehicles.Movement(v);
    TrafficWaypointsData& waypoints = *_manager->trafficWaypointsData();
    eng::Vec3 at = eng::Flat(vehicle.transform().position());
    // A few at most: after a teleport the car may stand past several.
    for (int passes = 0; passes < 3 && !info.path().empty(); ++passes) {
        const TrafficWaypoint* target = waypoints.Get(info.GetWaypointIndex(0));
        const TrafficWaypoint* from = waypoints.Get(info.previousWaypoint());
        if (!target) break;
        eng::Vec3 aim = eng::Flat(target->_position);
        eng::Vec3 along = from ? aim - eng::Flat(from->_position) : eng::Flat(vehicle.GetForwardVector());
        // A held stop line is behind the car only once its front is past it; near is not enough.
        eng::Vec3 front = eng::Flat(vehicle.GetFrontPosition());
        bool passed =
            target->_stop ? eng::Dot(aim - front, eng::Normalized(along)) < -kOverrun : eng::Dot(aim - at, along) < 0;
        bool reached = passed || (!target->_stop && eng::Distance(at, aim) < kReach);
        if (!reached) break;
        // The lane ends here (a dead end, or every way on closed): the car stops at its last waypoint rather than
        // forgetting it and driving on into whatever lies beyond.
        if (info.path().size() == 1 && !CanGoOn(v)) break;
        BlinkType blink = target->_blinkType;
        info.PassActiveWaypoint();
        _manager->ExtendPath(v);
        if (blink != BlinkType::None) vehicles.Blinkers(v).UpdateBlinkers(blink);
        info.PathChanged();
    }
}

bool VehicleDriver::CanGoOn(int v) {
    MovementInfo& info = _manager->allVehiclesData()->Movement(v);
    _manager->ExtendPath(v);
    return info.path().size() >= 2;
}

float VehicleDriver::Steer(int v, float dt) {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    VehicleComponent& vehicle = *vehicles.Vehicle(v);
    MovementInfo& info = vehicles.Movement(v);
    VehicleDriveState& drive = vehicles.Drive(v);
    TrafficWaypointsData& waypoints = *_manager->trafficWaypointsData();
    float wanted = 0;
    drive.offset = eng::MoveTowards(drive.offset, info.offset, kOffsetRate * dt);
    // A request's own steering counts once the car moves the way its gear says; until then it follows the lane.
    bool requestSteers = drive.request.SteerIsSet() && (drive.request.TargetGear() >= 0 || drive.speed <= 0);
    if (requestSteers) {
        wanted = drive.request.SteerPercent();
    } else if (const TrafficWaypoint* target = waypoints.Get(info.GetWaypointIndex(0))) {
        eng::Vec3 position = eng::Flat(vehicle.transform().position());
        eng::Vec3 forward = eng::Normalized(eng::Flat(vehicle.GetForwardVector()));
        // The aim: the waypoint, or, once it is near, a point that far along the way beyond it.
        const TrafficWaypoint* from = waypoints.Get(info.previousWaypoint());
        eng::Vec3 lane = from ? eng::Normalized(eng::Flat(target->_position - from->_position)) : forward;
        eng::Vec3 right = eng::Cross(eng::kUp, lane);
        float lateral = drive.offset * target->_laneWidth * 0.5f;
        eng::Vec3 aim = eng::Flat(target->_position) + right * lateral;
        float lookAhead = std::max(kMinLookAhead, std::fabs(drive.speed) * kLookAheadTime);
        float toAim = eng::Distance(position, aim);
        if (toAim < lookAhead) {
            if (const TrafficWaypoint* next = waypoints.Get(info.GetWaypointIndex(1))) {
                eng::Vec3 beyond = eng::Flat(next->_position) - eng::Flat(target->_position);
                eng::Vec3 nextRight = eng::Cross(eng::kUp, eng::Normalized(beyond));
                eng::Vec3 nextAim = eng::Flat(next->_position) + nextRight * lateral;
                aim = aim + eng::ClampLength(nextAim - aim, lookAhead - toAim);
            }
        }
        eng::Vec3 rear = position - forward * (vehicle.wheelDistance * 0.5f);
        eng::Vec3 to = aim - rear;
        float alpha = glm::radians(eng::SignedAngle(forward, to, eng::kUp));
        float distance = std::max(0.5f, eng::Length(to));
        float angle = glm::degrees(std::atan(2 * vehicle.wheelDistance * std::sin(alpha) / distance));
        if (drive.speed < 0) angle = -angle;
        wanted = eng::Clamp(angle / vehicle.maxSteer, -1, 1);
    }
    // Eased toward the aim, most of the way within the steering time.
    drive.steer += (wanted - drive.steer) * eng::Clamp01(dt * kSteerSettle / vehicle.steeringTime);
    return drive.steer * vehicle.maxSteer;
}

void VehicleDriver::Speed(int v, float dt) {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    VehicleComponent& vehicle = *vehicles.Vehicle(v);
    MovementInfo& info = vehicles.Movement(v);
    VehicleDriveState& drive = vehicles.Drive(v);
    const BehaviourResult& request = drive.request;
    float top = vehicle.GetMaxSpeedMS();
    float fullBrake = top / vehicle.brakeTime;  // m/s²
    float pull = top / vehicle.accelerationTime;
    float limit = std::min(request.MaxAllowedSpeed, top) * info.correctionPercent;
    if (!std::isfinite(limit)) limit = top * info.correctionPercent;

    const TargetSpeedPoint& point = request.SpeedInPoint;
    float speed = drive.speed;
    float pointSpeed = INFINITY;
    drive.stopPosition = point.StopPosition;
    drive.requiredBrake = 0;
    drive.stopTargetReached = false;
    if (!IsDefaultPosition(point.StopPosition)) {
        eng::Vec3 front = vehicle.GetFrontPosition();
        eng::Vec3 to = eng::Flat(point.StopPosition - front);
        float distance = eng::Length(to);
        if (eng::Dot(to, eng::Flat(vehicle.GetForwardVector())) < 0) distance = -distance;
        distance -= point.DistanceToStop;
        float target = std::max(0.0f, point.TargetSpeed);
        pointSpeed = std::sqrt(std::max(0.0f, target * target + 2 * kEaseOff * fullBrake * std::max(0.0f, distance)));
        if (distance <= 0) pointSpeed = std::min(pointSpeed, target);
        if (speed > target)
            drive.requiredBrake =
                std::min(kHold, (speed * speed - target * target) / (2 * std::max(0.01f, distance) * fullBrake));
        drive.stopTargetReached = distance <= kStopTolerance && speed <= target + 0.1f;
    }

    drive.gear = request.TargetGear();
    if (drive.gear < 0) {
        // Stopped first, then backing. The stop is as hard as the request asks and at least a full brake: a car
        // that sees a wall late must still stop short of it, for nothing else will.
        float strength = std::max(1.0f, request.BrakePercent);
        speed = speed > 0 ? eng::MoveTowards(speed, 0, strength * fullBrake * dt)
                          : eng::MoveTowards(speed, -std::min(kReverseSpeed, limit), pull * dt);
    } else if (drive.gear == 0) {
        speed = eng::MoveTowards(speed, 0, fullBrake * dt);
    } else if (request.BrakePercent > 0 && speed > BrakeGoal(request, limit)) {
        // Braking down to the request's speed: as hard as stopping in time needs, within what was asked.
        bool point = !IsDefaultPosition(request.SpeedInPoint.StopPosition);
        float strength = request.BrakePercent;
        if (point && strength < kHold) strength = std::min(strength, std::max(drive.requiredBrake, kMinBrake));
        speed = eng::MoveTowards(speed, BrakeGoal(request, limit), strength * fullBrake * dt);
    } else {
        float wanted = std::min(limit, pointSpeed);
        speed = eng::MoveTowards(speed, wanted, (speed < wanted ? pull : kEaseOff * fullBrake) * dt);
    }
    drive.speed = speed;
    drive.standingTime = std::fabs(speed) < 0.1f ? drive.standingTime + dt : 0;
}

void VehicleDriver::Move(int v, float steerAngle, float dt) {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    VehicleComponent& vehicle = *vehicles.Vehicle(v);
    VehicleDriveState& drive = vehicles.Drive(v);
    Pose& pose = _poses[size_t(v)];
    float yawRate = drive.speed * std::tan(glm::radians(steerAngle)) / vehicle.wheelDistance;  // rad/s
    pose.yaw = eng::Repeat(pose.yaw + glm::degrees(yawRate) * dt, 360);
    eng::Vec3 forward = eng::AngleAxis(pose.yaw, eng::kUp) * eng::kForward;
    eng::Vec3 position = vehicle.transform().position() + forward * (drive.speed * dt);
    float pitch = 0;
    if (eng::Physics* physics = _manager->world().module<eng::Physics>()) {
        float half = vehicle.wheelDistance * 0.5f;
        float ahead = Ground(*physics, position + forward * half, _groundMask, pose.y);
        float behind = Ground(*physics, position - forward * half, _groundMask, pose.y);
        float ground = (ahead + behind) * 0.5f;
        pose.y = eng::Lerp(pose.y, ground, eng::Clamp01(vehicle.springStiffness * dt * 4));
        pitch = glm::degrees(std::atan2(behind - ahead, vehicle.wheelDistance));
    }
    position.y = pose.y;
    eng::Quat rotation = eng::AngleAxis(pose.yaw, eng::kUp) * eng::AngleAxis(pitch, eng::kRight);
    if (eng::RigidBody* body = vehicle.body(); body && body->isKinematic) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        vehicle.transform().SetPose(position, rotation);
    }
}

}  // namespace Trov::TrafficSystem::Internal
