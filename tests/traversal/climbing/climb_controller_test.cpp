#include <gtest/gtest.h>

#include "climb_fixture.h"
#include "engine/animation/animator.h"

namespace QM_ParkourSystem::test {
namespace {

using eng::Vec3;
using QM_Core::SystemState;

/// The hero 0.7 m in front of a wall whose face is at z = 0.25, under a course 3.2 m up with holds along it.
class Climbing : public ::testing::Test {
protected:
    explicit Climbing(bool wallUnder = true, std::initializer_list<Vec3> holds = {{0, 3.2f, 0.05f}})
        : f({0, 0, -0.45f}) {
        if (wallUnder) f.Block("Wall", {0, 2.5f, 0.75f}, {8, 5, 1});
        course = &f.Ledge("Course", {0, 3.125f, 0.15f}, {8, 0.15f, 0.2f}, holds);
        f.s.Frame();
    }
    bool Hanging() const { return f.parkour->IsHanging && !f.parkour->InAction && f.State() == "HangIdles"; }
    /// Jumps and holds Space until the grab has brought him into the hang.
    bool Grab() {
        f.Hold(eng::Key::Space, true);
        bool hung = f.StepUntil([this] { return Hanging(); }, 3);
        f.Hold(eng::Key::Space, false);
        f.s.Frames(2);
        return hung;
    }
    bool Climbing_() const { return f.hub->CurrentSystemState == SystemState::Climbing; }

    ClimbFixture f;
    eng::Object* course = nullptr;
};

TEST_F(Climbing, JumpHeldInTheFallCatchesTheCourseWithFeetOnTheWall) {
    ASSERT_TRUE(Grab());
    EXPECT_TRUE(Climbing_());
    EXPECT_EQ(f.climb->currentPoint(), f.HoldOf(*course, 0));
    EXPECT_EQ(f.climb->hangType(), HangType::bracedHang);
    // Hanging is not being in the air: the swing and the grapple, which start from the air, leave him be.
    EXPECT_FALSE(f.hub->IsInAir);
    // The right hand is on its grip, the hero below the course facing the wall.
    eng::Vec3 hand = f.animator->GetBone(eng::Bone::RightHand)->position();
    EXPECT_NEAR(hand.y, 3.2f - 0.08f, 0.06f);
    EXPECT_NEAR(hand.z, 0.0f, 0.08f);
    EXPECT_GT(eng::Dot(f.hero->transform().forward(), Vec3(0, 0, 1)), 0.99f);
}

TEST_F(Climbing, NothingInReachIsNoGrab) {
    f.s.world.Destroy(*course);
    f.s.Frame();
    EXPECT_FALSE(Grab());
    f.s.Step(1.5);
    EXPECT_FALSE(f.parkour->IsHanging);
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Locomotion);
    EXPECT_TRUE(f.locomotion->IsGrounded());
}

class FreeClimbing : public Climbing {
protected:
    FreeClimbing() : Climbing(false) {}
};

TEST_F(FreeClimbing, NoWallUnderTheCourseIsAFreeHang) {
    ASSERT_TRUE(Grab());
    EXPECT_EQ(f.climb->hangType(), HangType::freeHang);
    EXPECT_FLOAT_EQ(f.animator->GetFloat("freeHang"), 1);
}

TEST_F(Climbing, HandSpacingMovesEachGripOutwardFromItsSampledPlace) {
    ASSERT_TRUE(Grab());
    f.climb->handSpacing = 0.1f;
    AnimatorHelper helper;
    helper.sampleAnimation("HangIdles", *f.animator);
    f.climb->initializeEndBodyParts(nullptr, &helper);
    const auto& right = f.climb->rightHand;
    const auto& left = f.climb->leftHand;
    // Facing the wall along +z, his right is +x.
    EXPECT_NEAR(right.currentIkVecPoint.x - right.currentVecPoint.x, 0.1f, 1e-4f);
    EXPECT_NEAR(left.currentIkVecPoint.x - left.currentVecPoint.x, -0.1f, 1e-4f);
    EXPECT_GT(right.currentVecPoint.x, left.currentVecPoint.x);
    // The sampled grips sit under the hold and out from the wall by the hand offsets.
    eng::Vec3 mid = (right.currentVecPoint + left.currentVecPoint) * 0.5f;
    EXPECT_NEAR(eng::Distance(mid, Vec3(0, 3.2f - 0.08f, 0.05f - 0.05f)), 0, 1e-3f);
}

TEST_F(Climbing, ELetsGoAndLocomotionHasTheHeroBack) {
    ASSERT_TRUE(Grab());
    // E while pushing the stick does not let go.
    f.Stick(0, -0.3f);
    f.Hold(eng::Key::E, true);
    f.s.Step(0.2);
    EXPECT_TRUE(f.parkour->IsHanging);
    f.Stick(0, 0);
    f.s.Step(0.1);
    f.Hold(eng::Key::E, false);
    EXPECT_FALSE(f.parkour->IsHanging);
    ASSERT_TRUE(f.StepUntil([this] { return f.locomotion->IsGrounded(); }, 3));
    f.s.Step(0.5);
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Locomotion);
    EXPECT_EQ(f.climb->currentPoint(), nullptr);
    // He walks away.
    float z = f.Position().z;
    f.Stick(0, -1);
    f.s.Step(1.5);
    EXPECT_LT(f.Position().z, z - 1);
}

