/*
 * Stores cars in parallel vectors that share one index, handed out by Add and never reused here,
 * since no entry is removed.
 */
#include "city/traffic/all_vehicles_data.h"

#include "city/traffic/blinkers_controller.h"
#include "city/traffic/vehicle_component.h"
#include "engine/scene/object.h"

namespace Trov::TrafficSystem::Internal {

// Defined here because destroying the blinkers needs their full type, which the header only
// declares.
AllVehiclesData::~AllVehiclesData() = default;

int AllVehiclesData::Add(VehicleComponent& vehicle, std::unique_ptr<MovementInfo> movement,
                         std::unique_ptr<BehaviourManager> behaviours, std::unique_ptr<BlinkersController> blinkers) {
    // All six vectors must grow together, or an index would refer to different cars.
    _vehicles.emplace_back(&vehicle);
    _movement.push_back(std::move(movement));
    _behaviours.push_back(std::move(behaviours));
    _blinkers.push_back(std::move(blinkers));
    _drive.emplace_back();
    excludedVehicles.push_back(false);
    return count() - 1;
}

VehicleComponent* AllVehiclesData::Vehicle(int index) const {
    return IsValid(index) ? _vehicles[size_t(index)].Get() : nullptr;
}

int AllVehiclesData::GetVehicleIndex(const eng::Object* vehicle) const {
    // A destroyed car keeps its slot but yields null, so it is skipped and other indices stay put.
    for (int i = 0; i < count(); ++i)
        if (VehicleComponent* v = _vehicles[size_t(i)].Get(); v && &v->object() == vehicle) return i;
    return -1;
}

}  // namespace Trov::TrafficSystem::Internal
