#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "core/player/hero_fixture.h"
#include "engine/render/camera.h"
#include "support/log_capture.h"
#include "traversal/parkour/parkour_controller.h"
#include "traversal/parkour/parkour_input_manager.h"

namespace QM_ParkourSystem::test {
namespace {

/// The hero beside a 7 m wall on the building layer, its face 0.35 m to his right and 12 m long ahead of him,
/// under a camera behind him that looks along the wall.
class WallRunFixture : public QM_ThirdPerson::test::HeroFixture {
public:
    static constexpr int kBuildingLayer = 8;

    WallRunFixture() {
        camera = &s.Create("Camera");
        camera->transform().SetPosition({-0.5f, 1.6f, -3});
        camera->Add<eng::Camera>();
        wall = &Block("Wall", {0.75f, 3.5f, 5}, {0.8f, 7, 12});
        wall->SetLayer(kBuildingLayer);
        MakeHero({0, 0, 0}, [&](QM_ThirdPerson::LocomotionController&) {
            health = &hero->Add<QM_Core::Damagable>();
            hero->Add<ParkourInputManager>();
            parkour = &hero->Add<ParkourController>();
            parkour->EnableWallRun = true;
            parkour->dirs = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
            parkour->WallCheckOrigin = {0, 1, 0};
            parkour->BuildingLayerMask = 1u << kBuildingLayer;
            hub->managedScripts.emplace_back(*parkour);
            hub->cameraObject.Reset(camera);
        });
    }

    bool Running() const { return parkour->InAction && hub->CurrentSystemState == QM_Core::SystemState::Parkour; }
    /// m from the wall's face to the hero's middle.
    float WallGap() const { return 0.35f - Position().x; }

    eng::Object* camera = nullptr;
    eng::Object* wall = nullptr;
    QM_Core::Damagable* health = nullptr;
    ParkourController* parkour = nullptr;
};

TEST(WallRun, ABuildingBesideHimStartsARunThatHoldsHimOffTheWallAndRunsAlongItAtTenMetresASecond) {
    WallRunFixture f;
    ASSERT_TRUE(f.StepUntil([&] { return f.Running(); }, 0.5));
    EXPECT_TRUE(f.Plays("WallRun"));
    EXPECT_FALSE(f.health->CanTakeHit());
    // The foot is pinned to the wall once the run's clip has faded in, not during the fade.
    for (int frame = 0; frame < 10; ++frame, f.s.Frame())
        EXPECT_FALSE(f.animator->IsInTransition(0) && f.animator->isMatchingTarget()) << frame;
    EXPECT_TRUE(f.animator->isMatchingTarget());
    // Left alone he stays on the wall, eased to the set distance.
    const float y = f.Position().y;
    f.s.Step(1);
    EXPECT_TRUE(f.Running());
    EXPECT_NEAR(f.WallGap(), 0.3f, 0.03f);
    EXPECT_NEAR(f.Position().y, y, 0.01f);
    EXPECT_EQ(f.animator->GetFloat("WallRunSpeed"), 0);
    // Forward along the camera runs him along the face; backward does not run him back.
    f.Stick(0, -1);
    const float z = f.Position().z;
    f.s.Step(0.3);
    EXPECT_NEAR(f.Position().z, z, 0.01f);
    f.Stick(0, 1);
    f.s.Step(0.1);
    const float z1 = f.Position().z;
    f.s.Step(0.2);
    EXPECT_NEAR((f.Position().z - z1) / 0.2f, 10, 0.6f);
    EXPECT_NEAR(f.WallGap(), 0.3f, 0.03f);
    EXPECT_GT(std::abs(f.animator->GetFloat("WallRunDirection")), 0.9f);
}

TEST(WallRun, JumpPushesHimBackOffTheWallAndNoRunStartsUntilHeHasSettled) {
    eng::test::LogCapture log;
    WallRunFixture f;
    ASSERT_TRUE(f.StepUntil([&] { return f.Running(); }, 0.5));
    // The run's start and end stand out in the log.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Enter Wall Run sTART", "Enter Wall Run"}));
    f.s.Step(0.5);  // turned to face the wall
    const eng::Vec3 start = f.Position();
    f.Tap(eng::Key::Space);
    EXPECT_FALSE(f.Running());
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Enter Wall Run sTART", "Enter Wall Run", "Exit Wall Run"}));
    EXPECT_TRUE(f.health->CanTakeHit());
    EXPECT_EQ(f.animator->GetInt("WallJumpDir"), 0);
    EXPECT_TRUE(f.parkour->isInAnimState);
    f.s.Step(0.25);
    EXPECT_GT(f.Position().y - start.y, 1);     // 10 m/s up, less gravity
    EXPECT_LT(f.Position().x, start.x - 0.3f);  // away from the wall
    f.s.Step(0.4);                              // the flight's 0.5 s and most of the 0.2 s settling
    EXPECT_TRUE(f.parkour->isInAnimState);
    EXPECT_FALSE(f.Running());
    f.s.Step(0.1);
    EXPECT_FALSE(f.parkour->isInAnimState);
}

TEST(WallRun, RunningOffTheEndOfTheWallSpringsHimOnward) {
    WallRunFixture f;
    ASSERT_TRUE(f.StepUntil([&] { return f.Running(); }, 0.5));
    f.s.Step(0.3);
    f.Stick(0, 1);
    ASSERT_TRUE(f.StepUntil([&] { return !f.Running(); }, 3));
    EXPECT_GT(f.Position().z, 10);
    EXPECT_EQ(f.animator->GetInt("WallJumpDir"), 1);
    EXPECT_TRUE(f.parkour->isInAnimState);
    EXPECT_TRUE(f.hub->IsInAir);
}

TEST(WallRun, AResetMidRunOrMidPushLeavesNothingHeld) {
    for (bool duringPush : {false, true}) {
        WallRunFixture f;
        ASSERT_TRUE(f.StepUntil([&] { return f.Running(); }, 0.5));
        if (duringPush) {
            f.s.Step(0.3);
            f.Tap(eng::Key::Space);
            ASSERT_TRUE(f.parkour->isInAnimState);
        }
        f.hero->SetActive(false);
        f.hero->SetActive(true);
        f.hero->transform().SetPosition({-5, 0, 0});  // away from the wall
        f.s.Step(0.1);
        EXPECT_FALSE(f.parkour->InAction) << duringPush;
        EXPECT_FALSE(f.parkour->isInAnimState) << duringPush;
        EXPECT_FALSE(f.parkour->inPredictiveJump) << duringPush;
        EXPECT_TRUE(f.health->CanTakeHit()) << duringPush;
        EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion) << duringPush;
    }
}

}  // namespace
}  // namespace QM_ParkourSystem::test
