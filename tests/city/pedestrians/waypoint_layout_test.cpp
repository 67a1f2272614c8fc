/*
 * Checks how pedestrian waypoints laid out as scene objects turn into the indexed records that
 * paths use. Links between objects become positions in a list, so the tests compare indices and
 * also try links that point outside the list or to destroyed objects. The checks and type
 * spreading that work on the objects themselves are covered too, as is a connection curve between
 * two paths. The last test takes the whole way from scene text through API::Initialize to a closed
 * kerb.
 */
#include <gtest/gtest.h>

#include "city/pedestrians/pedestrian_connection_curve.h"
#include "city/pedestrians/waypoint_extension_methods.h"
#include "engine/platform/log.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

TEST(WaypointLayout, ANetworkLaidOutAsObjectsBecomesTheRecordsTheWalkersUse) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, {10, 0, 30}, {10, 0, 40}}, {{0, 1}, {1, 2}, {2, 3}}, 2, 2, true);
    // The settings object is changed before Start, because the records are made from the objects
    // there; the checks below look for these values in record 2.
    PedestrianWaypointSettings& kerb = *f.laidOut[2];
    kerb._crossing = true;
    kerb._laneWidth = 3;
    kerb.triggerEvent = true;
    kerb.eventData = "kerb";
    PedestrianSystemOptions options;
    options.InitialDensity = 0;
    ASSERT_TRUE(f.Start(1, options)) << "no records were given, yet the objects make them";

    const auto& records = f.data->AllPedestrianWaypoints();
    ASSERT_EQ(records.size(), 4u);
    const PedestrianWaypoint& w = records[2];
    EXPECT_EQ(w._name, "W2");
    EXPECT_EQ(w._listIndex, 2);
    EXPECT_EQ(w._position, eng::Vec3(10, 0, 30));
    EXPECT_EQ(w._neighbors, std::vector<int>{3});
    EXPECT_EQ(w._prev, std::vector<int>{1});
    EXPECT_TRUE(w._crossing && w._triggerEvent);
    EXPECT_EQ(w._eventData, "kerb");
    EXPECT_EQ(w._laneWidth, 3);
    // The lane runs towards +z, from z = 20 through 30 to 40, and the left of that direction is
    // -x.
    EXPECT_EQ(w._leftDirection, eng::Vec3(-1, 0, 0));
    EXPECT_EQ(w._allowedPedestrians, std::vector<PedestrianTypes>{PedestrianTypes::Normal});
    EXPECT_EQ(f.paths().GetWaypointPositionWithOffset(0, 2), eng::Vec3(10, 0, 30)) << "walkable as any record";

    // The log counter is shared by everything that logs, so only its growth from here on is
    // compared.
    int errors = eng::log::Count(eng::log::Level::Error);
    // W1 is linked from W0 and to W2, but the list holds only W0 and W1. The link back becomes
    // index 0, the link ahead has no index, so it is skipped and one error is logged.
    PedestrianWaypoint partial = WaypointExtensionMethods::ToPlayWaypoint(*f.laidOut[1], {f.laidOut[0], f.laidOut[1]});
    EXPECT_EQ(partial._prev, std::vector<int>{0});
    EXPECT_TRUE(partial._neighbors.empty()) << "a link outside the list is left out";
    EXPECT_EQ(eng::log::Count(eng::log::Level::Error), errors + 1);
    EXPECT_EQ(WaypointExtensionMethods::ToListIndex(f.laidOut[3], {f.laidOut[0]}),
              PedestrianSystemConstants::INVALID_WAYPOINT_INDEX);
}

TEST(WaypointLayout, TheChecksDropWhatIsGoneAndTypesSpreadForwardUpToALockedWaypoint) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, {10, 0, 30}, {10, 0, 40}, {10, 0, 50}},
                        {{0, 1}, {1, 2}, {2, 3}, {0, 4}}, 2, 2, true);
    auto& all = f.laidOut;
    f.s.world.Destroy(all[4]->object());
    f.s.Frame();
    all.pop_back();
    // This type value is not one the check accepts, so VerifyAssignments has to take it out again
    // and leave only Normal.
    all[0]->_allowedPedestrians.push_back(PedestrianTypes(7));
    int warnings = eng::log::Count(eng::log::Level::Warning);
    // With false the check repairs the lists without a word. The repairs are therefore done before
    // the call with true, and the single warning there can only come from W0 having no waypoint
    // before it.
    all[0]->VerifyAssignments(false);
    EXPECT_EQ(eng::log::Count(eng::log::Level::Warning), warnings);
    EXPECT_EQ(all[0]->neighbors.size(), 1u) << "the link to the waypoint that is gone";
    EXPECT_EQ(all[0]->_allowedPedestrians, std::vector<PedestrianTypes>{PedestrianTypes::Normal});
    all[0]->VerifyAssignments(true);
    EXPECT_EQ(eng::log::Count(eng::log::Level::Warning), warnings + 1) << "nothing links to the first one";
    all[1]->VerifyAssignments(true);
    EXPECT_EQ(eng::log::Count(eng::log::Level::Warning), warnings + 1);

    // The links run 0, 1, 2, 3. With 2 locked, the spread from 0 changes 0 and 1 and ends there,
    // so 3 keeps its types although it is not locked itself.
    all[2]->_pedestrianLocked = true;
    all[0]->SetPedestrianTypesForAllNeighbors({});
    EXPECT_TRUE(all[0]->_allowedPedestrians.empty() && all[1]->_allowedPedestrians.empty());
    EXPECT_FALSE(all[2]->_allowedPedestrians.empty()) << "locked";
    EXPECT_FALSE(all[3]->_allowedPedestrians.empty()) << "only reached through the locked one";
    EXPECT_FALSE(all[0]->_pedestrianLocked) << "an empty list locks nothing";

    // A list with types in it also locks the waypoint it is set on, unlike the empty list before.
    // Waypoint 0 lies behind the start, so it stays empty.
    all[1]->SetPedestrianTypesForAllNeighbors({PedestrianTypes::Normal});
    EXPECT_FALSE(all[1]->_allowedPedestrians.empty());
    EXPECT_TRUE(all[1]->_pedestrianLocked);
    EXPECT_TRUE(all[0]->_allowedPedestrians.empty()) << "only forward links are followed";
}

