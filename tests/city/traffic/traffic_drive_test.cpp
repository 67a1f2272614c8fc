// Cars on the loop: they keep to their lane, halt at a held stop line, queue behind each other and deal with a
// player standing in the way.

#include <gtest/gtest.h>

#include <cmath>

#include "city/traffic/behaviours/follow_player.h"
#include "city/traffic/behaviours/ignore_traffic_rules.h"
#include "city/traffic/behaviours/overtake_stationary_player.h"
#include "city/traffic/behaviours/stop_in_point.h"
#include "city/traffic/behaviours/temp_stop.h"
#include "city/traffic/events.h"
#include "common/game_debug_zorv.h"
#include "engine/platform/log.h"
#include "traffic_fixture.h"

namespace traffic_test {
namespace {

// Runs one car for 60 s and measures its distance from the loop's centre line. The loop is 600 m
// round (two sides of 160 m, two of 140 m), so at up to 10 m/s the car meets straights and several
// corners but doesn't quite finish a lap.
TEST(TrafficDrive, CarKeepsToItsLaneRoundTheLoop) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    t.manager().ActivateVehicle(0, 0);
    float worstOnStraights = 0, worstAtCorners = 0;
    float travelled = 0;
    eng::Vec3 last = t.at(0);
    // Counts as a corner when within 14 m of one on both axes. The coordinates are the four
    // corners of the fixture's loop, so this must change along with BuildLoop.
    auto nearCorner = [](eng::Vec3 p) {
        return (std::fabs(p.x - 20) < 14 || std::fabs(p.x - 180) < 14) &&
               (std::fabs(p.z - 20) < 14 || std::fabs(p.z - 160) < 14);
    };
    for (int i = 0; i < 60 * 60; ++i) {
        t.s.Frame();
        // The same reading goes into one of two maxima, so a wide corner can't hide behind the
        // looser limit when the car drifts on a straight.
        float off = t.OffLane(t.at(0));
        (nearCorner(t.at(0)) ? worstAtCorners : worstOnStraights) =
            std::max(nearCorner(t.at(0)) ? worstAtCorners : worstOnStraights, off);
        // Distance is summed frame by frame, because on a closed loop the gap between start and
        // end says nothing about how far the car drove.
        travelled += eng::Distance(last, t.at(0));
        last = t.at(0);
    }
    EXPECT_GT(travelled, 400) << "at up to 10 m/s for a minute, slowing for the corners";
    EXPECT_LT(worstOnStraights, 1.0f) << "on its lane";
    EXPECT_LT(worstAtCorners, 3.5f) << "a square corner is taken a little wide";
    EXPECT_NEAR(t.at(0).y, 0, 0.05f) << "it sits on the ground";
}

TEST(TrafficDrive, HaltsShortOfAHeldStopLineAndGoesWhenItOpens) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    t.data->Get(6)->_stop = true;  // 60 m along the south side
    // Waypoint 1 is at x = 30 and the held one at x = 80. The 50 m between them take at least 5 s
    // at 10 m/s, which leaves the rest of the 15 s for braking and standing.
    t.manager().ActivateVehicle(0, 1);
    t.s.Step(15);
    EXPECT_TRUE(t.Active(0, StopInPoint::kName));
    EXPECT_NEAR(t.speed(0), 0, 0.05f);
    // Measured from the front of the car, not its centre. Positive means it stopped short of the
    // line; the check allows 0.2 m over it.
    float gap = t.points[6].x - t.car(0).GetFrontPosition().x;
    EXPECT_GT(gap, -0.2f);
    EXPECT_LT(gap, 1.5f);
    t.data->Get(6)->_stop = false;
    t.s.Step(3);
    EXPECT_FALSE(t.Active(0, StopInPoint::kName));
    EXPECT_GT(t.speed(0), 3);
}

TEST(TrafficDrive, QueuesBehindAStoppedCarWithoutTouchingIt) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(2));
    // Waypoint 8 is at x = 100. Car 0 starts at 70 and halts there; car 1 starts at 30 and comes
    // up from behind.
    t.data->Get(8)->_stop = true;
    t.manager().ActivateVehicle(0, 5);
    t.manager().ActivateVehicle(1, 1);
    int crashes = 0;
    Events::OnVehicleCrashed.Add([&](int, ObstacleTypes, eng::Collider*) { ++crashes; });
    t.s.Step(20);
    EXPECT_NEAR(t.speed(1), 0, 0.05f);
    // 2.2 is half the 4.4 m length of the box in cars/Plain, so this is the gap from the rear of
    // car 0 to the front of car 1. The accepted band lies around the prefab's distanceToStop of
    // 2.5.
    float gap = (t.at(0).x - 2.2f) - (t.car(1).GetFrontPosition().x);
    EXPECT_GT(gap, 1.5f);
    EXPECT_LT(gap, 4.5f);
    EXPECT_EQ(crashes, 0);
    EXPECT_TRUE(t.Active(1, "FollowVehicle"));
}

