/*
 * Checks what an EnvironmentScanner finds around a character: obstacles, drops, ledges to climb,
 * landing places for a jump and anchors for a swing. Yard sets up physics and the named layers,
 * its Hero() adds the character, and Block() places boxes by their distance ahead, so the numbers
 * in a test read as metres from the character. Derived yards add a gap or a swing anchor. The
 * tests mostly call the scanner directly, without running a frame, and compare the returned data
 * with the positions of the boxes.
 */
#include "core/sensing/environment_scanner.h"

#include <gtest/gtest.h>

#include "core/player/i_character.h"
#include "core/sensing/swing_ledge.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Vec3;

constexpr int kPlayerLayer = 6;
constexpr int kLedgeLayer = 11;
constexpr int kOtherLayer = 13;

/// A character standing at (10, 0, 10) facing +z, and boxes placed ahead of it.
struct Yard {
    eng::test::SceneFixture s;
    eng::Physics& physics = s.world.AddModule(std::make_unique<eng::Physics>());
    eng::Object* hero = nullptr;
    EnvironmentScanner* scanner = nullptr;
    const Vec3 start{10, 0, 10};

    Yard() {
        // The names are given before any scanner is enabled, since enabling one works with the
        // "Ledge" layer.
        s.world.layers().SetName(kPlayerLayer, "Player");
        s.world.layers().SetName(kLedgeLayer, "Ledge");
        s.world.layers().SetName(kOtherLayer, "Obstacle");
    }

    /// The character on its own layer, as the hero is, with a capsule the scanner must not see.
    EnvironmentScanner& Hero() {
        // Layer, position and capsule are all set while the object is inactive, so the scanner
        // wakes up on a finished character.
        hero = &s.CreateInactive("Hero");
        hero->SetLayer(kPlayerLayer);
        hero->transform().SetPosition(start);
        auto& capsule = hero->Add<eng::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        scanner = &hero->Add<EnvironmentScanner>();
        hero->SetActive(true);
        return *scanner;
    }
    /// A box across the character's path, from `near` to `near + depth` m ahead and `bottom` to `top` m high.
    eng::BoxCollider& Block(float near, float depth, float bottom, float top, int layer = 0, float width = 4) {
        auto& box = s.Create("Block").Add<eng::BoxCollider>();
        box.object().SetLayer(layer);
        // Edges are turned into a centre and a size. For Block(0.4, 1, 0, 1) the centre is (10,
        // 0.5, 10.9) and the size (4, 1, 1), so the box runs from 0.4 m to 1.4 m ahead.
        box.transform().SetPosition({start.x, (bottom + top) / 2, start.z + near + depth / 2});
        box.size = {width, top - bottom, depth};
        // Refreshed after the move and the new size, because the tests query physics at once with
        // no frame in between.
        box.Refresh();
        return box;
    }
    /// Level ground at y = 0 all around.
    void Ground() { Block(-20, 40, -1, 0); }
};

TEST(EnvironmentScanner, EnablingPutsTheLedgeLayerIntoBothMasks) {
    struct Case {
        uint32_t ledge, obstacle, wantLedge, wantObstacle;
    };
    const uint32_t ledge = 1u << kLedgeLayer, other = 1u << kOtherLayer;
    // The two masks are treated differently when the ledge layer is absent: the ledge mask is
    // replaced by that layer alone, while the obstacle mask gains it and keeps what it had.
    for (Case c : {Case{1, 1, ledge, 1 | ledge},                              // neither has it
                   Case{ledge | other, other, ledge | other, ledge | other},  // kept beside the others
                   Case{other, ledge, ledge, ledge}}) {                       // the others leave the ledge mask
        Yard y;
        auto& o = y.s.CreateInactive("Hero");
        auto& scanner = o.Add<EnvironmentScanner>();
        // Both masks are set before activation, as that is the step under test.
        scanner.SetLedgeLayer(c.ledge);
        scanner.SetObstacleLayer(c.obstacle);
        o.SetActive(true);
        EXPECT_EQ(scanner.LedgeLayer(), c.wantLedge);
        EXPECT_EQ(scanner.ObstacleLayer(), c.wantObstacle);
    }
    Yard y;
    // Bit 0 is the Default layer and bit 11 the one named "Ledge"; the names come out from the
    // lowest bit up.
    EXPECT_EQ(EnvironmentScanner::GetLayerMaskNames(y.s.world.layers(), 1 | (1u << kLedgeLayer)), "Default, Ledge");
}

