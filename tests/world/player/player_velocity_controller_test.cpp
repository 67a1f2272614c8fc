/*
 * Checks the guard that measures the hero's velocity from how far his body moved in a frame and
 * pushes the body back when that is too fast. Most tests place a bare capsule by hand, call
 * Reset() so that the placing is not measured, then Fly() one frame and compare the correction
 * with the expected one. Contacts come from the capsule's last Move(), which is why a Move()
 * against a wall or ceiling comes before the flight. The last test uses the full hero, to cover a
 * teleport through his locomotion.
 */
#include "world/player/player_velocity_controller.h"

#include <cmath>

#include "core/player/hero_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "traversal/parkour/parkour_controller.h"

namespace {

constexpr float kDt = 1.0f / 60;

/// A capsule with the guard, in the open, that the test moves by hand to give the guard a measured velocity.
struct GuardFixture {
    eng::test::SceneFixture s;
    eng::Object* body = nullptr;
    eng::CharacterCapsule* capsule = nullptr;
    PlayerVelocityController* guard = nullptr;

    GuardFixture() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        body = &s.Create("Hero");
        body->transform().SetPosition({0, 10, 0});
        capsule = &body->Add<eng::CharacterCapsule>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        capsule->center = {0, 0.9f, 0};
        guard = &body->Add<PlayerVelocityController>();
        // One frame at the starting place, so that the first Fly() is measured from there.
        s.Frame(kDt);
    }
    eng::Object& Block(eng::Vec3 center, eng::Vec3 size) {
        eng::Object& o = s.Create("Block");
        o.transform().SetPosition(center);
        o.Add<eng::BoxCollider>().size = size;
        return o;
    }
    /// Moves the body as if it had flown at `velocity` for one frame, runs that frame, and answers how far the
    /// guard moved it back.
    eng::Vec3 Fly(eng::Vec3 velocity) {
        // The transform is set directly, without Move(), so the flight itself meets no collision
        // and the capsule keeps the contact flags of its last Move(). At 30 m/s the step is 0.5 m.
        eng::Vec3 flown = body->transform().position() + velocity * kDt;
        body->transform().SetPosition(flown);
        s.Frame(kDt);
        return body->transform().position() - flown;
    }
};

TEST(PlayerVelocityController, TakesBackOnlyWhatExceedsEachLimitInTheAir) {
    struct Case {
        eng::Vec3 velocity;
        eng::Vec3 correction;  // per second
    } cases[] = {
        {{0, -30, 0}, {0, 10, 0}},   // a fall at 30 is brought back to 20
        {{0, 25, 0}, {0, -5, 0}},    // a rise too
        {{16, 5, 12}, {-4, 0, -3}},  // 20 across, pulled back along its direction; 5 up is left
        {{10, -10, 5}, {0, 0, 0}},   // within both limits
    };
    for (const Case& c : cases) {
        GuardFixture f;
        eng::Vec3 moved = f.Fly(c.velocity);
        EXPECT_NEAR(moved.x, c.correction.x * kDt, 1e-4) << c.velocity.x << " " << c.velocity.y;
        EXPECT_NEAR(moved.y, c.correction.y * kDt, 1e-4) << c.velocity.x << " " << c.velocity.y;
        EXPECT_NEAR(moved.z, c.correction.z * kDt, 1e-4) << c.velocity.x << " " << c.velocity.y;
        // True for the last case as well: the flag says that the limits apply, not that something
        // was corrected.
        EXPECT_TRUE(f.guard->isLimitingActive);
    }
}

TEST(PlayerVelocityController, ASteadyFallAtTwiceTheLimitIsCorrectedEveryOtherFrame) {
    GuardFixture f;
    int corrected = 0;
    for (int i = 0; i < 6; ++i)
        if (std::fabs(f.Fly({0, -40, 0}).y) > 1e-5f) ++corrected;
    // The guard's own push counts in the next measurement. The first frame reads 40 and is pushed
    // up by 20; the second reads 40 - 20 = 20, which is not over the limit, and is left alone; the
    // third reads 40 again.
    EXPECT_EQ(corrected, 3);
}

