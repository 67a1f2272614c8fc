/*
 * Drives the parkour controller through whole moves in a simulated scene and checks the state it
 * leaves behind. Held Space at an obstacle starts an action from the controller's list; held Space
 * in a hang starts a leap that ends on a platform, in another hang or in an interruption. The
 * tests watch the controller's flags, the hub's system state, the animator and whether the hero
 * can be hurt, all reached through ClimbFixture. Order matters: the ground and ledges are built
 * first, a frame runs, and a button is released before its next press.
 */
#include "traversal/parkour/parkour_controller.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/damage/damagable.h"
#include "engine/animation/animator.h"
#include "traversal/climbing/climb_fixture.h"
#include "traversal/parkour/parkour_action.h"

namespace QM_ParkourSystem::test {
namespace {

using eng::Vec3;
using QM_Core::SystemState;

// The order of this list counts: when the move reaches the thresholds of several actions, the
// first one in the list is played.
void GiveObstacleActions(ClimbFixture& f) {
    for (const char* name : {"StepUp", "Vault", "ClimbOn"})
        f.parkour->parkourActions.push_back(
            f.library.Load<ParkourAction>(std::string("traversal/parkour/actions/") + name));
}

TEST(ObstacleActions, JumpHeldAtAnObstacleTakesTheHeroOverOrOntoItUnhurtable) {
    // Each box has its near face at z = 0.6. The vault's box is 0.3 deep and ends at 0.9, so he
    // must come down on the floor past 1.2; the other two are 2 deep, and he must end on their
    // tops, at 0.6 and 1.5.
    struct Case {
        const char* anim;
        Vec3 center, size;
        float endY;  ///< m: on the floor beyond, or on the top
        float beyondZ;
    } cases[] = {
        {"Vault", {0, 0.5f, 0.75f}, {3, 1.0f, 0.3f}, 0, 1.2f},
        {"StepUp", {0, 0.3f, 1.6f}, {3, 0.6f, 2}, 0.6f, 0.7f},
        {"ClimbOn", {0, 0.75f, 1.6f}, {3, 1.5f, 2}, 1.5f, 0.7f},
    };
    for (const Case& c : cases) {
        ClimbFixture g;
        GiveObstacleActions(g);
        g.Block("Obstacle", c.center, c.size);
        g.s.Frame();
        g.Hold(eng::Key::Space, true);
        ASSERT_TRUE(g.StepUntil([&] { return g.hub->CurrentSystemState == SystemState::Parkour; }, 0.5)) << c.anim;
        g.Hold(eng::Key::Space, false);
        g.s.Frames(3);
        EXPECT_TRUE(g.Plays(c.anim)) << c.anim << " " << g.State();
        EXPECT_FALSE(g.damagable->CanTakeHit()) << c.anim;
        ASSERT_TRUE(g.StepUntil([&] { return !g.parkour->InAction; }, 3)) << c.anim;
        // InAction falls before the hero has necessarily settled, so the state, height and
        // position are read only after a further 0.8 s.
        g.s.Step(0.8);
        EXPECT_EQ(g.hub->CurrentSystemState, SystemState::Locomotion) << c.anim;
        EXPECT_TRUE(g.damagable->CanTakeHit()) << c.anim;
        EXPECT_NEAR(g.Position().y, c.endY, 0.06f) << c.anim;
        EXPECT_GT(g.Position().z, c.beyondZ) << c.anim;
    }
}

TEST(ObstacleActions, JumpHeldInTheAirStartsNothing) {
    ClimbFixture f;
    GiveObstacleActions(f);
    f.Block("Obstacle", {0, 0.5f, 0.75f}, {3, 1.0f, 0.3f});
    f.hero->transform().SetPosition({0, 1.5f, 0});
    f.s.Frame();
    f.Hold(eng::Key::Space, true);
    // Short enough that he is still in the air when checked: from rest, even 20 m/s² brings him
    // down only about 0.23 m of the 1.5.
    f.s.Step(0.15);
    EXPECT_FALSE(f.parkour->InAction);
    EXPECT_NE(f.hub->CurrentSystemState, SystemState::Parkour);
}

TEST(ObstacleActions, TheFirstActionTheMoveReachesIsPlayedElseOneDrawnAndOnlyAtASteepFaceWithAFlatTop) {
    // StepUp asks for 0.8 and Vault for 0.5, in that order. A move of 0.6 misses the first and
    // reaches the second, so Vault plays; 0.8 equals the first, so StepUp plays; 0.1 reaches
    // neither, so either may be drawn. The last two cases keep the move at 0.8 and spoil only a
    // slope.
    struct Case {
        const char* what;
        float moveAmount;
        float faceFromUp, topFromUp;      ///< deg between up and the scanned normals
        std::vector<const char*> played;  ///< One of these plays; none when empty.
    } cases[] = {
        {"the first whose threshold the move reaches", 0.6f, 90, 0, {"Vault"}},
        {"a threshold the move equals", 0.8f, 90, 0, {"StepUp"}},
        {"none reached: a draw among them", 0.1f, 90, 0, {"StepUp", "Vault"}},
        {"a face leaning 45 degrees", 0.8f, 45, 0, {}},
        {"a top leaning 46 degrees", 0.8f, 90, 46, {}},
    };
    for (const Case& c : cases) {
        ClimbFixture f;
        // The controller is given the addresses of these locals, so they must stay alive through
        // the frames that play them.
        ParkourAction step, vault;
        for (auto [action, anim, threshold] : {std::tuple{&step, "StepUp", 0.8f}, std::tuple{&vault, "Vault", 0.5f}}) {
            action->animName = anim;
            action->maxHeight = 2;
            action->enableTargetMatching = false;
            action->movementThreshold = threshold;
            f.parkour->parkourActions.push_back(action);
        }
        QM_ThirdPerson::ObstacleHitData scan;
        scan.forwardHitFound = scan.heightHitFound = scan.hasSpace = true;
        // Exactly 45 degrees comes from a diagonal, which a rotation of the up axis misses by a few millionths.
        auto leaning = [](float degrees) {
            return degrees == 45 ? eng::Normalized(Vec3(0, 1, -1)) : eng::AngleAxis(degrees, eng::kRight) * eng::kUp;
        };
        scan.forwardHit.normal = leaning(c.faceFromUp);
        scan.heightHit.normal = leaning(c.topFromUp);
        scan.heightHit.point = {0, 1, 0.6f};
        f.animator->SetFloat("moveAmount", c.moveAmount);
        // The scan goes straight to the controller, so neither Space nor an obstacle in the scene
        // is needed, and the normals can be set to exact angles.
        f.parkour->HandleParkourAction(scan);
        f.s.Frames(3);
        EXPECT_EQ(f.parkour->InAction, !c.played.empty()) << c.what;
        if (c.played.empty()) continue;
        bool any = false;
        for (const char* anim : c.played)
            any = any || f.Plays(anim);
        EXPECT_TRUE(any) << c.what << ": " << f.State();
    }
}

TEST(ObstacleActions, ThePausedGameKeepsTheParkourButtonsAsTheyWere) {
    ClimbFixture f;
    f.Hold(eng::Key::Space, true);
    f.s.Frame();
    ASSERT_TRUE(f.buttons->Jump());
    f.s.world.time().timeScale = 0;
    f.Hold(eng::Key::Space, false);
    // The release arrives while time stands still. Buttons read during the pause would drop Jump
    // here; instead the change shows in the first frame after time runs again.
    f.s.Frames(2);
    EXPECT_TRUE(f.buttons->Jump());
    f.s.world.time().timeScale = 1;
    f.s.Frame();
    EXPECT_FALSE(f.buttons->Jump());
}

TEST(ParkourJumps, TheLaunchVelocityCarriesTheArcOntoItsTarget) {
    ClimbFixture f;
    const float g = f.locomotion->Gravity();
    // These are offsets from the start, so (3, 0, 0) means landing at (4, 2, 3). They cover a
    // level, a rising and a falling leap and one of a centimetre, where the flight time must still
    // come out above zero.
    for (Vec3 target : {Vec3(3, 0, 0), Vec3(0, 2, 4), Vec3(2, -3, 1), Vec3(0, 0, 0.01f), Vec3(-1, -6, -5)}) {
        Vec3 start{1, 2, 3};
        ParkourController::JumpVelocity launch = f.parkour->CalculateJumpVelocity(start, start + target);
        ASSERT_GT(launch.time, 0);
        // Gravity() is signed, negative for down, which is why its term is added and not
        // subtracted.
        Vec3 end = start + launch.velocity * launch.time + Vec3(0, 0.5f * g * launch.time * launch.time, 0);
        EXPECT_NEAR(eng::Distance(end, start + target), 0, 1e-3f) << target.x << " " << target.y << " " << target.z;
        EXPECT_GT(launch.velocity.y, 0);  // every leap rises first
    }
}

/// The hero hanging from a braced course 3.2 m up, the wall's face at z = 0.25, the camera turned to look away
/// from it; behind him across the gap, `behind` is built.
class Leaps : public ::testing::Test {
protected:
    // With the wall, the hang is braced against its face at 0.75 - 0.5 = 0.25. Without it the same
    // ledge stands alone and the hang is a free one.
    explicit Leaps(bool wallUnder = true) : f({0, 0, -0.45f}) {
        if (wallUnder) f.Block("Wall", {0, 2.5f, 0.75f}, {8, 5, 1});
        course = &f.Ledge("Course", {0, 3.125f, 0.15f}, {8, 0.15f, 0.2f}, {{0, 3.2f, 0.05f}});
    }
    // IsHanging alone is not enough, because the action that brought him there may still be
    // running. Waiting for the idle clip too means that the next press meets a settled hang.
    bool Hanging() const { return f.parkour->IsHanging && !f.parkour->InAction && f.State() == "HangIdles"; }
    // Space is released whether or not the grab succeeds, and two frames let the release be read,
    // so that Leap begins with a fresh press. The result is returned for the caller to assert.
    bool Grab() {
        f.s.Frame();
        f.Hold(eng::Key::Space, true);
        bool hung = f.StepUntil([this] { return Hanging(); }, 3);
        f.Hold(eng::Key::Space, false);
        f.s.Frames(2);
        return hung;
    }
    void LookBehind() { f.camera->transform().SetRotation(eng::AngleAxis(180, eng::kUp)); }
    // The top is at 1 and spans z from -5.0 to -2.6, which is where the landing checks get their
    // height of 1 and their limit of -2.6.
    void Platform() { f.Block("Platform", {0, 0.5f, -3.8f}, {3, 1, 2.4f}); }
    // The ledge is turned by 180 degrees to face the first course. Its hold is 0.8 m lower (2.4
    // against 3.2) and 2.2 m away across the gap (-2.15 against 0.05).
    eng::Object& FacingLedge() {
        f.Block("FacingWall", {0, 1.2f, -2.85f}, {3, 2.4f, 1});
        return f.Ledge("FacingCourse", {0, 2.325f, -2.25f}, {3, 0.15f, 0.2f}, {{0, 2.4f, -2.15f}}, 180);
    }
    /// Space held without a direction until the leap has started.
    bool Leap() {
        f.Hold(eng::Key::Space, true);
        bool started = f.StepUntil([this] { return f.parkour->inPredictiveJump; }, 0.5);
        f.Hold(eng::Key::Space, false);
        return started;
    }

