/*
 * Walks a hero into cover behind a wall ahead and checks how he gets in, slides along and gets
 * out. The G key starts a chase, in which the hub is already in the Cover state while the
 * controller walks him to the wall; on arrival ChaseMode drops and the handler's InCover is set.
 * The tests read these two flags with the hub state and the animator, and end the run by a second
 * press, a vanished wall, a blocked path or a hub reset.
 */
#include <gtest/gtest.h>

#include "core/player/hero_fixture.h"
#include "traversal/cover/cover_controller.h"
#include "traversal/cover/cover_handler.h"

namespace QM_CoverSystem::test {
namespace {

/// The hero facing a 4 m wide wall whose near face is 3 m ahead of him, of a height given per test.
class CoverFixture : public QM_ThirdPerson::test::HeroFixture {
public:
    explicit CoverFixture(float wallHeight) {
        // Centre 3.25 less half the 0.5 m depth puts the near face at z = 3, the 3 that the
        // distance checks subtract from; half the height as y stands the wall on the ground.
        wall = &Block("Wall", {0, wallHeight / 2, 3.25f}, {4, wallHeight, 0.5f});
        MakeHero({0, 0, 0}, [&](QM_ThirdPerson::LocomotionController&) {
            handler = &hero->Add<CoverHandler>();
            cover = &hero->Add<CoverController>();
            hub->managedScripts.emplace_back(*cover);
        });
    }

    bool InCover() const { return handler->InCover; }
    QM_Core::SystemState HubState() const { return hub->CurrentSystemState; }

    eng::Object* wall = nullptr;
    CoverHandler* handler = nullptr;
    CoverController* cover = nullptr;
};

TEST(Cover, WalksToAWallAheadTakesCoverSlidesToItsEndAndLeaves) {
    CoverFixture f(2);
    f.Tap(eng::Key::G);
    EXPECT_TRUE(f.cover->ChaseMode);
    EXPECT_EQ(f.HubState(), QM_Core::SystemState::Cover);
    f.s.Step(0.2);
    EXPECT_NEAR(f.Speed(), 4, 0.3f);
    // About 2.5 m at 4 m/s takes some 0.6 s, so 1.5 s leaves room for speeding up.
    ASSERT_TRUE(f.StepUntil([&] { return f.InCover(); }, 1.5));
    EXPECT_FALSE(f.cover->ChaseMode);
    EXPECT_LE(3 - f.Position().z, 0.5f);
    EXPECT_TRUE(f.animator->GetBool("CoverMode"));
    f.s.Step(1);
    EXPECT_NEAR(f.animator->GetFloat("CoverType"), 0, 0.05f);  // a wall that hides all of him
    EXPECT_NEAR(f.capsule->height, 1.8f, 1e-3f);

    f.Stick(1, 0);
    f.s.Step(1);
    EXPECT_GT(f.animator->GetFloat("CoverDir"), 0.8f);
    EXPECT_GT(f.Position().x, 0.3f);  // the cover clip's root motion slides him along
    f.s.Step(6);
    // The wall ends at x = 2, so he has to stop at least 0.3 m short of its edge.
    EXPECT_LT(f.Position().x, 1.7f);  // the end of the wall stops him
    EXPECT_NEAR(f.animator->GetFloat("CoverDir"), 0, 0.1f);
    EXPECT_TRUE(f.InCover());
    EXPECT_LE(3 - f.Position().z, 0.5f);
    f.Stick(0, 0);

    f.Tap(eng::Key::G);
    EXPECT_FALSE(f.InCover());
    EXPECT_FALSE(f.animator->GetBool("CoverMode"));
    EXPECT_EQ(f.HubState(), QM_Core::SystemState::Locomotion);
}

TEST(Cover, CrouchesBehindLowCoverAndIgnoresWhatIsTooLow) {
    struct Case {
        float height;
        bool cover;
        float capsule;  ///< m, its height in cover
    };
    for (Case c : {Case{1.2f, true, 1.2f}, Case{0.8f, false, 1.8f}}) {
        CoverFixture f(c.height);
        f.Tap(eng::Key::G);
        f.s.Step(2);
        EXPECT_EQ(f.InCover(), c.cover) << c.height;
        if (c.cover) {
            EXPECT_GT(f.animator->GetFloat("CoverType"), 1) << c.height;
        }
        EXPECT_NEAR(f.capsule->height, c.capsule, 0.02f) << c.height;
        EXPECT_EQ(f.HubState(), c.cover ? QM_Core::SystemState::Cover : QM_Core::SystemState::Locomotion);
    }
}

TEST(Cover, AChaseThatLosesItsCoverOrIsBlockedGivesTheHeroBack) {
    {
        CoverFixture f(2);
        f.Tap(eng::Key::G);
        ASSERT_TRUE(f.cover->ChaseMode);
        f.wall->SetActive(false);
        f.s.Step(0.2);
        EXPECT_FALSE(f.cover->ChaseMode);
        EXPECT_EQ(f.HubState(), QM_Core::SystemState::Locomotion);
    }
    {
        // A knee-high crate he cannot step over stands between him and the wall.
        CoverFixture f(2);
        // The crate fills z 1.3 to 1.7 across his straight path, so the chase has to give up by
        // itself within the 2 s below, with no second key press.
        f.Block("Crate", {0, 0.3f, 1.5f}, {2, 0.6f, 0.4f});
        f.Tap(eng::Key::G);
        ASSERT_TRUE(f.cover->ChaseMode);
        f.s.Step(2);
        EXPECT_FALSE(f.cover->ChaseMode);
        EXPECT_FALSE(f.InCover());
        EXPECT_EQ(f.HubState(), QM_Core::SystemState::Locomotion);
        f.Stick(0, -1);  // and walks away
        f.s.Step(0.5);
        // Being under 0.8 m shows that the stick moves him again once the hub is back in
        // Locomotion.
        EXPECT_LT(f.Position().z, 0.8f);
    }
}

TEST(Cover, AResetTakesTheHeroOutOfCover) {
    CoverFixture f(2);
    f.Tap(eng::Key::G);
    ASSERT_TRUE(f.StepUntil([&] { return f.InCover(); }, 1.5));
    f.hub->ResetAllStates();
    f.s.Frame();
    EXPECT_FALSE(f.InCover());
    EXPECT_FALSE(f.cover->ChaseMode);
    EXPECT_FALSE(f.animator->GetBool("CoverMode"));
    EXPECT_EQ(f.HubState(), QM_Core::SystemState::Locomotion);
}

}  // namespace
}  // namespace QM_CoverSystem::test
