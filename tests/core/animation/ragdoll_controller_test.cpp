/*
 * Takes a character from animated to limp and back, checking which hit starts it, how long it
 * lasts, where the root stands up and how the pose blends out of the fall. Hits go straight to
 * OnContactEnter and fallen poses are set by hand, so no result hangs on a simulated impact. Tests
 * step single frames until isRagdoll drops, because the frame that ends the limp phase already
 * starts the blend.
 */
#include "core/animation/ragdoll_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"

namespace QM_Core {
namespace {

// A character with two limb bodies that are not the animated bones, so the blend's pull between them shows.
struct RagdollTest : ::testing::Test, eng::test::AnimationFixture {
    eng::Animator* animator = nullptr;
    RagdollController* ragdoll = nullptr;
    eng::Object* hips = nullptr;
    eng::Object* limb = nullptr;
    eng::Object* animatedLimb = nullptr;
    // These references can be bound here because the fixture bases are built before the members.
    eng::Object& bullet = Create("Bullet");
    eng::Object& stone = Create("Stone");

    RagdollTest() {
        world.AddModule(std::make_unique<eng::Physics>());
        AddClip(eng::test::ReachClip("Rest"));
        AddClip(eng::test::ReachClip("Recover", 2));
        AddClip(eng::test::ReachClip("Rise", 2));
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest"), eng::test::StateOf("RagdollRecover", "Recover"),
                              eng::test::StateOf("GetUp", "Rise")};
        animator = &MakeCharacter();
        eng::Object& o = animator->object();
        hips = &Create("PhysHips", &o);
        hips->transform().SetLocalPosition({0, 1, 0});
        limb = &Create("PhysLimb", &o);
        animatedLimb = &Create("AnimLimb", &o);
        ragdoll = &o.Add<RagdollController>();
        ragdoll->animator.Reset(animator);
        // This order fixes the indices the tests use in both lists: 0 is the hips, 1 is the limb.
        for (eng::Object* part : {hips, limb}) {
            auto& body = part->Add<eng::RigidBody>();
            body.useGravity = false;  // the fallen pose is placed by hand
            ragdoll->ragdollRigidbodies.emplace_back(&body);
            ragdoll->ragdollColliders.emplace_back(&part->Add<eng::SphereCollider>());
        }
        ragdoll->physicsBones = {eng::Ref<eng::Transform>(&limb->transform())};
        ragdoll->animatedBones = {eng::Ref<eng::Transform>(&animatedLimb->transform())};
        // The tag is what sets the bullet apart, as both objects carry the same kind of collider.
        bullet.SetTag("Bullet");
        bullet.Add<eng::SphereCollider>();
        stone.Add<eng::SphereCollider>();
        Frame();
    }

    void HitBy(eng::Object& what) {
        eng::Contact contact;
        contact.otherCollider = what.Get<eng::Collider>();
        ragdoll->OnContactEnter(contact);
    }
    // All three are needed to fall: a running animator would overwrite the pose, a kinematic body
    // ignores forces, and a disabled collider meets nothing.
    bool Limp() const {
        return !animator->enabled() && !ragdoll->ragdollRigidbodies[1]->isKinematic &&
               ragdoll->ragdollColliders[1]->enabled();
    }
};

TEST_F(RagdollTest, StartsAnimatedWithKinematicLimbsAndOnlyABulletThrowsItLimp) {
    EXPECT_TRUE(ragdoll->ragdollRigidbodies[0]->isKinematic);
    EXPECT_FALSE(ragdoll->ragdollColliders[0]->enabled());
    HitBy(stone);
    EXPECT_FALSE(ragdoll->isRagdoll);
    EXPECT_TRUE(animator->enabled());
    HitBy(bullet);
    EXPECT_TRUE(Limp());
}

TEST_F(RagdollTest, ASecondBulletDoesNotExtendTheLimpPhaseAndTheLastLimpFrameAlreadyBlends) {
    HitBy(bullet);
    Step(1.0);
    HitBy(bullet);
    // The limp phase lasts 3 s, so 2 are left after the first. Had the second hit restarted it,
    // the timer would read 3.
    EXPECT_NEAR(ragdoll->ragdollTimer, 2.0f, 0.02f);
    while (ragdoll->isRagdoll)
        Frame();
    // The frame that ended the limp phase took the first blend step.
    EXPECT_TRUE(ragdoll->blending);
    EXPECT_LT(ragdoll->blendTimer, ragdoll->blendDuration);
    // The constructor's single frame plus 3 s of limpness, with two frames of slack for the
    // countdown's rounding.
    EXPECT_NEAR(world.time().time, 3.0 + kFrame, 2 * kFrame);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(ragdoll->ragdollRigidbodies[1]->isKinematic);
    EXPECT_FALSE(ragdoll->ragdollColliders[1]->enabled());
}

TEST_F(RagdollTest, RecoveryStandsTheRootAtTheHipsFacingTheirHeadingAndBlendsFromTheFallenPose) {
    HitBy(bullet);
    // Where the bodies lie when the recovery starts.
    hips->transform().SetPosition({2, 0.3f, 1});
    hips->transform().SetRotation(eng::Euler({70, 40, 10}));
    limb->transform().SetPosition({3, 0.2f, 1});
    // Placed well away from the fallen limb, so that the pull toward it shows as a change in
    // distance.
    animatedLimb->transform().SetPosition({0, 1.5f, 0});
    while (ragdoll->isRagdoll)
        Frame();
    const eng::Transform& root = animator->transform();
    EXPECT_NEAR(eng::Distance(root.position(), {2, 0.3f, 1}), 0, 1e-4f);
    // Both sides go through EulerAngles, since splitting a rotation back into angles need not
    // return the 40 that went in. The pitch must come out zero, as the root stands upright however
    // the hips lie.
    EXPECT_NEAR(eng::EulerAngles(root.rotation()).y, eng::EulerAngles(eng::Euler({70, 40, 10})).y, 0.01f);
    EXPECT_NEAR(eng::EulerAngles(root.rotation()).x, 0, 0.01f);
    EXPECT_EQ(animator->CurrentState().name, "RagdollRecover");
    // One step of a 0.5 s blend: the animated limb is pulled almost onto the fallen one.
    const float w = 1 - ragdoll->blendTimer / ragdoll->blendDuration;
    EXPECT_LT(w, 0.1f);
    EXPECT_LT(eng::Distance(animatedLimb->transform().position(), limb->transform().position()),
              eng::Distance(animatedLimb->transform().position(), {0, 1.5f, 0}));

    Step(0.5);
    EXPECT_FALSE(ragdoll->blending);
    // One more frame lets the animator begin the transition, so GetUp is looked for as the state
    // being entered.
    Frame();
    EXPECT_EQ(animator->NextState().name, "GetUp");
}

}  // namespace
}  // namespace QM_Core