TEST(EnvironmentScanner, NothingAheadFindsNothingEvenWithTheHeightCheck) {
    Yard y;
    y.Ground();
    ObstacleHitData data = y.Hero().ObstacleCheck(true, 1);
    EXPECT_FALSE(data.forwardHitFound);
    EXPECT_FALSE(data.heightHitFound);
    EXPECT_FALSE(data.ledgeHitFound);
    // The hit itself must also be empty, not just its flag.
    EXPECT_FALSE(data.heightHit);
}

TEST(EnvironmentScanner, ALowWallIsFoundWithItsTopRoomAndFarEdge) {
    Yard y;
    y.Ground();
    // The top is 1 m up and ends 1.4 m ahead, which is where the far edge is expected below.
    y.Block(0.4f, 1, 0, 1);
    ObstacleHitData data = y.Hero().ObstacleCheck(true, 1);
    ASSERT_TRUE(data.forwardHitFound);
    EXPECT_NEAR(data.forwardHit.point.z, y.start.z + 0.4f, 1e-3);
    ASSERT_TRUE(data.heightHitFound);
    EXPECT_NEAR(data.heightHit.point.y, 1, 1e-3);
    EXPECT_TRUE(data.hasSpace);
    EXPECT_TRUE(data.hasSpaceToVault);
    ASSERT_TRUE(data.ledgeHitFound);
    EXPECT_NEAR(data.ledgeHit.point.y, 1, 1e-3);
    EXPECT_NEAR(data.ledgeHit.point.z, y.start.z + 1.4f, 0.05);  // the far edge of the top

    // Without the height check the front is still found, but the data about the top stays at its
    // empty defaults.
    ObstacleHitData quick = y.scanner->ObstacleCheck(false, 1);
    EXPECT_TRUE(quick.forwardHitFound);
    EXPECT_FALSE(quick.heightHitFound);
    EXPECT_FALSE(quick.heightHit);
}

TEST(EnvironmentScanner, ATopThatGoesOnOrIsCoveredIsNoLedge) {
    Yard y;
    y.Ground();
    // Three metres deep, the top ends 3.4 m ahead, so it still goes on where the far edge was
    // found before.
    y.Block(0.4f, 3, 0, 1);
    ObstacleHitData deep = y.Hero().ObstacleCheck(true, 1);
    EXPECT_TRUE(deep.heightHitFound);
    EXPECT_TRUE(deep.hasSpace);
    EXPECT_FALSE(deep.ledgeHitFound);

    y.Block(-1, 4.4f, 1.5f, 1.8f);  // a slab half a metre over the same top, and over the character
    ObstacleHitData covered = y.scanner->ObstacleCheck(true, 1);
    EXPECT_TRUE(covered.heightHitFound);
    // The gap between the top at 1 m and the slab at 1.5 m is too low to stand in. The top is
    // still reported, so a caller has to look at hasSpace as well.
    EXPECT_FALSE(covered.hasSpace);
    EXPECT_FALSE(covered.ledgeHitFound);
}

TEST(EnvironmentScanner, ATopTiltedTooSteeplyIsNotATop) {
    Yard y;
    y.Ground();
    // A box whose top rises away from the character at 50 degrees, passing 1 m high 0.7 m ahead.
    auto& ramp = y.Block(0, 3, -1, 1);
    // The pose is worked back from the top face, whose middle lies 1 m from the centre along the
    // tilted up axis (0, 0.643, -0.766). That gives y = 0.357 + 0.643 = 1 and z = 1.466 - 0.766 =
    // 0.7.
    ramp.transform().SetPose(y.start + Vec3(0, 0.357f, 1.466f), eng::Euler({-50, 0, 0}));
    ObstacleHitData data = y.Hero().ObstacleCheck(true, 1);
    ASSERT_TRUE(data.forwardHitFound);
    // A hit and a found top are different things: heightHit keeps the slope it met, while
    // heightHitFound stays false because of the angle.
    EXPECT_FALSE(data.heightHitFound);
    ASSERT_TRUE(data.heightHit);  // the last of the four casts, on the slope
    EXPECT_NEAR(eng::Angle(data.heightHit.normal, eng::kUp), 50, 1);
}

