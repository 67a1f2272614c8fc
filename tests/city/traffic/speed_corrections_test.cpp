// The behaviours that only correct a car's speed or its place in the lane: how much a bend ahead slows a fast car,
// how a car fades to a crawl, how it keeps to one side, and that each leaves the car as it was once it stops.

#include <gtest/gtest.h>

#include "city/traffic/behaviours/curve_slow_down.h"
#include "city/traffic/behaviours/drive_on_side.h"
#include "city/traffic/behaviours/slow_down_and_stop.h"
#include "traffic_fixture.h"

namespace traffic_test {
namespace {

constexpr float kKmh = 1 / 3.6f;  // m/s in one km/h.

/// A car two waypoints short of the loop's south-east corner, its path ahead known and the corner on it.
struct CarBeforeABend : TrafficFixture {
    CarBeforeABend() {
        EXPECT_TRUE(Start(1));
        manager().ActivateVehicle(0, 14);
        s.Frame();
        car(0).maxPossibleSpeed = 90;
    }
    MovementInfo& movement() { return vehicles().Movement(0); }
    /// The correction after the car learns its path again at this speed.
    float CorrectionAt(float kmh) {
        vehicles().Drive(0).speed = kmh * kKmh;
        movement().correctionPercent = 1;
        MovementInfo::OnKnownListUpdated.Raise(0);
        return movement().correctionPercent;
    }
};

TEST(TrafficCorrections, ABendAheadSlowsOnlyACarFasterThanFortyAndNeverBelowAFifth) {
    CarBeforeABend t;
    ASSERT_TRUE(t.Active(0, CurveSlowDown::kName));
    EXPECT_FLOAT_EQ(t.CorrectionAt(40), 1) << "safe curve speed";
    // A square corner makes a turn of 90 degrees: at 80 km/h of 90 the factor would reach 0, held at 0.2.
    EXPECT_FLOAT_EQ(t.CorrectionAt(80), 0.2f);
    EXPECT_TRUE(t.movement().HasSlowDownWaypoints()) << "the bend is marked for the car to brake toward";
    // At 45 km/h the share of the top speed is 0.6, so the full turn takes 60 % off.
    EXPECT_NEAR(t.CorrectionAt(45), 0.4f, 1e-4f);
    API::StopVehicleBehaviour<CurveSlowDown>(0);
    EXPECT_FLOAT_EQ(t.movement().correctionPercent, 1);
}

TEST(TrafficCorrections, SlowingToAStopTakesATenthOffAtEachNewPathDownToATenthAndEndsAtFullSpeed) {
    CarBeforeABend t;
    API::StartVehicleBehaviour<SlowDownAndStop>(0);
    const float expected[] = {0.9f, 0.81f, 0.729f};
    for (float e : expected)
        EXPECT_NEAR(t.CorrectionAt(20), e, 1e-5f);
    for (int i = 0; i < 40; ++i)
        t.CorrectionAt(20);
    EXPECT_FLOAT_EQ(t.movement().correctionPercent, 0.1f);
    API::StopVehicleBehaviour<SlowDownAndStop>(0);
    EXPECT_FLOAT_EQ(t.movement().correctionPercent, 1);
    API::StartVehicleBehaviour<SlowDownAndStop>(0);
    EXPECT_NEAR(t.CorrectionAt(20), 0.9f, 1e-5f) << "a new start fades from full speed again";
}

TEST(TrafficCorrections, DrivingOnASideMovesTheCarAcrossItsLaneUntilItStops) {
    CarBeforeABend t;
    MovementInfo& m = t.movement();
    m.originalOffset = m.offset = 0.25f;
    const struct {
        RoadSide side;
        float offset;
    } cases[] = {{RoadSide::Right, 1}, {RoadSide::Left, -1}, {RoadSide::Any, 0.25f}};
    for (const auto& c : cases) {
        API::StartVehicleBehaviour<DriveOnSide>(0, {int(c.side)});
        EXPECT_FLOAT_EQ(m.offset, c.offset) << int(c.side);
        EXPECT_TRUE(API::GetVehicleBehaviourOfType<DriveOnSide>(0)->Execute(m, 0, false, {}, 1).Name.empty())
            << "it asks nothing of the drive";
        API::StopVehicleBehaviour<DriveOnSide>(0);
        EXPECT_FLOAT_EQ(m.offset, 0.25f);
    }
}

}  // namespace
}  // namespace traffic_test
