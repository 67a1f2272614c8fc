/*
 * Links one climb point to another three times and checks which links are kept and which direction
 * finds them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/scene_fixture.h"
#include "traversal/climbing/climb_point.h"

namespace QM_ParkourSystem {
namespace {

TEST(ClimbPoint, LinksOncePerPointAndDirectionAndFindsThemByExactDirection) {
    eng::test::SceneFixture s;
    ClimbPoint& a = s.Create("A").Add<ClimbPoint>();
    ClimbPoint& b = s.Create("B").Add<ClimbPoint>();
    s.Frame();
    EXPECT_FALSE(a.enabled());  // data for the searches, not a per-frame component
    a.CreateConnection(b, {1, 0}, ConnectionType::Jump, false);
    // Same point, same direction: the first link stands, so Jump and the one-way flag survive.
    a.CreateConnection(b, {1, 0}, ConnectionType::Move, true);
    a.CreateConnection(b, {0, 1}, ConnectionType::Move, true);
    ASSERT_EQ(a.Neighbours().size(), 2u);
    EXPECT_EQ(a.Neighbours()[0].connectionType, ConnectionType::Jump);
    EXPECT_FALSE(a.Neighbours()[0].isBothWay);
    ASSERT_NE(a.GetNeighbour({1, 0}), nullptr);
    EXPECT_EQ(a.GetNeighbour({1, 0})->point.Get(), &b);
    // nextafter gives the next float above 1, so a lookup with even a tiny tolerance would fail
    // here.
    EXPECT_EQ(a.GetNeighbour({std::nextafter(1.0f, 2.0f), 0}), nullptr);
}

}  // namespace
}  // namespace QM_ParkourSystem