TEST(EnvironmentScanner, ADropIsALedgeOnlyWhenTheGroundBeyondIsOutOfReach) {
    struct Case {
        float drop;  // m below the feet, beyond an edge 0.5 m ahead
        Vec3 direction;
        bool want;
    };
    // The case with a zero direction expects the same answer as straight ahead, as the character's
    // facing takes its place.
    for (Case c : {Case{3, {0, 0, 1}, true}, Case{3, {0, 0, 0}, true}, Case{0.5f, {0, 0, 1}, false}}) {
        Yard y;
        // The upper ground ends 0.5 m ahead; the next box starts there, with its top `drop` metres
        // lower.
        y.Block(-20, 20.5f, -1, 0);
        y.Block(0.5f, 20, -c.drop - 1, -c.drop);
        LedgeData data;
        EXPECT_EQ(y.Hero().LedgeCheck(c.direction, data), c.want) << c.drop;
        ASSERT_TRUE(data.surfaceHitFound);
        EXPECT_NEAR(data.distance, 0.5f, 1e-3);
        EXPECT_NEAR(data.angle, 0, 1e-3);
        // For the 0.5 m drop the ray travels 1 + 0.5 = 1.5 m before it lands. When the ground is
        // out of reach nothing is measured and the height stays 0.
        EXPECT_EQ(data.height, c.want ? 0 : 1.5f) << "the drop ray starts 1 m up";
    }
    Yard flat;
    flat.Ground();
    LedgeData data;
    EXPECT_FALSE(flat.Hero().LedgeCheck({0, 0, 1}, data));
    EXPECT_FALSE(data.surfaceHitFound);
}

TEST(EnvironmentScanner, ClimbChecksSeeOnlyTheLedgeLayer) {
    Yard y;
    y.Ground();
    // The wall stands flush below the ledge but on another layer. A scan that took any layer would
    // hit the wall first, lower down.
    auto& wall = y.Block(0.4f, 0.3f, 0, 1.8f, kOtherLayer);
    auto& ledge = y.Block(0.4f, 0.3f, 1.8f, 2.2f, kLedgeLayer);
    auto& scanner = y.Hero();
    ClimbLedgeData data;
    ASSERT_TRUE(scanner.ClimbLedgeCheck({0, 0, 1}, data));
    EXPECT_EQ(data.ledgeHit.collider, &ledge);
    EXPECT_NEAR(data.ledgeHit.point.y, 1.9f, 1e-3) << "the lowest ray that meets it";
    EXPECT_EQ(scanner.ClimbLedgeCheck(Vec3(0, 0, 1)), &ledge.transform());
    EXPECT_EQ(scanner.ClimbLedgeCheck(Vec3(0)), &ledge.transform()) << "a zero direction is the facing";

    ClimbLedgeData none;
    // The overload that fills in data does not replace a zero direction by the facing, unlike the
    // one that returns a transform.
    EXPECT_FALSE(scanner.ClimbLedgeCheck(Vec3(0), none));
    EXPECT_FALSE(none.ledgeHit);
    EXPECT_FALSE(scanner.ClimbLedgeCheck(Vec3(0, 0, -1), none));
    (void)wall;
}

