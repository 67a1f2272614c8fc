/*
 * Resolves the closest obstacle to a traffic car and starts DriveOnSide on that car, again at each
 * update while it is in front. It asks nothing of its own car's drive.
 */
#include "city/traffic/behaviours/clear_path.h"

#include "city/traffic/api.h"
#include "city/traffic/behaviours/drive_on_side.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace Trov::TrafficSystem {

BehaviourResult ClearPath::Execute(MovementInfo& info, float, bool, eng::Vec3, int) {
    if (info.closestObstacle.ObstacleType != ObstacleTypes::TrafficVehicle || !info.closestObstacle.Collider)
        return BehaviourResult();
    eng::RigidBody* body = info.closestObstacle.Collider->attachedRigidBody();
    // The index is looked up by the rigid body's object, not the collider's. A result of -1 or the
    // car's own index sends no request.
    int ahead = body ? API::GetVehicleIndex(&body->object()) : -1;
    if (ahead >= 0 && ahead != VehicleIndex)
        API::StartVehicleBehaviour<DriveOnSide>(ahead, {BehaviourParameter(RoadSide::Right)});
    return BehaviourResult();
}

}  // namespace Trov::TrafficSystem