TEST_F(Climbing, ATeleportInAHangEndsItAndGivesTheHeroBack) {
    ASSERT_TRUE(Grab());
    ClimbPoint* held = f.climb->currentPoint();
    f.locomotion->SetPosition({0, 0, -3});
    EXPECT_FALSE(f.parkour->IsHanging);
    EXPECT_FALSE(f.parkour->InAction);
    EXPECT_EQ(f.climb->currentPoint(), nullptr);
    EXPECT_FALSE(held->hasOwner());
    EXPECT_FALSE(f.climb->IsInFocus);
    f.s.Step(0.5);
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Locomotion);
    EXPECT_NEAR(f.Position().y, 0, 0.05f);
}

/// Up onto the top: a wall whose top is flush with the course (a braced hang), or a slab 3 m deep whose front edge
/// the course lines with nothing under it (a free hang); a hold of its own options without a way up keeps him
/// hanging.
TEST(ClimbingUp, TheStickUpInTheHangClimbsOntoTheTopUnlessTheHoldSaysNo) {
    struct Case {
        const char* what;
        bool wallUnder, manual;
        const char* climb;  ///< The state that takes him up; none when he stays.
    } cases[] = {
        {"braced", true, false, "BracedHangClimb"},
        {"free", false, false, "FreeHangClimb"},
        {"a hold that is no way up", false, true, nullptr},
    };
    for (const Case& c : cases) {
        ClimbFixture f({0, 0, -0.45f});
        if (c.wallUnder)
            f.Block("Wall", {0, 1.6f, 1.75f}, {8, 3.2f, 3});
        else
            f.Block("Slab", {0, 3.05f, 1.75f}, {8, 0.3f, 3});
        eng::Object& course = f.Ledge("Course", {0, 3.125f, 0.15f}, {8, 0.15f, 0.2f}, {{0, 3.2f, 0.05f}});
        f.HoldOf(course, 0)->useManualOptions = c.manual;
        f.s.Frame();
        f.Hold(eng::Key::Space, true);
        auto hanging = [&] { return f.parkour->IsHanging && !f.parkour->InAction && f.State() == "HangIdles"; };
        ASSERT_TRUE(f.StepUntil(hanging, 3)) << c.what;
        f.Hold(eng::Key::Space, false);
        f.s.Frames(2);
        EXPECT_EQ(f.climb->hangType(), c.wallUnder ? HangType::bracedHang : HangType::freeHang) << c.what;
        f.Stick(0, 1);
        if (!c.climb) {
            f.s.Step(0.5);
            EXPECT_TRUE(hanging()) << c.what << " " << f.State();
            EXPECT_EQ(f.climb->currentPoint(), f.HoldOf(course, 0)) << c.what;
            continue;
        }
        ASSERT_TRUE(f.StepUntil([&] { return f.Plays(c.climb); }, 0.5)) << c.what << " " << f.State();
        f.Stick(0, 0);
        ASSERT_TRUE(f.StepUntil([&] { return f.hub->CurrentSystemState == SystemState::Locomotion; }, 3)) << c.what;
        f.s.Step(0.5);
        EXPECT_FALSE(f.parkour->IsHanging) << c.what;
        EXPECT_NEAR(f.Position().y, 3.2f, 0.06f) << c.what;
        EXPECT_GT(f.Position().z, 0.3f) << c.what;
    }
}

class ClimbingAlong : public Climbing {
protected:
    ClimbingAlong() : Climbing(true, {{0, 3.2f, 0.05f}, {0.85f, 3.2f, 0.05f}, {-0.95f, 3.2f, 0.05f}}) {}
};