TEST(EnvironmentScanner, ADropLedgeFollowsTheFacingWhateverTheDirection) {
    Yard y;
    auto& platform = y.Block(-5, 5.6f, -3, 0, kLedgeLayer);  // its edge 0.6 m ahead, 3 m above the ground
    y.Block(-5, 20, -4, -3);
    auto& scanner = y.Hero();
    for (Vec3 direction : {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0)}) {
        ClimbLedgeData data;
        // The hit is on the platform's end face 0.6 m ahead, for a sideways and a zero direction
        // just as for the forward one.
        ASSERT_TRUE(scanner.DropLedgeCheck(direction, data));
        EXPECT_EQ(data.ledgeHit.collider, &platform);
        EXPECT_NEAR(data.ledgeHit.point.z, y.start.z + 0.6f, 1e-3);
    }
    // Turned round, the character has 5 m of platform in front of it, so there is no edge near.
    // The direction passed still points at the old edge, which shows that it plays no part.
    y.hero->transform().SetEulerAngles({0, 180, 0});
    ClimbLedgeData behind;
    EXPECT_FALSE(scanner.DropLedgeCheck({0, 0, 1}, behind));
}

TEST(EnvironmentScanner, AJumpOverLevelGroundOrIntoAWallFindsNoLandingPlace) {
    Yard open;
    open.Ground();
    // The heavy character's test further down makes this same call, so the two distances reached
    // can be compared.
    JumpData flat = open.Hero().FindPointToJump({0, 0, 1}, 4.5f, 1, false);
    EXPECT_FALSE(flat.jumpPointFound);
    EXPECT_FALSE(flat.hasLedge);
    EXPECT_GT(flat.pointBeforeledge.z, open.start.z + 3) << "the level is followed until the arc comes down";

    Yard walled;
    walled.Ground();
    walled.Block(0.3f, 1, 0, 4);
    JumpData blocked = walled.Hero().FindPointToJump({0, 0, 1}, 4.5f, 1, false);
    EXPECT_FALSE(blocked.jumpPointFound);
    // With a wall 0.3 m ahead the search does not get past its first step, and the last good point
    // is the start itself.
    EXPECT_EQ(blocked.pointBeforeledge, walled.start);
}

/// A character that falls four times as fast as the world's bodies do.
class HeavyCharacter : public eng::Component, public QM_Core::ICharacter {
public:
    // The one value that matters in this stub; the rest are neutral answers that satisfy the
    // interface.
    float Gravity() const override { return -40; }
    eng::Animator* Animator() const override { return nullptr; }
    void SetAnimator(eng::Animator*) override {}
    bool UseRootMotion() const override { return false; }
    void SetUseRootMotion(bool) override {}
    Vec3 MoveDir() const override { return Vec3(0); }
    bool IsGrounded() const override { return true; }
    bool PreventAllSystems() const override { return false; }
    void SetPreventAllSystems(bool) override {}
    bool WaitToStartSystem() const override { return false; }
    void SetWaitToStartSystem(bool) override {}
    void OnStartSystem(QM_Core::SystemBase&, bool) override {}
    void OnEndSystem(QM_Core::SystemBase&) override {}
};

TEST(EnvironmentScanner, TheJumpArcFallsWithTheCharactersGravity) {
    Yard y;
    y.Ground();
    y.Hero();
    // The character component is added while the hero is off, so the scanner meets it when it is
    // enabled again.
    y.hero->SetActive(false);
    y.hero->Add<HeavyCharacter>();
    y.hero->SetActive(true);
    JumpData heavy = y.scanner->FindPointToJump({0, 0, 1}, 4.5f, 1, false);
    // The same call under the world's gravity gets more than 3 m ahead, so a limit of 2.5 m tells
    // the two apart.
    EXPECT_LT(heavy.pointBeforeledge.z, y.start.z + 2.5f) << "it comes down sooner than under the world's gravity";
}

/// The character at the edge of a platform, a 1.5 m gap with nothing below, and a platform from 2 m to 7.5 m ahead.
struct GapYard : Yard {
    // The near platform ends 0.5 m ahead and the far one starts at 2 m, with no ground between
    // them for the arc to land on.
    GapYard() {
        Block(-5, 5.5f, -1, 0);
        Block(2, 5.5f, -1, 0);
    }
};

