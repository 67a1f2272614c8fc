#include "city/traffic/behaviours/stop_in_point.h"

namespace Trov::TrafficSystem {

BehaviourResult StopInPoint::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached,
                                     eng::Vec3 stopPosition, int) {
    eng::Vec3 first = info.GetFirstStopPosition();
    float brake = 0;
    // The drive reports back the very point it is stopping for, so an exact match says it is this one.
    if (stopPosition == first) brake = stopTargetReached ? 10 : requiredBrakePower;
    return PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), 0, first, brake, 0.8f, 0);
}

}  // namespace Trov::TrafficSystem