    ClimbFixture f;
    eng::Object* course = nullptr;
};

TEST_F(Leaps, SpaceInAHangLeapsAlongTheLookOntoThePlatformBehindAndGivesTheHeroBack) {
    Platform();
    ASSERT_TRUE(Grab());
    LookBehind();
    ASSERT_TRUE(Leap());
    EXPECT_FALSE(f.damagable->CanTakeHit());
    // The leap is followed in stages, first asked for, then in the air, then over, so a stage that
    // never comes fails at its own wait.
    ASSERT_TRUE(f.StepUntil([this] { return f.parkour->inAirOfPredictiveJump && f.parkour->IsInFocus; }, 1.5));
    ASSERT_TRUE(f.StepUntil([this] { return !f.parkour->InAction; }, 3));
    f.s.Step(0.5);
    EXPECT_NEAR(f.Position().y, 1.0f, 0.06f);
    EXPECT_LT(f.Position().z, -2.6f);
    EXPECT_FALSE(f.parkour->IsHanging);
    EXPECT_FALSE(f.parkour->inPredictiveJump);
    EXPECT_TRUE(f.damagable->CanTakeHit());
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Locomotion);
}

TEST_F(Leaps, AFlightTakenOverByAnotherSystemStillLeavesTheHeroHurtable) {
    Platform();
    ASSERT_TRUE(Grab());
    LookBehind();
    ASSERT_TRUE(Leap());
    ASSERT_TRUE(f.StepUntil([this] { return f.parkour->inAirOfPredictiveJump && f.parkour->IsInFocus; }, 1.5));
    // As a swing or a grapple takes a hero who is in the air.
    f.locomotion->OnStartSystem(*f.climb, false);
    // The leap does not reach its own end here, yet its flags must be cleared and the hero made
    // hurtable again, or he would stay immune under the system that took over.
    f.s.Frames(2);
    EXPECT_FALSE(f.parkour->InAction);
    EXPECT_FALSE(f.parkour->inAirOfPredictiveJump);
    EXPECT_TRUE(f.damagable->CanTakeHit());
}

TEST_F(Leaps, ATeleportInFlightEndsTheLeapAndGivesTheHeroBack) {
    Platform();
    ASSERT_TRUE(Grab());
    LookBehind();
    ASSERT_TRUE(Leap());
    ASSERT_TRUE(f.StepUntil([this] { return f.parkour->inAirOfPredictiveJump && f.parkour->IsInFocus; }, 1.5));
    // z = -8 lies beyond the platform's end at -5, so he belongs on the bare floor. The height
    // check half a second later shows that the old arc no longer carries him.
    f.locomotion->SetPosition({0, 0, -8});
    f.s.Frames(2);
    EXPECT_FALSE(f.parkour->InAction);
    EXPECT_FALSE(f.parkour->inPredictiveJump);
    EXPECT_FALSE(f.parkour->inAirOfPredictiveJump);
    EXPECT_FALSE(f.parkour->IsHanging);
    EXPECT_TRUE(f.damagable->CanTakeHit());
    EXPECT_EQ(f.hub->FocusedScript(), nullptr);
    EXPECT_FLOAT_EQ(f.animator->speed, 1);
    f.s.Step(0.5);
    EXPECT_NEAR(f.Position().y, 0, 0.05f);
}

TEST_F(Leaps, ALeapTowardALowerCourseAcrossTheGapEndsHangingThereHurtable) {
    eng::Object& facing = FacingLedge();
    ASSERT_TRUE(Grab());
    LookBehind();
    ASSERT_TRUE(Leap());
    ASSERT_TRUE(f.StepUntil([this] { return Hanging(); }, 3));
    // Comparing the hold itself rules out a fall back to the first course, which would also count
    // as hanging.
    EXPECT_EQ(f.climb->currentPoint(), f.HoldOf(facing, 0));
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Climbing);
    EXPECT_TRUE(f.damagable->CanTakeHit());
    EXPECT_FLOAT_EQ(f.animator->speed, 1);
    EXPECT_LT(f.Position().z, -1.5f);
    // The hang is an ordinary one: E lets go.
    f.Tap(eng::Key::E);
    ASSERT_TRUE(f.StepUntil([this] { return f.hub->CurrentSystemState == SystemState::Locomotion; }, 2));
}

