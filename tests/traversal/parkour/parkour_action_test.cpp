/*
 * Checks how a parkour action judges a scanned obstacle, with no button, clip or physics scan
 * involved. Scan writes the hit data by hand and CheckIfPossible receives it with the hero's
 * transform; on success the action also holds the point to match and the rotation to face. One
 * test goes through the height, depth and space rules, the other through the tag.
 */
#include "traversal/parkour/parkour_action.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "support/scene_fixture.h"

namespace QM_ParkourSystem::test {
namespace {

using eng::Vec3;

// The near edge is at z = 0.6 and the far edge at 0.6 + ledgeDepth. ledgeDepth is written even
// when ledgeFound is false, so a check has to go by the flag and not by the point. The collider
// stays unset.
QM_ThirdPerson::ObstacleHitData Scan(float topY, bool spaceBeyond, bool ledgeFound, float ledgeDepth) {
    QM_ThirdPerson::ObstacleHitData d;
    d.forwardHitFound = d.heightHitFound = d.hasSpace = true;
    d.heightHit.point = {0, topY, 0.6f};
    d.hasSpaceToVault = spaceBeyond;
    d.ledgeHitFound = ledgeFound;
    d.ledgeHit.point = {0, topY, 0.6f + ledgeDepth};
    return d;
}

TEST(ParkourActionCheck, DepthHeightAndLedgeRulesDecideAndMoveTheMatchPoint) {
    eng::test::SceneFixture s;
    eng::Object& hero = s.Create("Hero");
    struct Case {
        const char* what;
        VaultType type;
        float minimumDepth;
        QM_ThirdPerson::ObstacleHitData scan;
        bool possible;
        // The near edge, 0.6, unless a depth limit applies and is met: then it is the far edge,
        // 0.6 + 0.3 = 0.9.
        float matchZ;
    } cases[] = {
        {"a vault over a top that goes on", VaultType::VaultOver, 0, Scan(1, true, false, 0), false, 0},
        {"a vault over a thin wall", VaultType::VaultOver, 0, Scan(1, false, false, 0), true, 0.6f},
        {"a climb onto a thin wall", VaultType::VaultOn, 0, Scan(1, false, false, 0), false, 0},
        {"a climb onto a deep box", VaultType::VaultOn, 0, Scan(1, true, false, 0), true, 0.6f},
        {"the lowest height", VaultType::Any, 0, Scan(0.8f, true, false, 0), true, 0.6f},
        {"the highest height", VaultType::Any, 0, Scan(1.4f, true, false, 0), true, 0.6f},
        {"too high", VaultType::Any, 0, Scan(1.45f, true, false, 0), false, 0},
        {"a short top ignores the space beyond", VaultType::VaultOver, 0.5f, Scan(1, true, true, 0.3f), true, 0.9f},
        {"a top deeper than allowed", VaultType::VaultOver, 0.5f, Scan(1, true, true, 0.7f), false, 0},
        {"no far edge", VaultType::VaultOver, 0.5f, Scan(1, true, false, 0.3f), false, 0},
    };
    for (const Case& c : cases) {
        // New for each case, since a check that passes writes MatchPos and TargetRotation into the
        // action.
        ParkourAction action;
        action.vaultType = c.type;
        action.minHeight = 0.8f;
        action.maxHeight = 1.4f;
        action.minimumObstacleHorizontalDistance = c.minimumDepth;
        action.rotateToObstacle = true;
        EXPECT_EQ(action.CheckIfPossible(c.scan, hero.transform()), c.possible) << c.what;
        if (!c.possible) continue;
        EXPECT_NEAR(action.MatchPos.z, c.matchZ, 1e-5f) << c.what;
        // Facing the obstacle, level.
        Vec3 facing = action.TargetRotation * Vec3(0, 0, 1);
        EXPECT_NEAR(facing.z, 1, 1e-4f) << c.what;
    }
}

TEST(ParkourActionCheck, AnObstacleTagMustMatch) {
    eng::test::SceneFixture s;
    eng::Object& hero = s.Create("Hero");
    eng::Object& wall = s.Create("Wall");
    wall.SetTag("Fence");
    QM_ThirdPerson::ObstacleHitData scan = Scan(1, false, false, 0);
    scan.forwardHit.collider = &wall.Add<eng::BoxCollider>();
    ParkourAction action;
    action.minHeight = 0.5f;
    action.maxHeight = 1.5f;
    action.obstacleTag = "Fence";
    EXPECT_TRUE(action.CheckIfPossible(scan, hero.transform()));
    // Only the tag differs from the call above, so the refusal can come from nothing else.
    action.obstacleTag = "Crate";
    EXPECT_FALSE(action.CheckIfPossible(scan, hero.transform()));
}

}  // namespace
}  // namespace QM_ParkourSystem::test
