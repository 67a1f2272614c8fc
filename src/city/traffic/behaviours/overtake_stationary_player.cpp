#include "city/traffic/behaviours/overtake_stationary_player.h"

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/follow_player.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/vehicle_component.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kPassingOffset = -1.8f;  // Of half a lane: out into the lane on the left, beyond the usual range.
constexpr float kPassingSpeed = 4;       // m/s
constexpr float kBehind = 3;             // m behind the car's middle at which the player has been passed.
constexpr float kGiveUp = 20;            // s
constexpr float kRoomToPullOut = 4.5f;   // m ahead of the front a car needs to steer out round a standing one.
constexpr float kRoomBehind = 7;         // m behind its middle that must be clear for it to back off.
constexpr float kCreepSpeed = 1.5f;      // m/s
constexpr float kClearance = 0.5f;       // m beside the car that a standing one must be to be out of its way.
constexpr float kBackUpSpeed = 1.5f;     // m/s
}  // namespace

void OvertakeStationaryPlayer::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    _player.Reset(info.closestObstacle.Collider);
    _time = 0;
    _roomMade = false;
    info.offset = kPassingOffset;
    _vehicleComponent->SetBlinker(BlinkType::Left);
}

void OvertakeStationaryPlayer::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    info.offset = info.originalOffset;
    _vehicleComponent->SetBlinker(BlinkType::Stop);
    _player.Reset();
}

bool OvertakeStationaryPlayer::Passed() const {
    eng::Collider* player = _player.Get();
    if (!player || !player->IsActiveAndEnabled()) return true;
    eng::Vec3 to = player->transform().position() - _vehicleComponent->transform().position();
    return eng::Dot(to, _vehicleComponent->GetForwardVector()) < -kBehind;
}

bool OvertakeStationaryPlayer::InLine(float within) const {
    eng::Collider* player = _player.Get();
    if (!player) return false;
    eng::Vec3 front = _vehicleComponent->GetFrontPosition();
    eng::Vec3 forward = eng::Normalized(eng::Flat(_vehicleComponent->GetForwardVector()));
    eng::Vec3 to = eng::Flat(player->ClosestPoint(front) - front);
    float ahead = eng::Dot(to, forward);
    float side = std::fabs(eng::Dot(to, eng::Cross(eng::kUp, forward)));
    return ahead > -1 && ahead < within && side < _vehicleComponent->width * 0.5f + kClearance;
}

bool OvertakeStationaryPlayer::BlockedBehind() const {
    Internal::TrafficManager* manager = Internal::TrafficManager::Existing();
    return manager && manager->HasVehicleBehind(VehicleIndex, kRoomBehind);
}

bool OvertakeStationaryPlayer::OncomingTraffic() const {
    Internal::TrafficManager* manager = Internal::TrafficManager::Existing();
    return manager && manager->HasOncomingVehicle(VehicleIndex);
}

BehaviourResult OvertakeStationaryPlayer::Execute(MovementInfo& info, float requiredBrakePower, bool, eng::Vec3, int) {
    _time += AllVehiclesData->deltaTime;
    if (Passed() || _time > kGiveUp) {
        Stop();
        if (info.closestObstacle.ObstacleType == ObstacleTypes::Player)
            API::StartVehicleBehaviour<FollowPlayer>(VehicleIndex);
        return BehaviourResult();
    }
    float speed = std::min(kPassingSpeed, info.GetWaypointSpeed(info.activePosition));
    if (!_roomMade && InLine(kRoomToPullOut) && !BlockedBehind()) {
        BehaviourResult back =
            PerformForwardMovement(kBackUpSpeed, kBackUpSpeed, TrafficSystemConstants::DEFAULT_POSITION, 0,
                                   TrafficSystemConstants::DEFAULT_SPEED, 0);
        back.SetTargetGear(-1);
        back.SetSteerPercent(0);
        return back;
    }
    _roomMade = true;
    if (OncomingTraffic()) return PerformForwardMovement(speed, 0, _vehicleComponent->GetFrontPosition(), 10, 0.5f, 0);
    if (InLine(kRoomToPullOut + 3)) {
        // Swinging out on full lock at a crawl, so that the front clears the standing one's corner.
        BehaviourResult out = PerformForwardMovement(kCreepSpeed, kCreepSpeed, TrafficSystemConstants::DEFAULT_POSITION,
                                                     0, TrafficSystemConstants::DEFAULT_SPEED, 0);
        out.SetSteerPercent(-1);
        return out;
    }
    (void)requiredBrakePower;
    return PerformForwardMovement(speed, speed, TrafficSystemConstants::DEFAULT_POSITION, 0,
                                  TrafficSystemConstants::DEFAULT_SPEED, 0);
}

}  // namespace Trov::TrafficSystem
