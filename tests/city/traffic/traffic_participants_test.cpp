// What the traffic hands out to road users it does not drive: held waypoints, the lean of a motorbike, signals,
// closed lanes, and a car given up to the hero and taken back.

#include <gtest/gtest.h>

#include "city/traffic/blinkers_controller.h"
#include "city/traffic/disabled_waypoints_manager.h"
#include "city/traffic/movement_info.h"
#include "city/traffic/player_component_big_vehicles.h"
#include "city/traffic/player_waypoints_manager.h"
#include "city/traffic/two_wheel_component.h"
#include "city/traffic/vehicle_lights_component.h"
#include "city/traffic/waypoint_selector.h"
#include "support/log_capture.h"
#include "traffic_fixture.h"
#include "vehicles/switching/drive_source_stub.h"
#include "vehicles/switching/i_drive_source.h"

namespace traffic_test {
namespace {

// The registry keeps a list of waypoints for each player id and, beside it, one shared set of
// targets that answers IsThisWaypointIndexATarget. The set doesn't count holders, and that is what
// this test pins down.
TEST(PlayerWaypoints, AWaypointTwoHoldStopsCountingOnceEitherMovesOn) {
    PlayerWaypointsManager registry;
    registry.RegisterPlayer(1, 5);
    registry.RegisterPlayer(2, 5);  // A second holder of the same waypoint.
    registry.RegisterPlayer(1, 9);  // A known id keeps what it holds.
    EXPECT_EQ(registry.GetPlayerTarget(1), std::vector<int>{5});
    EXPECT_TRUE(registry.IsThisWaypointIndexATarget(5));
    // Replaces 5 with 6 and 7 for id 1. That takes 5 out of the shared set although id 2 is still
    // registered on it.
    registry.UpdatePlayerWaypoint(1, std::vector<int>{6, 7});
    EXPECT_FALSE(registry.IsThisWaypointIndexATarget(5)) << "one set serves all holders";
    EXPECT_TRUE(registry.IsThisWaypointIndexATarget(7));
    EXPECT_TRUE(registry.GetPlayerTarget(3).empty());
    // An update doesn't register anyone: id 3 was never added, so 8 must not reach the set.
    registry.UpdatePlayerWaypoint(3, 8);
    EXPECT_FALSE(registry.IsThisWaypointIndexATarget(8)) << "an unknown id holds nothing";
}

// The sign of the lean is opposite to the sign of the second argument, and the last argument caps
// its size in degrees on either side.
TEST(TwoWheeler, LeansWithSpeedAndBendUpToItsLimit) {
    EXPECT_EQ(TwoWheelComponent::LeanFor(10, 0, 1.4f, 9.81f, 15), 0) << "straight on: upright";
    EXPECT_FLOAT_EQ(TwoWheelComponent::LeanFor(10, 10, 1.4f, 9.81f, 15), -15) << "hard into a right bend: the limit";
    // A slow, slight bend has to land strictly between upright and the cap, which shows that the
    // lean grows gradually and doesn't jump to the limit.
    float gentle = TwoWheelComponent::LeanFor(3, 2, 1.4f, 9.81f, 15);
    EXPECT_LT(gentle, 0);
    EXPECT_GT(gentle, -15);
    EXPECT_GT(TwoWheelComponent::LeanFor(3, -2, 1.4f, 9.81f, 15), 0) << "and the other way into a left bend";
}

// Lays out a path of four waypoints with one turn on it. The controllers take the path and the
// waypoint data by reference, so both live in the fixture and outlast them.
class Blinkers : public ::testing::Test {
protected:
    eng::test::SceneFixture s;
    Trov::TrafficSystem::Internal::TrafficWaypointsData* data = nullptr;
    VehicleLightsComponent* lights = nullptr;
    std::unique_ptr<MovementInfo> path;

