/*
 * Merge folds one request into another in one of two ways. If either has a non-zero priority, the
 * higher one is taken whole and a tie keeps what is already there. Otherwise the fields are
 * settled separately: lowest gear, strongest steering, most urgent speed point, hardest brake, and
 * a speed limit that depends on the brake. Name follows whichever request last set the brake or
 * lowered the limit.
 */
#include "city/traffic/behaviour_result.h"

#include <algorithm>
#include <cmath>

namespace Trov::TrafficSystem {

namespace {
constexpr float kTieMargin = 0.1f;   // m² within which two points count as equally urgent.
constexpr float kStandingReach = 1;  // m: a halt point this near the front holds the car where it is.

/// How urgent a point is: the nearer the car is to where braking must end, the smaller.
float Urgency(const TargetSpeedPoint& p, eng::Vec3 front) {
    if (IsDefaultPosition(p.StopPosition)) return TrafficSystemConstants::DEFAULT_SPEED;
    // Compares squares, so no root is needed. A point 10 m away with 4 m to spare gives 100 - 16 =
    // 84; at 3 m it gives 9 - 16 = -7, negative because the car is already inside the stopping
    // distance.
    return eng::SqrLength(p.StopPosition - front) - p.DistanceToStop * p.DistanceToStop;
}

bool HoldsHere(const TargetSpeedPoint& p, eng::Vec3 front) {
    if (IsDefaultPosition(p.StopPosition) || p.TargetSpeed != 0) return false;
    return eng::SqrLength(p.StopPosition - front) <= kStandingReach * kStandingReach;
}
}  // namespace

void BehaviourResult::SetSteerPercent(float value) {
    if (value == float(TrafficSystemConstants::STEER_NOT_SET)) {
        _steerPercent = value;
        return;
    }
    _steerPercent = eng::Clamp(value, -1, 1);
}

void BehaviourResult::SetTargetGear(int gear) {
    _targetGear = gear > 0 ? 1 : (gear < 0 ? -1 : 0);
}

void BehaviourResult::Merge(const BehaviourResult& r, eng::Vec3 front) {
    if (Priority != 0 || r.Priority != 0) {
        if (r.Priority <= Priority) return;
        *this = r;
        return;
    }
    // The minimum lets a single request for reverse (-1) win over any number for forward (1).
    _targetGear = std::min(_targetGear, r._targetGear);

    if (!SteerIsSet()) {
        _steerPercent = r._steerPercent;
    } else if (r.SteerIsSet() && std::fabs(r._steerPercent) > std::fabs(_steerPercent)) {
        _steerPercent = r._steerPercent;
    }

    // Saved before SpeedInPoint may be replaced, because the equal-brake case below needs the
    // speed this request came in with.
    const float ownPointSpeed = SpeedInPoint.TargetSpeed;
    float mine = Urgency(SpeedInPoint, front), theirs = Urgency(r.SpeedInPoint, front);
    bool bothNone = std::isinf(mine) && std::isinf(theirs);
    if (!bothNone) {
        if (std::fabs(mine - theirs) < kTieMargin) {
            if (r.SpeedInPoint.TargetSpeed < SpeedInPoint.TargetSpeed) SpeedInPoint = r.SpeedInPoint;
        } else if (theirs < mine) {
            // A halt point the car already stands at is not given up for a more urgent one. At 0.8
            // m with nothing to spare it scores 0.64; a point 5 m off with 6 m to spare scores
            // -11, yet the halt point stays. The next branch is the mirror case.
            if (!HoldsHere(SpeedInPoint, front)) SpeedInPoint = r.SpeedInPoint;
        } else if (HoldsHere(r.SpeedInPoint, front) && !HoldsHere(SpeedInPoint, front)) {
            SpeedInPoint = r.SpeedInPoint;
        }
    }

    if (r.BrakePercent > BrakePercent) {
        BrakePercent = r.BrakePercent;
        Name = r.Name;
        MaxAllowedSpeed = r.SpeedInPoint.TargetSpeed;
    } else if (r.BrakePercent == BrakePercent && BrakePercent != 0) {
        MaxAllowedSpeed = std::min(ownPointSpeed, r.SpeedInPoint.TargetSpeed);
    }

    // Comes after the brake step, so the incoming limit can still lower the one just chosen there.
    if (r.MaxAllowedSpeed < MaxAllowedSpeed) {
        MaxAllowedSpeed = r.MaxAllowedSpeed;
        Name = r.Name;
    }
}

}  // namespace Trov::TrafficSystem
