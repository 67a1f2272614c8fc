/*
 * Returns a default result with the target gear set to -1.
 */
#include "city/traffic/behaviours/reverse.h"

namespace Trov::TrafficSystem {

BehaviourResult Reverse::Execute(MovementInfo&, float, bool, eng::Vec3, int) {
    BehaviourResult result;
    result.SetTargetGear(-1);
    return result;
}

}  // namespace Trov::TrafficSystem