TEST(TrafficDrive, HonksOnceAtThePlayerThenDrivesRoundHimWhenHeStands) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    int detects = 0, undetects = 0;
    // Neither search text occurs in the other, so a line raises only one of the two counts.
    int sink = eng::log::AddSink([&](eng::log::Level, std::string_view line) {
        detects += line.find("Player Detect") != std::string_view::npos;
        undetects += line.find("Player Undetect") != std::string_view::npos;
    });
    eng::Object& hero = t.Obstacle({110, 0, 20}, true);
    t.manager().ActivateVehicle(0, 2);
    bool followed = false, wentRound = false;
    // Stops on the first frame of overtaking, with 20 s as the limit, so the horn count below
    // covers just the approach and the wait.
    for (int i = 0; i < 60 * 20 && !wentRound; ++i) {
        t.s.Frame();
        // The flags gather with |= because following gives way to overtaking; asking only after
        // the loop would miss it.
        followed |= t.Active(0, FollowPlayer::kName);
        wentRound |= t.Active(0, OvertakeStationaryPlayer::kName);
    }
    EXPECT_TRUE(followed);
    EXPECT_TRUE(wentRound) << "once it has stood behind him for 2 s";
    EXPECT_EQ(detects, 1) << "one horn, not one a frame";
    // Even at full speed, 20 s cover 200 m, while the end of the east side is about 220 m away.
    // The car can't have come round to a small x again, so x > 115 does mean it passed the player.
    t.s.Step(20);
    EXPECT_GT(t.at(0).x, 115) << "it got past him";
    EXPECT_FALSE(t.Active(0, OvertakeStationaryPlayer::kName));
    EXPECT_LT(t.OffLane(t.at(0)), 1.5f) << "and back into its lane";
    EXPECT_GE(undetects, 1);
    (void)hero;
    // The sink writes to locals of this test, so it has to go before they do.
    eng::log::RemoveSink(sink);
}

TEST(TrafficDrive, PlayerWhoIsNoRoadUserIsWarnedAboutAndNotFollowed) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    int warnings = 0;
    int sink = eng::log::AddSink([&](eng::log::Level, std::string_view line) {
        warnings += line.find("does not implement the ITrafficParticipant interface") != std::string_view::npos;
    });
    // On the player's layer but without the TrafficParticipant component, 30 m ahead of the car's
    // start.
    t.Obstacle({60, 0, 20}, false);
    t.manager().ActivateVehicle(0, 1);
    t.s.Step(6);
    // Six seconds are hundreds of frames, so a count of one also shows that the warning isn't
    // repeated.
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(t.Active(0, FollowPlayer::kName));
    eng::log::RemoveSink(sink);
}

TEST(TrafficDrive, RulesIgnoredRunsTheHeldLine) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    t.data->Get(6)->_stop = true;
    t.manager().ActivateVehicle(0, 1);
    API::StartVehicleBehaviour<IgnoreTrafficRules>(0);
    t.s.Step(10);
    EXPECT_GT(t.at(0).x, 100) << "the priority request overrides the stop";
    EXPECT_TRUE(t.vehicles().Movement(0).ignoreRuls);
    API::StopVehicleBehaviour<IgnoreTrafficRules>(0);
    // The flag is read again only after a frame, which gives the traffic its chance to drop the
    // request.
    t.s.Frame();
    EXPECT_FALSE(t.vehicles().Movement(0).ignoreRuls);
}

TEST(TrafficDrive, RearEndingACarStopsTheRearOneOnly) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(2));
    t.manager().ActivateVehicle(0, 6);
    t.manager().ActivateVehicle(1, 3);
    t.s.Frame();
    eng::Collider* front = t.car(0).colliders().front();
    eng::Collider* rear = t.car(1).colliders().front();
    // The cars start 30 m apart and never touch; the events are raised by hand, each naming the
    // other car's collider. Both reports look alike, so the outcome has to come from which car is
    // behind.
    Events::TriggerVehicleCrashEvent(1, ObstacleTypes::TrafficVehicle, front);
    Events::TriggerVehicleCrashEvent(0, ObstacleTypes::TrafficVehicle, rear);
    EXPECT_TRUE(t.Active(1, TempStop::kName));
    EXPECT_FALSE(t.Active(0, TempStop::kName));
}

TEST(TrafficDrive, CrashHaltsForFiveToTenSecondsOnceStanding) {
    TrafficFixture t;
    ASSERT_TRUE(t.Start(1));
    t.manager().ActivateVehicle(0, 1);
    t.s.Step(2);
    Events::TriggerVehicleCrashEvent(0, ObstacleTypes::DynamicObject, nullptr);
    auto* stop = API::GetVehicleBehaviourOfType<TempStop>(0);
    ASSERT_TRUE(stop->IsActive());
    EXPECT_GE(stop->stopTime(), 5);
    EXPECT_LE(stop->stopTime(), 10);
    // Just under the shortest possible halt of 5 s, so the car must still be stopped whatever time
    // it got.
    t.s.Step(4.9);
    EXPECT_TRUE(stop->IsActive());
    EXPECT_NEAR(t.speed(0), 0, 0.01f);
    // Now 11.9 s after the crash. The longest halt is 10 s, which leaves 1.9 s for braking
    // beforehand and pulling away afterwards.
    t.s.Step(7);
    EXPECT_FALSE(stop->IsActive());
    EXPECT_GT(t.speed(0), 1);
}

}  // namespace
}  // namespace traffic_test
