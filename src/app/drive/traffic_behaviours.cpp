// What the traffic is doing, by its behaviours' names ("Forward", "FollowPlayer", "TempStop", ...).
//   OBJECT.cars.NAME      how many cars in traffic have that behaviour active (the object is any one)
//   OBJECT.carBehaviours  the active behaviours of the traffic car on that object, in the order they joined
//   OBJECT.carsAboveGround m from the ground (layer 0) up to the highest of the traffic's active cars (the object is
//                          any one): a car thrown off the road shows here

#include <algorithm>

#include <fmt/core.h>

#include "app/drive/paths.h"
#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/behaviour_manager.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/vehicle_behaviour.h"
#include "city/traffic/vehicle_component.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

using Trov::TrafficSystem::Internal::AllVehiclesData;
using Trov::TrafficSystem::Internal::TrafficManager;

AllVehiclesData* Traffic() {
    TrafficManager* manager = TrafficManager::Existing();
    return manager && manager->IsInitialized() ? manager->allVehiclesData() : nullptr;
}

Reading ReadCars(Driver&, eng::Object&, const std::vector<std::string>& rest) {
    Reading r;
    if (rest.size() != 1) {
        r.bad = "cars takes one part: a behaviour's name";
        return r;
    }
    AllVehiclesData* cars = Traffic();
    if (!cars) {
        r.missing = "no traffic in this scene";
        return r;
    }
    int count = 0;
    for (int v = 0; v < cars->count(); ++v) {
        if (!cars->Drive(v).inTraffic) continue;
        auto* behaviour = cars->Behaviours(v).Find(rest[0]);
        count += behaviour && behaviour->IsActive();
    }
    r.value = eng::Value(count);
    return r;
}

Reading ReadCarBehaviours(Driver&, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty()) {
        r.bad = "carBehaviours has no parts";
        return r;
    }
    AllVehiclesData* cars = Traffic();
    int v = cars ? cars->GetVehicleIndex(&o) : -1;
    if (v < 0) {
        r.missing = fmt::format("{} is no traffic car", o.name());
        return r;
    }
    r.value = eng::Value::MakeArray();
    for (auto* behaviour : cars->Behaviours(v).activeSet())
        r.value.Push(eng::Value(behaviour->Name));
    return r;
}

Reading ReadCarsAboveGround(Driver&, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty()) {
        r.bad = "carsAboveGround has no parts";
        return r;
    }
    AllVehiclesData* cars = Traffic();
    eng::Physics* physics = o.world().module<eng::Physics>();
    if (!cars || !physics) {
        r.missing = "no traffic in this scene";
        return r;
    }
    float highest = 0;
    for (int v = 0; v < cars->count(); ++v) {
        eng::Object* car = cars->Vehicle(v) ? &cars->Vehicle(v)->object() : nullptr;
        if (!car || !car->activeInHierarchy()) continue;
        eng::Vec3 at = car->transform().position();
        eng::RaycastHit hit;
        // From just above the car's origin, so that the road under a car standing on it is found.
        if (physics->Raycast(at + eng::kUp * 0.5f, -eng::kUp, hit, 200, 1u, eng::QueryTriggers::Ignore))
            highest = std::max(highest, at.y - hit.point.y);
    }
    r.value = eng::Value(double(highest));
    return r;
}

PathPropertyRegistration cars("cars", {ReadCars, {}});
PathPropertyRegistration carBehaviours("carBehaviours", {ReadCarBehaviours, {}});
PathPropertyRegistration carsAboveGround("carsAboveGround", {ReadCarsAboveGround, {}});

}  // namespace
}  // namespace app
