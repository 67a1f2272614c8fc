/*
 * Walks two characters with the same root motion for three seconds, one with a capsule towards a
 * wall and one without a capsule beside it. The free one shows how far the clip alone would carry
 * them.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace eng::test {
namespace {

TEST(RootMotionCapsule, AWalkerWithACapsuleIsStoppedByAWall) {
    AnimationFixture s;
    s.world.AddModule(std::make_unique<Physics>());
    s.AddClip(GaitClip("Walk", 0.7f, 1.4f));
    s.BaseLayer().states = {StateOf("Walk", "Walk")};
    Object& floor = s.Create("Floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    auto& ground = floor.Add<BoxCollider>();
    // One metre thick and centred at -0.5, so the top is at y = 0, where the walker must stay.
    ground.size = Vec3(20, 1, 20);
    ground.Refresh();
    Object& wall = s.Create("Wall");
    wall.transform().SetPosition(Vec3(0, 1, 2));
    auto& box = wall.Add<BoxCollider>();
    box.size = Vec3(4, 2, 0.2f);
    box.Refresh();

    Animator& blocked = s.MakeCharacter("Blocked");
    auto& capsule = blocked.object().Add<CharacterCapsule>();
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    capsule.center = Vec3(0, 0.9f, 0);
    capsule.RefreshShape();
    Animator& free = s.MakeCharacter("Free");
    // The wall spans x from -2 to 2, so this path misses it.
    free.transform().SetPosition(Vec3(5, 0, 0));

    s.Step(3.0);
    EXPECT_NEAR(free.transform().position().z, 4.2f, 0.1f);  // no capsule: the transform moves
    // The wall's centre less half its thickness and the capsule's radius: 1.6.
    EXPECT_NEAR(blocked.transform().position().z, 2 - 0.1f - 0.3f, 0.03f);
    EXPECT_NEAR(blocked.transform().position().y, 0, 0.03f);
}

}  // namespace
}  // namespace eng::test