    void SetUp() override {
        data = &s.Create("Lanes").Add<TrafficWaypointsData>();
        std::vector<TrafficWaypoint> lanes(4);
        // The turn sits third on the path, so Start has to look past two waypoints without a
        // signal to find it.
        lanes[2]._blinkType = BlinkType::Left;
        data->SetTrafficWaypoints(std::move(lanes));
        eng::Object& car = s.Create("Car");
        lights = &car.Add<VehicleLightsComponent>();
        path = std::make_unique<MovementInfo>(0, data);
        for (int w = 0; w < 4; ++w)
            path->AddWaypoint(w);
    }
};

TEST_F(Blinkers, StartSignalsTheFirstTurnOnThePathAndOtherRequestsPutThemOut) {
    BlinkersController blinkers(*path, *data, lights);
    blinkers.UpdateBlinkers(BlinkType::Start);
    EXPECT_EQ(blinkers.currentBlinking(), BlinkType::Left);
    EXPECT_TRUE(lights->leftOn());
    // The controller records Right as its current side, yet neither lamp burns. State and lamps
    // can differ, so both are checked.
    blinkers.UpdateBlinkers(BlinkType::Right);
    EXPECT_EQ(blinkers.currentBlinking(), BlinkType::Right);
    EXPECT_FALSE(lights->leftOn() || lights->rightOn()) << "a side sent on its own puts them out";
}

TEST_F(Blinkers, ARepeatedSideChangesNothingAndNoLightsMeansNoSignals) {
    BlinkersController blinkers(*path, *data, lights);
    blinkers.UpdateBlinkers(BlinkType::Left);
    EXPECT_EQ(blinkers.currentBlinking(), BlinkType::Left);
    // Switches the lamp behind the controller's back. If the second Left were passed on, it would
    // change the lamps and the check on the right one would fail.
    lights->SetBlinker(BlinkType::Right);
    blinkers.UpdateBlinkers(BlinkType::Left);
    EXPECT_TRUE(lights->rightOn()) << "the second Left sends nothing";
    // With null lights the requests must neither crash nor be recorded: the state stays None even
    // after Start, which finds a Left on this same path.
    BlinkersController dark(*path, *data, nullptr);
    dark.UpdateBlinkers(BlinkType::Start);
    dark.SetHazardLights(true);
    EXPECT_EQ(dark.currentBlinking(), BlinkType::None);
}

TEST(TrafficSystem, CarsForEachTierAndAnEmptyNetworkStaysInert) {
    TrafficFixture t;
    // Pairs of tier and expected car count. Tier 7 stands for a value outside the known ones and
    // falls back to a single car.
    const int tiers[][2] = {{0, 5}, {1, 10}, {2, 20}, {7, 1}};
    for (auto [tier, cars] : tiers)
        EXPECT_EQ(t.entry->CountForTier(tier), cars) << "tier " << tier;
    // Empties the network that the fixture built, before Start, so initialisation meets no
    // waypoints at all.
    t.data->SetTrafficWaypoints({});
    eng::test::LogCapture log;
    EXPECT_FALSE(t.Start(3));
    EXPECT_FALSE(API::IsInitialized());
    // The lookup has to answer -1 even when the system never came up, since callers may ask at any
    // time.
    EXPECT_EQ(API::GetVehicleIndex(t.player), -1);
}

TEST(TrafficSystem, ClosedLanesAreNeverChosen) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    WaypointSelector selector(*t.grid, *t.data);
    // South side waypoints lie every 10 m. Those at 90, 100 and 110 m are within 15 m of the
    // centre; 80 and 120 m are 20 m away and stay open.
    DisabledWaypointsManager closed(*t.data, selector, Area({100, 0, 20}, 15));
    EXPECT_EQ(closed.DisabledWaypoints().size(), 3u) << "the waypoints at 90, 100 and 110 m";
    t.data->Get(9)->_neighbors.push_back(20);  // A second way on from the one before the closure.
    // Waypoint 8 at 100 m leads only to 9 at 110 m, which is closed, so the answer is -1. Twenty
    // tries would bring out a choice that varies from call to call.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(t.manager().ChooseNext(8, 0), -1) << "its only way on is closed";
    closed.EnableAllWaypoints();
    EXPECT_EQ(t.manager().ChooseNext(8, 0), 9);
    EXPECT_TRUE(closed.DisabledWaypoints().empty());
}

/// The drive source of a car the hero has taken, as far as the traffic asks: is he driving it.
class HeroCar : public DriveSourceStub {
public:
    // One flag answers both questions, so in this test the car is either occupied and driven by
    // the player or neither.
    bool driven = false;