TEST(PlayerVelocityController, StandsAsideOnTheGroundAndWhenSwitchedOff) {
    GuardFixture f;
    f.Block({0, -0.5f, 0}, {20, 1, 20});
    f.body->transform().SetPosition({0, 0.02f, 0});
    // The short move down is what makes the capsule find the floor; setting the position alone
    // would not ground it.
    f.capsule->Move({0, -0.1f, 0});
    ASSERT_TRUE(f.capsule->isGrounded());
    f.guard->Reset();
    // 25 is well over the 15 allowed across in the air, so only standing on the ground explains
    // the missing correction.
    EXPECT_NEAR(eng::Length(f.Fly({25, 0, 0})), 0, 1e-5);
    EXPECT_FALSE(f.guard->isLimitingActive);

    GuardFixture air;
    air.guard->enableVelocityLimiting = false;
    EXPECT_NEAR(eng::Length(air.Fly({0, -30, 0})), 0, 1e-5);
}

TEST(PlayerVelocityController, DampsASideHitAboveFiveAndCancelsARiseUnderACeiling) {
    {
        GuardFixture f;
        // The block is 1 wide around x = 1, so its face is at 0.5, and a capsule of radius 0.3 is
        // stopped near x = 0.2.
        f.Block({1.0f, 10, 0}, {1, 10, 4});
        f.capsule->Move({0.5f, 0, 0});  // against the wall's face at x = 0.5
        ASSERT_EQ(f.capsule->collisionFlags(), uint32_t(eng::kCollidedSides));
        f.guard->Reset();
        // The flight runs along the wall, not into it: 6 m/s is 0.1 m in the frame, of which 0.05
        // m comes back.
        eng::Vec3 moved = f.Fly({0, 0, 6});
        EXPECT_NEAR(moved.z, -0.5f * 6 * kDt, 1e-4) << "half of the frame's motion along the wall is taken back";
    }
    {
        GuardFixture f;
        f.Block({1.0f, 10, 0}, {1, 10, 4});
        f.capsule->Move({0.5f, 0, 0});
        f.guard->Reset();
        EXPECT_NEAR(f.Fly({0, 0, 5}).z, 0, 1e-5) << "5 m/s is not above the threshold";
    }
    {
        GuardFixture f;
        // The slab's underside is at 12.3 - 0.5 = 11.8, exactly the height of the capsule's top at
        // 10 + 1.8.
        f.Block({0, 12.3f, 0}, {4, 1, 4});
        f.capsule->Move({0, 0.5f, 0});  // head against the slab
        ASSERT_EQ(f.capsule->collisionFlags(), uint32_t(eng::kCollidedAbove));
        f.guard->Reset();
        const float before = f.body->transform().position().y;
        // Placed by hand, so the flag for the ceiling is still set while the body moves down; the
        // direction alone must stop the guard from acting.
        f.body->transform().SetPosition({0, before - 3 * kDt, 0});
        f.s.Frame(kDt);
        EXPECT_NEAR(f.body->transform().position().y, before - 3 * kDt, 1e-5) << "moving down: nothing";
        f.capsule->Move({0, 0.5f, 0});
        // A little below the slab, so that the frame's rise does not reach into it.
        f.body->transform().SetPosition(f.body->transform().position() - eng::Vec3(0, 0.1f, 0));
        f.guard->Reset();
        EXPECT_NEAR(f.Fly({0, 2, 0}).y, -2 * kDt, 1e-4) << "moving up: the frame's rise is cancelled";
    }
}

TEST(PlayerVelocityController, LeavesAParkourMoveAlongAWallUndamped) {
    GuardFixture f;
    f.Block({1.0f, 10, 0}, {1, 10, 4});
    auto& parkour = f.body->Add<QM_ParkourSystem::ParkourController>();
    f.guard->parkourController.Reset(&parkour);
    parkour.InAction = true;  // a wall run, say
    f.capsule->Move({0.5f, 0, 0});
    ASSERT_EQ(f.capsule->collisionFlags(), uint32_t(eng::kCollidedSides));
    f.guard->Reset();
    EXPECT_NEAR(f.Fly({0, 0, 6}).z, 0, 1e-5) << "the move's own speed along the wall is kept";

    parkour.InAction = false;
    // Renews the contact with the wall, so that the only difference from the first half is that
    // the action has ended.
    f.capsule->Move({0.1f, 0, 0});
    f.guard->Reset();
    EXPECT_NEAR(f.Fly({0, 0, 6}).z, -0.5f * 6 * kDt, 1e-4) << "once the move is over, a wall hit is damped again";
}

