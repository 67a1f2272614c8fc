/*
 * Drives a jointed item on a kinematic bone and checks that its angular drag climbs while the bone
 * rests and falls while it moves.
 */
#include "core/items/attached_item_physics_helper.h"

#include <gtest/gtest.h>

#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

TEST(AttachedItemPhysicsHelper, DampingSettlesWhileTheBoneRestsAndFreesWhenItMoves) {
    eng::test::SceneFixture s;
    s.world.AddModule(std::make_unique<eng::Physics>());
    auto& bone = s.Create("Bone");
    auto& anchor = bone.Add<eng::RigidBody>();
    anchor.isKinematic = true;
    // Created inactive so that the joint, body, helper and starting drag are in place before
    // activation.
    auto& item = s.CreateInactive("Charm", &bone);
    auto& joint = item.Add<eng::Joint>();
    joint.connectedBody.Reset(&anchor);
    auto& body = item.Add<eng::RigidBody>();
    auto& helper = item.Add<AttachedItemPhysicsHelper>();
    helper.currentAngularDrag = 0.05f;
    item.SetActive(true);

    s.Step(2);
    // 0.05 plus two seconds at one unit a second gives 2.05.
    EXPECT_NEAR(helper.currentAngularDrag, 2.05f, 0.05f) << "one unit a second toward the resting drag";
    EXPECT_EQ(body.angularDrag, helper.currentAngularDrag);
    s.Step(3.5);
    // Another 3.5 seconds would reach 5.55, so this shows the climb stopping at 5.
    EXPECT_FLOAT_EQ(helper.currentAngularDrag, 5);

    for (int i = 0; i < 60; ++i) {  // the bone walks on, 5 cm a frame
        bone.transform().Translate({0.05f, 0, 0}, true);
        s.Frame();
    }
    // Sixty moving frames bring the drag from 5 down to about 4.
    EXPECT_NEAR(helper.currentAngularDrag, 4, 0.05f);
}

}  // namespace
}  // namespace QM_Core