    bool IsOccupied() const override { return driven; }
    bool IsDrivenByPlayer() const override { return driven; }
};

TEST(TrafficSystem, ACarTheHeroTakesIsLeftAloneAndTakenBackOncePutAway) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(2));
    t.manager().ActivateVehicle(0, 1);
    t.s.Step(1);
    // Car 1 was never put on the road, but the lookup covers the whole pool. An object that is no
    // traffic car gives -1.
    EXPECT_EQ(API::GetVehicleIndex(&t.car(1).object()), 1);
    EXPECT_EQ(API::GetVehicleIndex(t.player), -1);
    {
        // The capture lives only in this block, so exactly the two errors from the calls below are
        // counted.
        eng::test::LogCapture log;
        // With two cars the valid indices are 0 and 1; -1 and 2 are the nearest wrong values on
        // either side. The second number in the message is the car count, which is itself out of
        // range.
        t.manager().ExcludeVehicleFromSystem(-1);
        t.manager().ExcludeVehicleFromSystem(2);
        ASSERT_EQ(log.errors.size(), 2u);
        EXPECT_EQ(log.errors[0], "Vehicle index -1 is invalid. It should be between 0 and 2");
        EXPECT_EQ(log.errors[1], "Vehicle index 2 is invalid. It should be between 0 and 2");
    }
    t.manager().ExcludeVehicleFromSystem(0);
    eng::Vec3 taken = t.at(0);
    t.s.Step(2);
    // Compared exactly, without a tolerance: an excluded car must not be moved even slightly.
    EXPECT_EQ(t.at(0), taken) << "the traffic no longer drives it";
    EXPECT_TRUE(t.vehicles().Behaviours(0).activeSet().empty());
    // Wrecked with the hero in it, it is hidden but still his: the traffic neither takes it back nor drives it off
    // with him inside.
    auto& source = t.car(0).object().Add<HeroCar>();
    // Set before the car is hidden, so no frame sees it hidden and empty, which is the condition
    // for taking it back.
    source.driven = true;
    t.car(0).object().SetActive(false);
    // Start left the density at 0. Asking for two cars gives the traffic a reason to want the
    // hidden one, so leaving it alone is a real test.
    t.manager().density()->SetDensity(2);
    t.s.Step(1);
    EXPECT_TRUE(t.vehicles().excludedVehicles[0]);
    EXPECT_FALSE(t.car(0).object().activeSelf());
    EXPECT_EQ(t.at(0), taken);
    source.driven = false;  // Out of the wreck, or parked and left behind: the car is put away.
    // A single frame is enough to lift the exclusion once the car is both hidden and no longer
    // driven.
    t.s.Frame();
    EXPECT_FALSE(t.vehicles().excludedVehicles[0]);
    t.s.Step(1);
    EXPECT_TRUE(t.vehicles().Drive(0).inTraffic || t.vehicles().Drive(1).inTraffic);
    EXPECT_EQ(t.manager().density()->ActiveVehicles(), 2) << "both cars serve again";
}

}  // namespace
}  // namespace traffic_test

namespace traffic_test {
namespace {

TEST(LongPlayerVehicle, HoldsTheWaypointsAlongItAndLetsGoOfThoseBehindOnTheNextChange) {
    TrafficFixture t;
    eng::Object& bus = t.s.Create("Bus");
    // Turns the bus to face east, so its local z runs along world x. Front and Back, 6 m either
    // way, then lie at x = 49 and x = 37.
    bus.transform().SetPose({43, 0, 20}, eng::LookRotation({1, 0, 0}));
    eng::Object& front = t.s.Create("Front", &bus);
    front.transform().SetLocalPosition({0, 0, 6});
    eng::Object& back = t.s.Create("Back", &bus);
    back.transform().SetLocalPosition({0, 0, -6});
    auto& holder = bus.Add<Trov::TrafficSystem::PlayerComponentBigVehicles>();
    // Both ends are assigned before the traffic starts; the component then gets three frames to
    // initialise itself.
    holder._frontPosition.Reset(&front.transform());
    holder._backPosition.Reset(&back.transform());
    ASSERT_TRUE(t.Start(1));
    t.s.Frames(3);
    ASSERT_TRUE(holder.initialized());
    // Waypoint k of the south side lies at 20 + 10 k m. Its front at 49 m is nearest the one at 50 m, whose next is
    // at 60 m: that one is held.
    EXPECT_EQ(holder.HeldWaypoints(), std::vector<int>{4});
    EXPECT_TRUE(t.manager().playerWaypointsManager()->IsThisWaypointIndexATarget(4));
    EXPECT_FALSE(t.manager().AllPreviousWaypointsAreFree(4, 0, false)) << "traffic treats it as taken";
    // Moves 1 m a frame so that the nearest waypoint changes one at a time. The front passes 55 m
    // and 65 m, the midpoints between waypoints, and each time the next one is added: 5, then 6.
    for (float x = 44; x <= 60; x += 1) {
        bus.transform().SetPosition({x, 0, 20});
        t.s.Frame();
    }
    EXPECT_EQ(holder.HeldWaypoints(), (std::vector<int>{4, 5, 6})) << "front at 66 m, back at 54 m";
    // Front at 73 m is still nearest to 70 m, so no new waypoint is taken and the list isn't
    // tidied, although the back at 61 m has passed waypoint 4.
    bus.transform().SetPosition({67, 0, 20});
    t.s.Frame();
    EXPECT_EQ(holder.HeldWaypoints(), (std::vector<int>{4, 5, 6}))
        << "60 m is behind its back now, but nothing changed";
    // Front at 82 m is nearest to 80 m, so waypoint 7 is added and the list is tidied. The back is
    // at 70 m, level with waypoint 5, which therefore still counts as held.
    bus.transform().SetPosition({76, 0, 20});
    t.s.Frame();
    EXPECT_EQ(holder.HeldWaypoints(), (std::vector<int>{5, 6, 7})) << "the next change lets go of it";
    EXPECT_FALSE(t.manager().playerWaypointsManager()->IsThisWaypointIndexATarget(4));
}

}  // namespace
}  // namespace traffic_test