TEST(EnvironmentScanner, AJumpOverAGapLandsOnTheFarPlatform) {
    GapYard y;
    JumpData jump = y.Hero().FindPointToJump({0, 0, 1}, 4.5f, 1, false);
    EXPECT_TRUE(jump.hasLedge);
    ASSERT_TRUE(jump.jumpPointFound);
    EXPECT_NEAR(jump.rootPosition.y, 0, 1e-3);
    EXPECT_GT(jump.rootPosition.z, y.start.z + 2);
    EXPECT_EQ(jump.footPosition, jump.rootPosition);
    EXPECT_NEAR(jump.pointBeforeledge.z, y.start.z + 0.4f, 0.45f) << "the last ground before the gap";
    // The scanner also keeps its last target, arc and detected points in public fields; these must
    // agree with the result it returned.
    EXPECT_EQ(y.scanner->lastTargetPos, jump.footPosition);
    EXPECT_FALSE(y.scanner->lastPrabola.empty());
    EXPECT_GE(y.scanner->lastDetectedPoints.size(), 3u);

    GapYard nearFirst;
    // Set before the search, since it changes the order in which the places found are tried.
    nearFirst.Hero().jumpToTheClosestLedge = true;
    JumpData closest = nearFirst.scanner->FindPointToJump({0, 0, 1}, 4.5f, 1, false);
    ASSERT_TRUE(closest.jumpPointFound);
    EXPECT_LT(closest.rootPosition.z, jump.rootPosition.z) << "the nearest place of the level is tried first";
    // The landing place is compared with the first point detected, the nearest one, with some room
    // for a small shift.
    EXPECT_NEAR(closest.rootPosition.z, nearFirst.scanner->lastDetectedPoints.front().z, 0.16f);
}

TEST(EnvironmentScanner, AJumpSearchesAlongTheFacingWhenAskedOrGivenNoDirection) {
    struct Case {
        Vec3 direction;
        bool usePlayerForward;
        bool want;
    };
    // Sideways fails on its own. The same sideways direction succeeds once the facing is used in
    // its place, and a zero direction falls back to the facing without the flag.
    for (Case c : {Case{{1, 0, 0}, false, false}, Case{{1, 0, 0}, true, true}, Case{{0, 0, 0}, false, true}}) {
        GapYard y;  // sideways nothing lies beyond the platform's side
        y.Hero().alwaysUsePlayerForward = c.usePlayerForward;
        EXPECT_EQ(y.scanner->FindPointToJump(c.direction, 4.5f, 1, false).jumpPointFound, c.want) << c.usePlayerForward;
    }
}

TEST(EnvironmentScanner, ALandingPlaceWithItsWayOverheadBlockedIsRefused) {
    GapYard y;
    y.Block(0.8f, 0.4f, 1.45f, 3);  // a beam over the gap, above the arc but across the line to every landing
    JumpData jump = y.Hero().FindPointToJump({0, 0, 1}, 4.5f, 1, false);
    // hasLedge only tells that the ground ends; jumpPointFound is what says a landing place was
    // accepted. Here the first is true and the second false.
    EXPECT_TRUE(jump.hasLedge);
    EXPECT_FALSE(jump.jumpPointFound);
}

TEST(EnvironmentScanner, JumpHeightGrowsWithDistanceAndNeverFallsBelowTheMinimum) {
    // (3, 0, 4) is 5 m long and accounts for the 0.4 m, while the target 2 m below counts as the
    // minimum of 0.07 m. In the second line there is no distance, and the rise of 1 m is the
    // height.
    EXPECT_FLOAT_EQ(EnvironmentScanner::getJumpHeight(-2, {3, 0, 4}), 0.07f + 0.4f);
    EXPECT_FLOAT_EQ(EnvironmentScanner::getJumpHeight(1, {0, 0, 0}), 1);
}

/// A camera behind the character looking ahead, and a box 8 m over the ground 2.4 m ahead.
struct SwingYard : Yard {
    eng::Object* hold = nullptr;
    eng::BoxCollider* anchor = nullptr;

