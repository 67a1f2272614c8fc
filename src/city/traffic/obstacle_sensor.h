#pragma once
// The look ahead of every traffic car: a box from its front along the way it is steering, longer the faster it
// goes. It finds the nearest thing in it, tells what kind of thing it is, and raises the obstacle events when the
// nearest one changes or the last one of a kind leaves.

#include <array>
#include <vector>

#include "city/traffic/traffic_system_constants.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class Object;
class Physics;
}  // namespace eng

namespace Trov::TrafficSystem::Internal {

class TrafficManager;

class ObstacleSensor {
public:
    explicit ObstacleSensor(TrafficManager& manager);

    void Sense(int vehicleIndex);
    /// What kind of road user or thing a collider is.
    ObstacleTypes Classify(eng::Collider& collider) const;
    /// Forgets what the car saw (it left the road or came back on).
    void Forget(int vehicleIndex);

    uint32_t mask() const { return _mask; }

private:
    struct Seen {
        eng::Ref<eng::Object> closest;  ///< The nearest obstacle's body, or its collider's object.
        ObstacleTypes type = ObstacleTypes::Other;
        std::array<bool, 6> present{};
        bool touching = false;
    };
    Seen& SeenBy(int vehicleIndex);
    /// Adds what a box from `from` along `direction` overlaps.
    void Look(eng::Physics& physics, eng::Vec3 from, eng::Vec3 direction, float length, float width);

    TrafficManager* _manager;
    uint32_t _mask = 0;
    uint32_t _playerLayers = 0;
    std::vector<Seen> _seen;
    std::vector<eng::Collider*> _found;
    std::vector<eng::Collider*> _piece;
};

}  // namespace Trov::TrafficSystem::Internal