TEST(PlayerVelocityController, LogsAScrapeAlongAWallOnceWhenItStarts) {
    GuardFixture f;
    f.Block({1.0f, 10, 0}, {1, 10, 4});
    // Starting at z = -1 keeps the whole scrape beside the wall, which reaches from z = -2 to 2.
    f.body->transform().SetPosition({0.2f, 10, -1});  // against the wall's face at x = 0.5
    f.guard->Reset();
    eng::test::LogCapture log;
    auto wallHits = [&log] {
        int n = 0;
        for (const std::string& line : log.lines)
            if (line.find("Wall Hit! Speed: ") != std::string::npos) ++n;
        return n;
    };
    // At 6 m/s along the wall the damping takes the next frame's measured speed under the threshold, so that every
    // other frame of the scrape is damped.
    auto scrape = [&f](int frames) {
        int damped = 0;
        for (int i = 0; i < frames; ++i) {
            f.capsule->Move({0.1f, 0, 0});
            EXPECT_EQ(f.capsule->collisionFlags(), uint32_t(eng::kCollidedSides));
            // A damped frame is set back by 3 * kDt, so a bound of one kDt tells it clearly from
            // an undamped one.
            if (f.Fly({0, 0, 6}).z < -kDt) ++damped;
        }
        return damped;
    };
    EXPECT_EQ(scrape(6), 3);
    // Three damped frames but a single line: the log follows the start of the contact, not each
    // correction.
    EXPECT_EQ(wallHits(), 1);
    // Moving away makes the capsule report no side contact, which ends the scrape.
    f.capsule->Move({-0.1f, 0, 0});  // off the wall for a frame
    f.Fly({0, 0, 6});
    EXPECT_EQ(wallHits(), 1);
    // Only one damped frame is asked for, because where the alternation starts depends on the
    // frame before.
    EXPECT_GE(scrape(3), 1);
    EXPECT_EQ(wallHits(), 2) << "a new scrape is logged again";
}

TEST(PlayerVelocityController, AFrozenFrameMeasuresNothingAndMovesNothing) {
    GuardFixture f;
    // With no game time passing, dividing the half metre flown by the frame's time would give an
    // infinite speed.
    f.s.world.time().timeScale = 0;
    eng::Vec3 moved = f.Fly({0, -30, 0});
    EXPECT_TRUE(std::isfinite(f.guard->currentSpeed));
    EXPECT_TRUE(std::isfinite(f.guard->currentVelocity.y));
    EXPECT_NEAR(eng::Length(moved), 0, 1e-6);
}

TEST(PlayerVelocityController, TakesAFifthOffBeforeAPushOnlyAboveOneMetreASecond) {
    GuardFixture f;
    const eng::Vec3 start = f.body->transform().position();
    // Exactly 1 is the edge: the speed must be above it before anything is taken off.
    f.guard->currentVelocity = {1, 0, 0};
    f.guard->currentSpeed = 1;
    f.guard->ResetVelocityBeforeForce();
    EXPECT_EQ(f.body->transform().position(), start);
    f.guard->currentVelocity = {0, 0, 6};
    f.guard->currentSpeed = 6;
    f.s.Frame(kDt);  // a frame time for the push to use
    // Set once more, because the body stood still during that frame and the guard measures anew.
    // The push back is then a fifth of 6 m/s for one frame, 0.02 m.
    f.guard->currentVelocity = {0, 0, 6};
    f.guard->currentSpeed = 6;
    const eng::Vec3 before = f.body->transform().position();
    f.guard->ResetVelocityBeforeForce();
    EXPECT_NEAR(f.body->transform().position().z - before.z, -0.2f * 6 * kDt, 1e-4);
}

TEST(PlayerVelocityController, ATeleportIsNotMeasuredAsSpeed) {
    QM_ThirdPerson::test::HeroFixture h;
    h.MakeHero({0, 0, 0});
    auto& guard = h.hero->Add<PlayerVelocityController>();
    h.s.Frames(2);
    // About 28 m in one frame would read as some 1700 m/s. The move goes through locomotion,
    // unlike the bare transform changes of Fly().
    h.locomotion->SetPosition({20, 0, 20});
    h.s.Frame();
    EXPECT_LT(guard.currentSpeed, 1);
}

}  // namespace
