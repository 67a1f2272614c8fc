/*
 * Checks where the third-person camera comes to rest behind its target, under look input and
 * against a wall. The tests run the scene long enough for the motion to settle and then mostly
 * compare within a tolerance.
 */
#include "missions/dialogue/third_person_krovel_camera.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "support/scene_fixture.h"

namespace OpenWorldZorv {
namespace {

struct KrovelCameraTest : ::testing::Test {
    eng::test::SceneFixture s;
    eng::Object* hero = nullptr;
    eng::CharacterCapsule* capsule = nullptr;
    ThirdPersonKrovelCamera* camera = nullptr;

    KrovelCameraTest() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        hero = &s.Create("Hero");
        capsule = &hero->Add<eng::CharacterCapsule>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        // Half the height, so the capsule's bottom lies at the hero's origin.
        capsule->center = {0, 0.9f, 0};
        eng::Object& lens = s.Create("Camera");
        // The same offset that the first test expects as the resting place.
        lens.transform().SetPosition({0, 1.6f, -4});
        camera = &lens.Add<ThirdPersonKrovelCamera>();
        camera->target = &hero->transform();
        s.Frame();
    }
};

TEST_F(KrovelCameraTest, ItSettlesBehindTheTargetAndPullsBackWithItsSpeedUpToTheLimit) {
    s.Step(2);
    EXPECT_NEAR(camera->currentDistance(), 4, 1e-3);
    const eng::Vec3 behind = hero->transform().position() + eng::Vec3(0, 1.6f, -4);
    EXPECT_LT(glm::distance(camera->transform().position(), behind), 0.05f);

    for (int i = 0; i < 120; ++i) {  // 100 m/s: past the limit of 7 m
        capsule->Move({0, 0, 100.0f / 60});
        s.Frame();
    }
    EXPECT_NEAR(camera->currentDistance(), 7, 0.05f);
}

TEST_F(KrovelCameraTest, TheLookAxesTurnItAndItsPitchStopsAtItsLimits) {
    s.world.input().SetAxis("Mouse X", 1);
    // A negative Mouse Y raises the pitch, here until it is held at 70.
    s.world.input().SetAxis("Mouse Y", -1);
    s.Step(1);
    EXPECT_NEAR(camera->yaw(), 180, 4);
    EXPECT_FLOAT_EQ(camera->pitch(), 70);
}

TEST_F(KrovelCameraTest, AWallBetweenTheTargetAndTheCameraBringsItInFront) {
    eng::Object& wall = s.Create("Wall");
    wall.transform().SetPosition({0, 1.6f, -2});
    wall.Add<eng::BoxCollider>().size = {6, 6, 0.2f};
    s.Step(2);
    // The wall is centred at -2 and 0.2 thick, so its face towards the target is at -1.9. The gap
    // is added on the target's side.
    EXPECT_NEAR(camera->transform().position().z, -1.9f + ThirdPersonKrovelCamera::kWallGap, 0.05f);
}

}  // namespace
}  // namespace OpenWorldZorv