TEST(WaypointLayout, AConnectionCurveNeedsBothEndsAndKnowsItsRoads) {
    eng::test::SceneFixture s;
    auto& from = s.Create("From").Add<PedestrianPath>();
    // Only the path the curve starts from gets an offset, so the value read at the end shows which
    // of the two paths GetOffset uses.
    from.positionOffset = eng::Vec3(0, 0, 1.5f);
    auto& to = s.Create("To").Add<PedestrianPath>();
    auto& other = s.Create("Other").Add<PedestrianPath>();
    PedestrianConnectionCurve curve;
    curve._holder.Reset(&s.Create("Holder").transform());
    curve._fromPath.Reset(&from);
    curve._toPath.Reset(&to);
    // Everything but the end waypoint is set at this point, so the failed check below is due to
    // that one missing reference.
    curve._fromWaypoint.Reset(&s.Create("A").Add<PedestrianWaypointSettings>());
    EXPECT_FALSE(curve.VerifyAssignments());
    curve._toWaypoint.Reset(&s.Create("B").Add<PedestrianWaypointSettings>());
    EXPECT_TRUE(curve.VerifyAssignments());
    EXPECT_TRUE(curve.ContainsRoad(&from) && curve.ContainsRoad(&to));
    EXPECT_FALSE(curve.ContainsRoad(&other));
    EXPECT_EQ(curve.GetOriginRoad(), &from.transform());
    EXPECT_EQ(curve.GetOffset(), eng::Vec3(0, 0, 1.5f));
}

TEST(WaypointLayout, ANetworkLaidOutInASceneFileBecomesTheNetworkAndItsCrossingHoldsItsKerb) {
    eng::test::SceneFixture s;
    s.AddContent("city/pedestrians/PedestrianLayerSetupData", R"({"type": "LayerSetup"})");
    s.AddContent("walkers/Plain", R"({"name": "Plain", "components": {"Pedestrian": {}}})");
    s.AddContent(
        "walkers/Pool",
        R"({"type": "PedestrianPool", "pedestrians": [{"pedestrianPrefab": "walkers/Plain", "percent": 100}]})");
    // The waypoint data component is written empty and the waypoints exist only as objects that
    // name each other by scene path. The pool and walker content is added before, since Initialize
    // loads the pool by name.
    ASSERT_TRUE(s.LoadScene("Hand", R"({"objects": [
        {"name": "UrbanSystem", "children": [{"name": "PlayModeData", "components": {"GridData": {"grid": [{"row": [{"cellProperties": {"center": [25, 0, 25]}}]}]}}}]},
        {"name": "PedestrianSystem", "children": [
            {"name": "PlayModeData", "components": {"PedestrianModules": {}, "PedestrianWaypointsData": {}}},
            {"name": "Walk", "components": {"PedestrianPath": {}}, "children": [
                {"name": "A", "position": [10, 0, 10], "components": {"PedestrianWaypointSettings": {"neighbors": ["/PedestrianSystem/Walk/B"], "allowedPedestrians": ["Normal"]}}},
                {"name": "B", "position": [10, 0, 20], "components": {"PedestrianWaypointSettings": {"prev": ["/PedestrianSystem/Walk/A"], "neighbors": ["/PedestrianSystem/Walk/C"], "allowedPedestrians": ["Normal"]}}},
                {"name": "C", "position": [10, 0, 30], "components": {"PedestrianWaypointSettings": {"prev": ["/PedestrianSystem/Walk/B"], "allowedPedestrians": ["Normal"], "crossing": true}}}]}]},
        {"name": "Zebra", "components": {"StreetCrossingComponent": {"crossingName": "Z", "stopWaypoints": ["/PedestrianSystem/Walk/B"]}}},
        {"name": "Camera"}
    ]})"));
    API::Initialize(&s.world.Find("Camera")->transform(), 1, s.Content().Load<PedestrianPool>("walkers/Pool"));
    ASSERT_TRUE(API::IsInitialized());
    auto* data = s.world.FindComponent<PedestrianWaypointsData>(true);
    // The size is asserted first because the lines below index into the records. A, B and C become
    // 0, 1 and 2 in the order of the scene, so B has 0 before it and 2 after it.
    ASSERT_EQ(data->AllPedestrianWaypoints().size(), 3u);
    EXPECT_EQ(data->AllPedestrianWaypoints()[1]._neighbors, std::vector<int>{2});
    EXPECT_EQ(data->AllPedestrianWaypoints()[1]._prev, std::vector<int>{0});
    // The crossing lists B as its kerb and starts closed, so the record of B is a stop without any
    // call to SetCrossingState.
    EXPECT_TRUE(data->AllPedestrianWaypoints()[1]._stop);
    EXPECT_TRUE(API::GetCrossingState("Z"));
}

}  // namespace
}  // namespace city_test
