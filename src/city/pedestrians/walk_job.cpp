#include "city/pedestrians/walk_job.h"

#include <algorithm>
#include <cmath>

namespace Trov::PedestrianSystem::Internal {

namespace {
constexpr float kReachedDistance = 2;        // m: the target counts as reached.
constexpr float kBehindDistance = 4;         // m: within this, a target behind counts as passed.
constexpr float kSnapAngle = 5;              // deg: closer than this, the turn completes in one step.
constexpr float kTurnDivisor = 18;           // the turn per step is the error over this ...
constexpr float kMinTurn = 1, kMaxTurn = 5;  // ... kept within these, deg.
}  // namespace

void WalkJob::Execute(int i) const {
    eng::Vec3 toTarget = TargetWaypointPosition[i] - AllBotsPosition[i];
    float distance = eng::Length(toTarget);
    float dot = eng::Dot(toTarget, ForwardDirection[i]);
    if (distance < kReachedDistance || (distance < kBehindDistance && dot < 0)) NeedsWaypoint[i] = true;

    eng::Vec3 forward = ForwardDirection[i], wanted = toTarget;
    forward.y = 0;
    wanted.y = 0;
    float angle = eng::SqrLength(forward) > 0 ? eng::SignedAngle(forward, wanted, WorldUp) : 0;
    float current = CurrentAngle[i];
    float error = current - angle;
    if (std::fabs(error) < kSnapAngle)
        CurrentAngle[i] = angle;
    else
        CurrentAngle[i] =
            current - (error > 0 ? 1.0f : -1.0f) * std::clamp(std::fabs(error) / kTurnDivisor, kMinTurn, kMaxTurn);

    bool farFromAll = true;
    for (const eng::Vec3& camera : CameraPositions)
        if (eng::SqrLength(camera - AllBotsPosition[i]) < DistanceToRemove) {
            farFromAll = false;
            break;
        }
    ReadyToRemove[i] = farFromAll;
}

}  // namespace Trov::PedestrianSystem::Internal
