#pragma once
// The traffic system's shared values: "none" markers for speeds and positions, and the kinds of things a car
// meets on the road.

#include <cmath>
#include <limits>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace eng {
class Collider;
}

namespace Trov::TrafficSystem {

class ITrafficParticipant;

struct TrafficSystemConstants {
    static constexpr float DEFAULT_SPEED = std::numeric_limits<float>::infinity();                ///< No limit.
    static inline const eng::Vec3 DEFAULT_POSITION{DEFAULT_SPEED, DEFAULT_SPEED, DEFAULT_SPEED};  ///< No point.
    static constexpr int INVALID_WAYPOINT_INDEX = -1;
    static constexpr int STEER_NOT_SET = std::numeric_limits<int>::min();
    static constexpr const char* VehicleHolderName = "TrafficVehiclesHolder";
};

inline bool IsDefaultPosition(eng::Vec3 p) {
    return std::isinf(p.x) && std::isinf(p.y) && std::isinf(p.z);
}

enum class ObstacleTypes { Other = 0, Player = 1, TrafficVehicle = 2, DynamicObject = 3, StaticObject = 4, Road = 5 };

enum class RoadSide { Any = 0, Right = 1, Left = 2 };

enum class BlinkType { None = 0, Start = 1, Stop = 2, Left = 3, Right = 4, StartHazard = 5, StopHazard = 6 };

/// What kind of road user a car is, for the lanes that admit only some.
enum class VehicleTypes { Car = 0, Bike = 1, Bus = 2 };

constexpr auto EnumNames(ObstacleTypes) {
    return eng::NameList("Other", "Player", "TrafficVehicle", "DynamicObject", "StaticObject", "Road");
}
constexpr auto EnumNames(RoadSide) {
    return eng::NameList("Any", "Right", "Left");
}
constexpr auto EnumNames(BlinkType) {
    return eng::NameList("None", "Start", "Stop", "Left", "Right", "StartHazard", "StopHazard");
}
constexpr auto EnumNames(VehicleTypes) {
    return eng::NameList("Car", "Bike", "Bus");
}

/// Something in front of a car.
struct Obstacle {
    eng::Collider* Collider = nullptr;
    bool IsConvex = false;
    ObstacleTypes ObstacleType = ObstacleTypes::Other;
    ITrafficParticipant* Participant = nullptr;
};

}  // namespace Trov::TrafficSystem
