/*
 * Takes one walker by hand along a path over a road and checks how the state of a named crossing
 * holds it, lets it go and makes it hurry. A request stands in for the walker reaching a waypoint,
 * opening or closing the crossing raises events, and running a behaviour step shows which
 * behaviour has taken over. A state of true means closed, false means open. The last two tests
 * look only at the crossing components and the waypoint records.
 */
#include <gtest/gtest.h>

#include "city/pedestrians/behaviours/crossing.h"
#include "city/pedestrians/behaviours/stop_at_crossing.h"
#include "city/pedestrians/behaviours/walk.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_ai.h"
#include "city/pedestrians/street_crossing_component.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

/// A pavement up to kerb 1, over the road by 2 to kerb 3, and on to 4; the crossing "Main" owns both kerbs.
struct CrossingFixture : PedestrianFixture {
    // The start is checked with EXPECT because the fatal ASSERT macros return from the function
    // and do not compile in a constructor. A failed start is therefore reported, but the test body
    // still runs.
    CrossingFixture()
        : PedestrianFixture({{10, 0, 10}, {10, 0, 20}, {10, 0, 26}, {10, 0, 32}, {10, 0, 42}},
                            {{0, 1}, {1, 2}, {2, 3}, {3, 4}}) {
        data->AllPedestrianWaypoints()[2]._crossing = true;
        auto& crossing = s.Create("Zebra").Add<StreetCrossingComponent>();
        crossing._crossingName = "Main";
        crossing._stopWaypoints = {Laid(1), Laid(3)};
        PedestrianSystemOptions options;
        options.InitialDensity = 0;
        EXPECT_TRUE(Start(1, options));
        // Whatever route walker 0 has is cleared first, so its path is exactly 1, 2, 3, 4 and the
        // closed kerb is the first waypoint it has to pass.
        paths().RemovePedestrian(0);
        for (int w : {1, 2, 3, 4})
            paths().AddWaypointToPath(0, w);
    }
    Pedestrian& walker() { return *pool().GetPedestrian(0); }
    void Request() { manager().GetPedestrianAI()->RequestWaypoint(0, false); }
    // This is more than a getter: it runs one behaviour step before it reads the name, so that a
    // behaviour asked for by a request or an event can take over. Two calls are two steps.
    std::string Current() {
        walker().ExecuteBehaviour(0);
        return walker().CurrentBehaviour ? walker().CurrentBehaviour->Name : "";
    }
    Crossing& crossing() { return *API::GetPedestrianBehaviourOfType<Crossing>(0); }
};

TEST(StreetCrossings, AWalkerWaitsAtTheClosedKerbCrossesWhenItOpensAndHurriesWhenItCloses) {
    CrossingFixture f;
    ASSERT_TRUE(API::GetCrossingState("Main")) << "a crossing starts closed";
    f.Request();
    EXPECT_EQ(f.Current(), StopAtCrossing::kName);
    f.Request();
    EXPECT_EQ(f.paths().GetCurrentWaypointIndexFromPath(0), 1) << "held at the kerb";

    // The event is raised directly, with a waypoint index and its new stop state, because
    // SetCrossingState would open both kerbs of "Main" at once.
    Events::TriggerStopStateChangedEvent(3, false);
    EXPECT_EQ(f.Current(), StopAtCrossing::kName) << "the far kerb opening is not this walker's signal";

    API::SetCrossingState("Main", false);
    EXPECT_EQ(f.Current(), Crossing::kName);
    f.Request();
    EXPECT_EQ(f.paths().GetCurrentWaypointIndexFromPath(0), 2) << "on the road";
    EXPECT_FALSE(f.crossing().hurrying());

    Events::TriggerStopStateChangedEvent(0, true);
    EXPECT_FALSE(f.crossing().hurrying()) << "a kerb off its way does not hurry it";
    API::SetCrossingState("Main", true);
    EXPECT_TRUE(f.crossing().hurrying());

    // The crossing is closed by now, kerb 3 included, yet a walker already on the road is not
    // held: its path goes on from 2 to 3 and then to 4.
    f.Request();  // past the middle of the road
    EXPECT_EQ(f.Current(), Crossing::kName);
    f.Request();  // past the far kerb
    EXPECT_EQ(f.Current(), Walk::kName);
    EXPECT_FALSE(f.crossing().hurrying());
}

