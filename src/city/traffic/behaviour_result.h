#pragma once
// One driving request of one behaviour, and the rule that folds the requests of all a car's active behaviours into
// the one its drive follows.

#include <string>

#include "city/traffic/traffic_system_constants.h"

namespace Trov::TrafficSystem {

/// Where the car must be down to a speed.
struct TargetSpeedPoint {
    eng::Vec3 StopPosition = TrafficSystemConstants::DEFAULT_POSITION;
    std::string Name;
    float TargetSpeed = TrafficSystemConstants::DEFAULT_SPEED;  ///< m/s.
    float DistanceToStop = 0;                                   ///< m short of the position.
};

class BehaviourResult {
public:
    explicit BehaviourResult(int priority = 0) : Priority(priority) {}

    TargetSpeedPoint SpeedInPoint;
    std::string Name;
    int Priority = 0;
    float BrakePercent = 0;
    float MaxAllowedSpeed = TrafficSystemConstants::DEFAULT_SPEED;  ///< m/s.

    float SteerPercent() const { return _steerPercent; }
    /// Clamped to -1..1; the "not set" marker stays as it is.
    void SetSteerPercent(float value);
    bool SteerIsSet() const { return _steerPercent != float(TrafficSystemConstants::STEER_NOT_SET); }
    int TargetGear() const { return _targetGear; }
    /// Only the sign is kept: -1 reverse, 0, 1 forward.
    void SetTargetGear(int gear);

    /// Folds `other` into this one; `frontPosition` is where distances to the speed points are measured from.
    void Merge(const BehaviourResult& other, eng::Vec3 frontPosition);

private:
    float _steerPercent = float(TrafficSystemConstants::STEER_NOT_SET);
    int _targetGear = 1;
};

}  // namespace Trov::TrafficSystem
