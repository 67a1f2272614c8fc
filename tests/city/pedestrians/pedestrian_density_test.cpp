/*
 * Follows the number of walkers out on the street as the density target, the camera and removals
 * change it. The pool is made in full at the start, and the density manager's count tells how many
 * of its entries are in use. Additions happen in frames and removals at once, so the tests step
 * frames only where walkers should appear.
 */
#include <gtest/gtest.h>

#include "city/pedestrians/pedestrian_system_component.h"
#include "engine/platform/log.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

// x runs from 5 to 40 in steps of 7, so all six points stay within one cell of 50 m.
std::vector<eng::Vec3> RowOfSix() {
    std::vector<eng::Vec3> points;
    for (int i = 0; i < 6; ++i)
        points.push_back({5 + 7 * float(i), 0, 10});
    return points;
}

/// Six waypoints in a row in the first cell; the camera in the cell across the corner, beyond the add distance.
struct Street : PedestrianFixture {
    // The nearest waypoint, (40, 0, 10), is about 94 m from the camera, more than the 75 m needed
    // for adding a walker.
    Street() : PedestrianFixture(RowOfSix(), {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 3, 3) {
        camera->transform().SetPosition({90, 0, 90});
    }
};

int Walking(PedestrianFixture& f) {
    return f.manager().GetDensityManager()->currentNrOfPedestrians();
}

TEST(PedestrianDensity, StartsWithTheTargetThenAddsAtMostOneAFrame) {
    Street f;
    PedestrianSystemOptions options;
    options.InitialDensity = 2;
    ASSERT_TRUE(f.Start(5, options));
    EXPECT_EQ(f.pool().count(), 5) << "the pool has the full count";
    EXPECT_EQ(Walking(f), 2);
    // This limit is in metres, while the one for removal is already squared and must be compared
    // with a squared distance.
    EXPECT_EQ(f.manager().minDistanceToAdd(), 75) << "1.5 cells of 50 m";
    EXPECT_EQ(f.manager().distanceToRemove(), 125 * 125) << "2.5 cells, squared";

    // Three walkers are missing now, yet each frame brings only one: 2, 3, 4.
    API::SetDensity(5);
    f.s.Frame();
    EXPECT_EQ(Walking(f), 3);
    f.s.Frame();
    EXPECT_EQ(Walking(f), 4);
}

TEST(PedestrianDensity, NothingAppearsInPlainSightOfANearCamera) {
    Street f;
    PedestrianSystemOptions options;
    options.InitialDensity = 0;
    ASSERT_TRUE(f.Start(3, options));
    f.camera->transform().SetPosition({20, 2, 20});  // 10 m from the row, nothing built in between
    API::SetDensity(3);
    // Ten frames would be ample for three walkers at one a frame, so a count of 0 means that each
    // try was turned down.
    f.s.Frames(10);
    EXPECT_EQ(Walking(f), 0);
}

TEST(PedestrianDensity, OnlyWalkersOutWalkingAreTakenBackAndHeldOnesOnlyByForce) {
    Street f;
    PedestrianSystemOptions options;
    options.InitialDensity = 1;
    ASSERT_TRUE(f.Start(3, options));
    // Which entry was sent out isn't fixed, so it is looked up by its active flag.
    int walker = -1;
    for (Pedestrian* p : f.pool().GetAllPedestrians())
        if (p->IsActive) walker = p->PedestrianIndex;
    ASSERT_GE(walker, 0);
    int idle = walker == 0 ? 1 : 0;

    API::RemovePedestrian(idle);
    EXPECT_EQ(Walking(f), 1) << "an idle entry is not counted off";

    // A held walker stays when removal is asked for without force; the call through the API takes
    // it back all the same.
    API::DontRemovePedestrian(walker, true);
    f.manager().RemovePedestrian(walker, false);
    EXPECT_EQ(Walking(f), 1);
    API::RemovePedestrian(walker);
    EXPECT_EQ(Walking(f), 0);
    EXPECT_FALSE(f.pool().GetPedestrian(walker)->IsActive);
}

TEST(PedestrianSystemEntry, CountsByTierAndRefusesAnEmptyPool) {
    eng::test::SceneFixture s;
    auto& entry = s.Create("Entry").Add<PedestrianSystemComponent>();
    EXPECT_EQ(entry.CountForTier(0), 5);
    EXPECT_EQ(entry.CountForTier(1), 10);
    EXPECT_EQ(entry.CountForTier(2), 20);
    // Tier 7 lies beyond the three checked above and yields the count set here.
    entry.settings._nrOfPedestrians = 1;
    EXPECT_EQ(entry.CountForTier(7), 1);

    Street f;
    int errors = eng::log::Count(eng::log::Level::Error);
    EXPECT_FALSE(f.Start(0));
    EXPECT_GT(eng::log::Count(eng::log::Level::Error), errors);
    EXPECT_FALSE(API::IsInitialized()) << "a manager that failed to start is not initialised";
}

}  // namespace
}  // namespace city_test
