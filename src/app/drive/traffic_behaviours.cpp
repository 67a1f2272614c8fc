// What the traffic is doing, by its behaviours' names ("Forward", "FollowPlayer", "TempStop", ...).
//   OBJECT.cars.NAME      how many cars in traffic have that behaviour active (the object is any one)
//   OBJECT.carBehaviours  the active behaviours of the traffic car on that object, in the order they joined

#include <fmt/core.h>

#include "app/drive/paths.h"
#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/behaviour_manager.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/vehicle_behaviour.h"
#include "engine/scene/object.h"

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

PathPropertyRegistration cars("cars", {ReadCars, {}});
PathPropertyRegistration carBehaviours("carBehaviours", {ReadCarBehaviours, {}});

}  // namespace
}  // namespace app