TEST_F(Leaps, ALongFrameInTheFlightStillEndsInTheHang) {
    FacingLedge();
    ASSERT_TRUE(Grab());
    LookBehind();
    ASSERT_TRUE(Leap());
    // The reach for the hold starts at 30 % of the flight; one frame then carries the flight past its end.
    ASSERT_TRUE(f.StepUntil([this] { return f.Plays("FallIdle"); }, 2));
    // A third of a second is twenty ordinary frames in one step.
    f.s.Frame(1.0 / 3);
    ASSERT_TRUE(f.StepUntil([this] { return Hanging(); }, 2)) << f.State();
    EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Climbing);
}

class FreeLeaps : public Leaps {
protected:
    FreeLeaps() : Leaps(false) {}
};

TEST_F(FreeLeaps, AFreeHangTurnsToLeapOnlyFromASwingableLedge) {
    f.Block("Ahead", {0, 0.5f, 3.6f}, {3, 1, 2.2f});
    ASSERT_TRUE(Grab());
    ASSERT_EQ(f.climb->hangType(), HangType::freeHang);
    ClimbPoint* hold = f.climb->currentPoint();
    // Looking ahead past the ledge: a leap that would turn him round, which a plain ledge refuses.
    f.Hold(eng::Key::Space, true);
    // A fixed wait, since nothing is expected to happen; the same hold afterwards shows that he
    // did not even shift along the ledge.
    f.s.Step(0.3);
    f.Hold(eng::Key::Space, false);
    EXPECT_TRUE(f.parkour->IsHanging);
    EXPECT_FALSE(f.parkour->InAction);
    EXPECT_EQ(f.climb->currentPoint(), hold);
    EXPECT_EQ(f.State(), "HangIdles");

    // The tag is the only thing changed since the refusal, so it alone decides whether the leap
    // starts.
    course->SetTag("SwingableLedge");
    ASSERT_TRUE(Leap());
    ASSERT_TRUE(f.StepUntil([this] { return !f.parkour->InAction; }, 3));
    f.s.Step(0.5);
    EXPECT_GT(f.Position().z, 2.4f);
    EXPECT_NEAR(f.Position().y, 1.0f, 0.06f);
}

}  // namespace
}  // namespace QM_ParkourSystem::test