    explicit SwingYard(bool marked) {
        auto& camera = s.Create("Camera");
        camera.Add<eng::Camera>();
        camera.transform().SetPosition(start + Vec3(0, 2, -3));
        Hero();
        // The hand is a child of the hero, so its local offset puts it at (10.3, 1.5, 10) in the
        // world.
        hold = &s.Create("Hand", hero);
        hold->transform().SetLocalPosition({0.3f, 1.5f, 0});
        anchor = &Block(2, 1, 8, 8.5f, 0, 2);
        // The component is the mark: the same box without it is not an anchor.
        if (marked) anchor->object().Add<QM_SwingSystem::SwingLedge>();
    }
};

TEST(EnvironmentScanner, ASwingAnchorMustBeMarkedFarEnoughAndInSight) {
    SwingYard y(true);
    SwingData swing = y.scanner->GetSwingLedgeData(20, 2, y.hold->transform(), false);
    ASSERT_TRUE(swing.hasLedge);
    // The hook lands on the underside of the box, which is at 8 m.
    EXPECT_NEAR(swing.hookPosition.y, 8, 1e-3);
    EXPECT_NEAR(swing.distance, eng::Distance(y.hold->transform().position(), swing.hookPosition), 1e-4);
    EXPECT_NEAR(eng::Length(swing.directionToHook), 1, 1e-5);
    EXPECT_NEAR(swing.forwardDirection.y, 0, 1e-6);
    EXPECT_GT(swing.forwardDirection.z, 0.9f);

    // The hand is about 7 m from the hook, short of the 10 m now demanded. The position is still
    // filled in but the direction stays zero, so a caller must go by hasLedge.
    SwingData tooNear = y.scanner->GetSwingLedgeData(20, 10, y.hold->transform(), false);
    EXPECT_FALSE(tooNear.hasLedge);
    EXPECT_EQ(tooNear.hookPosition, swing.hookPosition);
    EXPECT_EQ(tooNear.directionToHook, Vec3(0));

    y.Block(1.5f, 2, 4, 4.2f);  // a roof between the hand and the anchor
    EXPECT_FALSE(y.scanner->GetSwingLedgeData(20, 2, y.hold->transform(), false).hasLedge);

    SwingYard unmarked(false);
    SwingData plain = unmarked.scanner->GetSwingLedgeData(20, 2, unmarked.hold->transform(), false);
    EXPECT_FALSE(plain.hasLedge);
    // Without the mark not even the position is reported, unlike the anchor that was too near.
    EXPECT_EQ(plain.hookPosition, Vec3(0));
    EXPECT_EQ(plain.distance, 0);
}

TEST(EnvironmentScanner, TheHookPositionIsTheFirstCloseToTheAimElseTheBestAligned) {
    Yard y;
    auto& scanner = y.Hero();
    const Vec3 origin{0}, aim{0, 0, 1};
    // 4 degrees off, then dead on: the first under 5 degrees wins.
    const Vec3 nearlyOn{std::tan(4 * float(M_PI) / 180), 0, 1};
    // Order decides here: the last candidate is exactly on the aim but comes after one that is
    // already good enough.
    EXPECT_EQ(scanner.GetAccurateHookPosition(origin, aim, {Vec3(1, 0, 1), nearlyOn, Vec3(0, 0, 5)}), nearlyOn);
    // Nothing under 5 degrees: the best aligned, the earlier of two equal ones.
    EXPECT_EQ(scanner.GetAccurateHookPosition(origin, aim, {Vec3(1, 0, 1), Vec3(1, 0, 3), Vec3(-1, 0, 3)}),
              Vec3(1, 0, 3));
    // With the limit raised to 50 degrees, the first candidate at 45 degrees is close enough and
    // is taken before the one dead on the aim.
    scanner.s_minimumHookAngle = 50;
    EXPECT_EQ(scanner.s_GetAccurateHookPosition(origin, aim, {Vec3(1, 0, 1), Vec3(0, 0, 5)}), Vec3(1, 0, 1));
}

}  // namespace
}  // namespace QM_ThirdPerson