TEST(StreetCrossings, AnOpeningHeardBeforeTheWaitBeginsStillLetsTheWalkerCross) {
    CrossingFixture f;
    f.Request();
    API::SetCrossingState("Main", false);  // before the wait has become the walker's behaviour
    // The name is not needed here, only the step: it lets the wait begin, and the next step shows
    // that the earlier opening was not lost.
    f.Current();
    EXPECT_EQ(f.Current(), Crossing::kName);
    EXPECT_FALSE(f.paths().CannotPass(0));
}

TEST(StreetCrossings, AWalkerAtAnOpenKerbGoesStraightOver) {
    CrossingFixture f;
    API::SetCrossingState("Main", false);
    f.Request();
    EXPECT_EQ(f.Current(), Crossing::kName);
    f.Request();
    EXPECT_EQ(f.paths().GetCurrentWaypointIndexFromPath(0), 2);
}

TEST(StreetCrossings, CrossingsOfOneNameOpenTogetherAndAnEmptyOneIsNeverClosed) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, {10, 0, 30}}, {{0, 1}, {1, 2}});
    auto& a = f.s.Create("A").Add<StreetCrossingComponent>();
    a._crossingName = "Pair";
    a._stopWaypoints = {f.Laid(0)};
    auto& b = f.s.Create("B").Add<StreetCrossingComponent>();
    b._crossingName = "Pair";
    b._stopWaypoints = {f.Laid(2)};
    auto& empty = f.s.Create("Empty").Add<StreetCrossingComponent>();
    empty._crossingName = "Empty";
    ASSERT_TRUE(f.Start(1));
    auto& waypoints = f.data->AllPedestrianWaypoints();
    EXPECT_TRUE(waypoints[0]._stop && waypoints[2]._stop);
    EXPECT_FALSE(waypoints[1]._stop);

    int raised = 0;
    // The lambda refers to a local counter while the event outlives the test, so the handler has
    // to be removed by its id before the function ends.
    uint64_t id = Events::OnStopStateChanged.Add([&raised](int, bool) { ++raised; });
    API::SetCrossingState("Pair", false);
    EXPECT_FALSE(waypoints[0]._stop || waypoints[2]._stop);
    EXPECT_FALSE(API::GetCrossingState("Pair"));
    // One call opens both crossings called "Pair", and each of their two kerbs, 0 and 2, raises
    // its own event.
    EXPECT_EQ(raised, 2);
    API::SetCrossingState("Empty", true);
    EXPECT_EQ(raised, 2) << "nothing to open or close";
    EXPECT_FALSE(API::GetCrossingState("Empty"));
    API::SetCrossingState("Nowhere", true);
    EXPECT_FALSE(API::GetCrossingState("Nowhere"));
    Events::OnStopStateChanged.Remove(id);
}

TEST(StreetCrossings, AKerbWithoutAWayOverFailsTheCheckAndMissingWaypointsAreDropped) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, {10, 0, 30}, {40, 0, 40}, {50, 0, 50}}, {{0, 1}, {1, 2}});
    auto& crossing = f.s.Create("Zebra").Add<StreetCrossingComponent>();
    auto gone = f.Laid(4);
    f.s.world.Destroy(f.laidOut[4]->object());
    f.laidOut.pop_back();
    f.s.Frame();
    crossing._stopWaypoints = {f.Laid(0), gone};
    crossing._directionWaypoints = {f.Laid(1), f.Laid(3), gone};
    EXPECT_TRUE(crossing.VerifyAssignments());
    EXPECT_EQ(crossing.GetPedestrianWaypoints(), StreetCrossingComponent::Settings{f.Laid(0)});
    EXPECT_EQ(crossing.GetDirectionWaypoints(), StreetCrossingComponent::Settings{f.Laid(1)})
        << "W3 is linked to no kerb";

    crossing._stopWaypoints = {f.Laid(0), f.Laid(3)};
    EXPECT_FALSE(crossing.VerifyAssignments()) << "W3 has no way over";

    // ConvertWaypoints is called without another VerifyAssignments, so the destroyed entry is
    // still in the list. It keeps its place and gets the invalid index, which leaves the result in
    // step with the kerbs.
    crossing._stopWaypoints = {f.Laid(2), gone};
    crossing.ConvertWaypoints(f.laidOut);
    EXPECT_EQ(crossing.GetIntersectionWaypoints(),
              (std::vector<int>{2, PedestrianSystemConstants::INVALID_WAYPOINT_INDEX}))
        << "a kerb that is gone has no index";
}

}  // namespace
}  // namespace city_test