TEST_F(ClimbingAlong, NearHoldsAreShimmiedToAndFarOnesNeedJump) {
    ASSERT_TRUE(Grab());
    // 0.85 m to the right: a shimmy on the stick alone.
    f.Stick(1, 0);
    ASSERT_TRUE(f.StepUntil([this] { return f.parkour->InAction; }, 0.5));
    f.s.Frame();
    EXPECT_TRUE(f.climb->ikEnabled);
    f.Stick(0, 0);
    ASSERT_TRUE(f.StepUntil([this] { return Hanging(); }, 2)) << f.State();
    EXPECT_EQ(f.climb->currentPoint(), f.HoldOf(*course, 1));
    EXPECT_NEAR(f.Position().x, 0.85f, 0.1f);
    // Back to the middle, led by the left hand: the clip is mirrored.
    f.Stick(-1, 0);
    ASSERT_TRUE(f.StepUntil([this] { return f.parkour->InAction; }, 0.5));
    EXPECT_TRUE(f.animator->GetBool("mirrorAction"));
    // Then 0.95 m to the left: the stick alone does nothing, with Space it is a leap.
    ASSERT_TRUE(f.StepUntil([this] { return f.climb->currentPoint() == f.HoldOf(*course, 0) && Hanging(); }, 3));
    f.Stick(0, 0);
    f.s.Step(0.2);
    f.Stick(-1, 0);
    f.s.Step(0.4);
    EXPECT_FALSE(f.parkour->InAction);
    EXPECT_EQ(f.climb->currentPoint(), f.HoldOf(*course, 0));
    f.Hold(eng::Key::Space, true);
    ASSERT_TRUE(f.StepUntil([this] { return f.parkour->InAction; }, 0.5));
    f.Hold(eng::Key::Space, false);
    f.Stick(0, 0);
    EXPECT_FALSE(f.climb->ikEnabled);
    ASSERT_TRUE(f.StepUntil([this] { return Hanging(); }, 2));
    EXPECT_EQ(f.climb->currentPoint(), f.HoldOf(*course, 2));
    EXPECT_NEAR(f.Position().x, -0.95f, 0.1f);
}

TEST(FreeHangReach, AFreeHangRisesOnlyALittleToANearHoldAndNotAtAllToAFarOne) {
    struct Case {
        const char* what;
        float along, rise;  ///< m from the hold he hangs from to the other, on the same wall
        bool taken;
    } cases[] = {
        {"0.7 m higher, 0.8 m off", 0.36f, 0.7f, false},
        {"0.5 m higher, 0.8 m off", 0.62f, 0.5f, true},
        {"0.1 m higher, 1.2 m off", 1.2f, 0.1f, false},
        {"level, 1.2 m off", 1.2f, 0, true},
    };
    for (const Case& c : cases) {
        ClimbFixture f;
        eng::Object& course = f.Ledge("Course", {0, 3.125f, 0.15f}, {0.6f, 0.15f, 0.2f}, {{0, 3.2f, 0.05f}});
        eng::Object& other =
            f.Ledge("Other", {c.along, 3.125f + c.rise, 0.15f}, {0.6f, 0.15f, 0.2f}, {{c.along, 3.2f + c.rise, 0.05f}});
        f.s.Frame();
        f.HangFrom(f.HoldOf(course, 0));
        f.animator->SetFloat("freeHang", 1);
        // Toward the other hold, with jump held for the leap a far one needs.
        eng::Vec2 toward = eng::Normalized(eng::Vec2(c.along, c.rise));
        f.Stick(toward.x, toward.y);
        f.Hold(eng::Key::Space, true);
        f.s.Step(0.1);
        EXPECT_EQ(f.climb->currentPoint() == f.HoldOf(other, 0), c.taken) << c.what;
        EXPECT_EQ(f.parkour->InAction, c.taken) << c.what;
    }
}

TEST_F(Climbing, TheJumpUpAttemptWithNothingToCatchGivesTheHeroBack) {
    f.climb->pressInputToClimb = true;
    ASSERT_TRUE(Grab());
    f.Stick(0, 1);
    f.Hold(eng::Key::Space, true);
    f.s.Step(0.1);
    f.Hold(eng::Key::Space, false);
    f.Stick(0, 0);
    EXPECT_FALSE(f.parkour->IsHanging);
    ASSERT_TRUE(f.StepUntil([this] { return !f.parkour->InAction; }, 2));
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Locomotion);
    ASSERT_TRUE(f.StepUntil([this] { return f.locomotion->IsGrounded(); }, 3));
}

}  // namespace
}  // namespace QM_ParkourSystem::test

namespace QM_ParkourSystem::test {
namespace {

TEST(ClimbHangBlend, FollowsTheMatchWindowAndNeverDividesByAnEmptyOne) {
    struct Case {
        float t, start, end;
        bool ikAssist;
        float want;
    };
    const Case cases[] = {
        {0.1f, 0.2f, 0.6f, false, 0}, {0.4f, 0.2f, 0.6f, false, 0.5f}, {0.7f, 0.2f, 0.6f, false, 1},
        {0.3f, 0.2f, 0.6f, true, 0},  {0.5f, 0.2f, 0.6f, true, 0.5f},  {0.6f, 0.2f, 0.6f, true, 1},
        {0.1f, 0.3f, 0.3f, false, 0}, {0.3f, 0.3f, 0.3f, false, 1},    {0.5f, 0.3f, 0.3f, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ClimbController::HangBlend(c.t, c.start, c.end, c.ikAssist), c.want)
            << c.t << " in " << c.start << ".." << c.end << (c.ikAssist ? " assisted" : "");
}

}  // namespace
}  // namespace QM_ParkourSystem::test
