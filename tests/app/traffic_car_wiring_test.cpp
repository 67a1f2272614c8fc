// The shipped traffic cars hand the hero's drive source their own traffic component, so that taking one switches
// the traffic's driving of it off, and not some other part of the car.

#include <gtest/gtest.h>

#include "app/layer_table.h"
#include "city/traffic/vehicle_component.h"
#include "engine/data/content_library.h"
#include "engine/modules.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "vehicles/car/vmd_drive_source.h"

namespace app {
namespace {

TEST(TrafficCars, TheDriveSourceOfEachShippedTrafficCarHoldsItsTrafficComponent) {
    eng::World world;
    auto& content = world.AddModule(std::make_unique<eng::ContentLibrary>(world, "content"));
    eng::AddEngineModules(world, {});
    ASSERT_TRUE(ApplyLayerTable(world, content));
    for (const char* car : {"city/traffic/cars/Sedan", "city/traffic/cars/Hatch", "city/traffic/cars/Sports"}) {
        eng::Object* copy = content.Instantiate(car);
        ASSERT_NE(copy, nullptr) << car;
        auto* source = copy->Get<VmdDriveSource>();
        ASSERT_NE(source, nullptr) << car;
        EXPECT_TRUE(source->isTrafficCar) << car;
        auto* traffic = copy->Get<Trov::TrafficSystem::VehicleComponent>();
        ASSERT_NE(traffic, nullptr) << car;
        EXPECT_EQ(dynamic_cast<eng::Component*>(source->trafficComponent.Get()), traffic) << car;
    }
    EXPECT_EQ(content.errors().count(), 0);
}

}  // namespace
}  // namespace app