namespace QM_ParkourSystem::test {
namespace {

// Each case leaps from the same hang and varies only the landing place. The platform reaches from
// z = -5.1 to -2.1 when 3 deep, but only from -3.9 to -3.3 when 0.6 deep. The extra wall has its
// near face at -4.7, over the deep platform, and so takes away the room to roll.
TEST(DeepLeaps, AFallOfMoreThanTwoAndAHalfMetresRollsWithRoomAheadElseLandsHardOrStepsForward) {
    struct Case {
        const char* name;
        float platformDepth;  ///< m along the leap; a shallow one leaves no room to land beyond the point
        bool wallBeyond;      ///< a wall 1.5 m past where he lands
        const char* landing;
    };
    for (Case c : {Case{"room", 3, false, "FallingToRoll"}, Case{"wall", 3, true, "Landing"},
                   Case{"narrow", 0.6f, false, "LandAndStepForward"}}) {
        // A hang 4.2 m up, off a pillar; behind him a platform 1 m high.
        ClimbFixture f({0, 3, -0.45f});
        f.Block("Pillar", {0, 1.5f, -0.45f}, {1, 3, 1});
        f.Block("Wall", {0, 3.5f, 0.75f}, {8, 7, 1});
        f.Ledge("Course", {0, 6.125f, 0.15f}, {8, 0.15f, 0.2f}, {{0, 6.2f, 0.05f}});
        f.s.Frame();
        f.Hold(eng::Key::Space, true);
        ASSERT_TRUE(f.StepUntil([&] { return f.parkour->IsHanging && !f.parkour->InAction; }, 3)) << c.name;
        f.Hold(eng::Key::Space, false);
        f.Block("Platform", {0, 0.5f, -3.6f}, {3, 1, c.platformDepth});
        if (c.wallBeyond) f.Block("WallBeyond", {0, 2, -4.9f}, {3, 4, 0.4f});
        f.camera->transform().SetRotation(eng::AngleAxis(180, eng::kUp));
        f.s.Frames(2);
        f.Hold(eng::Key::Space, true);
        ASSERT_TRUE(f.StepUntil([&] { return f.parkour->inPredictiveJump; }, 0.5)) << c.name;
        f.Hold(eng::Key::Space, false);
        // Gathered over the whole wait, because isFalling is cleared again by the end of the
        // action and a single late look would miss it.
        bool fell = false;
        ASSERT_TRUE(f.StepUntil(
            [&] {
                fell = fell || f.animator->GetBool("isFalling");
                return f.Plays(c.landing);
            },
            3))
            << c.name << " " << f.State();
        EXPECT_TRUE(fell) << c.name;
        // Read as soon as the landing clip plays: within 2 cm of the top, so the clip may not
        // start while he is still well above it.
        EXPECT_NEAR(f.Position().y, 1, 0.02f) << c.name;
        ASSERT_TRUE(f.StepUntil([&] { return !f.parkour->InAction; }, 3)) << c.name;
        EXPECT_FALSE(f.animator->GetBool("isFalling")) << c.name;
        EXPECT_TRUE(f.damagable->CanTakeHit()) << c.name;
        EXPECT_EQ(f.hub->CurrentSystemState, SystemState::Locomotion) << c.name;
    }
}

}  // namespace
}  // namespace QM_ParkourSystem::test
