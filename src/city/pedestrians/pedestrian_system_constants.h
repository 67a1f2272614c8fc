#pragma once
// Names and marks the pedestrian system shares among its parts and with the scene.

#include <cstdint>
#include <limits>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace Trov::PedestrianSystem {

enum class PedestrianTypes { Normal = 0 };
constexpr auto EnumNames(PedestrianTypes) {
    return eng::NameList("Normal");
}

/// What touched a pedestrian, by the layer it is on.
enum class ObstacleTypes { Player = 0, DynamicObject = 1, StaticObject = 2, Pedestrian = 3 };
constexpr auto EnumNames(ObstacleTypes) {
    return eng::NameList("Player", "DynamicObject", "StaticObject", "Pedestrian");
}

}  // namespace Trov::PedestrianSystem

namespace Trov::PedestrianSystem::Internal {

struct PedestrianSystemConstants {
    static constexpr int INVALID_WAYPOINT_INDEX = std::numeric_limits<int32_t>::min();
    static constexpr int INVALID_PEDESTRIAN_INDEX = std::numeric_limits<int32_t>::min();
    static inline const eng::Vec3 INVALID_WAYPOINT_POSITION{std::numeric_limits<float>::infinity()};
    static constexpr const char* PlayHolder = "PedestrianSystem/PlayModeData";
    static constexpr const char* EditorWaypointsHolder = "PedestrianSystem/EditorData/EditorWaypoints";
    static constexpr const char* EditorConnectionsHolder = "PedestrianSystem/EditorData/EditorConnections";
    static constexpr const char* LayerSetupData = "PedestrianLayerSetupData";
    static constexpr const char* PedestrianHolderName = "PedestriansHolder";
    static constexpr const char* AnimatorAngleID = "Angle";
    static constexpr const char* AnimatorSpeedID = "Speed";
};

struct PedestrianSystemErrors {
    static constexpr const char* NullWaypointData = "Waypoints data is null";
    static constexpr const char* NoWaypointsFound = "No waypoints found";
    static constexpr const char* FatalError = "Pedestrian System will not work";
    static constexpr const char* NullPathFindingData = "Path Finding data is null.";
    static constexpr const char* NoPathFindingWaypoints = "PathFindng not enabled.";
    static constexpr const char* LayersNotConfigured =
        "Layers are not configured. Go to Tools->Trov->Pedestrian System->Scene Setup->Layer Setup";
    static constexpr const char* NoPedestrians = "Nr of pedestrians needs to be greater than 1";
};

/// An index below zero that is not the invalid mark stands for a position put into a path, not a waypoint.
inline bool IsJustPosition(int waypointIndex) {
    return waypointIndex < 0 && waypointIndex != PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
}

}  // namespace Trov::PedestrianSystem::Internal
