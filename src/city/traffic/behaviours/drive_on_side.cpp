/*
 * Acts through the lane offset in the car's MovementInfo, not through driving requests, so Execute
 * returns an empty one. SetParams shifts the offset, and going inactive puts the original back.
 */
#include "city/traffic/behaviours/drive_on_side.h"

#include "city/traffic/all_vehicles_data.h"

namespace Trov::TrafficSystem {

void DriveOnSide::SetParams(const std::vector<BehaviourParameter>& parameters) {
    // An empty list, like RoadSide::Any, leaves the offset as it stands.
    if (parameters.empty()) return;
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    switch (RoadSide(parameters[0])) {
        case RoadSide::Right:
            info.offset = 1;
            break;
        case RoadSide::Left:
            info.offset = -1;
            break;
        case RoadSide::Any:
            break;
    }
}

void DriveOnSide::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    info.offset = info.originalOffset;
}

BehaviourResult DriveOnSide::Execute(MovementInfo&, float, bool, eng::Vec3, int) {
    return BehaviourResult();
}

}  // namespace Trov::TrafficSystem
