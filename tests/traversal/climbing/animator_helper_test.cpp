#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/scene/transform.h"
#include "traversal/climbing/animator_helper.h"

namespace QM_ParkourSystem {
namespace {

using eng::AvatarTarget;
using eng::Vec3;

/// The right hand rests until 0.2 s, reaches up and out until 0.6 s, and rests again to 1 s; the left hand never
/// moves.
std::unique_ptr<eng::Clip> RestMoveRest() {
    auto clip = std::make_unique<eng::Clip>();
    clip->name = "Reach";
    eng::ClipKey rest;
    rest.rightHand = Vec3(0.25f, 1.0f, 0.2f);
    eng::ClipKey waited = rest;
    waited.time = 0.2f;
    eng::ClipKey reached = rest;
    reached.time = 0.6f;
    reached.rightHand = Vec3(0.25f, 1.45f, 0.4f);
    eng::ClipKey held = reached;
    held.time = 1.0f;
    clip->keys = {rest, waited, reached, held};
    return clip;
}

class SampledReach : public ::testing::Test {
protected:
    SampledReach() {
        s.AddClip(RestMoveRest());
        s.BaseLayer().states.push_back(eng::test::StateOf("Reach", "Reach"));
        animator = &s.MakeCharacter();
        // Placed and turned anywhere: samples are in the character's own frame.
        animator->transform().SetPose({5, 1, -3}, eng::AngleAxis(70, eng::kUp));
        s.Frame();
        helper.sampleAnimation("Reach", *animator);
    }

    eng::test::AnimationFixture s;
    eng::Animator* animator = nullptr;
    AnimatorHelper helper;
};

TEST_F(SampledReach, TheMatchWindowIsWhereTheHandIsSeenMoving) {
    EXPECT_NEAR(helper.findStartTime(AvatarTarget::RightHand, 0.005f), 0.2f, 0.025f);
    EXPECT_NEAR(helper.findEndTime(AvatarTarget::RightHand, 0.005f), 0.6f, 0.025f);
    // A part that never moves is seen moving only at the first sample, against the frame's origin.
    EXPECT_FLOAT_EQ(helper.findStartTime(AvatarTarget::LeftHand, 0.005f), 1.0f);
    EXPECT_FLOAT_EQ(helper.findEndTime(AvatarTarget::LeftHand, 0.005f), 0.0f);
}

TEST_F(SampledReach, BonesComeTurnedIntoTheFrameOfTheHoldFacingTheClimber) {
    Vec3 start = helper.getTransformPos(eng::Bone::RightHand, 0);
    Vec3 end = helper.getTransformPos(eng::Bone::RightHand, 1);
    // The climber's right is the hold's -right, his forward the hold's -forward.
    EXPECT_NEAR(start.x, -0.25f, 0.03f);
    EXPECT_NEAR(start.z, -0.2f, 0.03f);
    EXPECT_NEAR(end.y - start.y, 0.45f, 0.03f);
    EXPECT_NEAR(end.z - start.z, -0.2f, 0.03f);
    // Nothing of the sample shows on the character.
    EXPECT_EQ(animator->transform().position(), Vec3(5, 1, -3));
}

TEST(PointFrame, OffsetsGoAlongTheHoldsAxesWithTheWorldsUp) {
    eng::test::SceneFixture s;
    eng::Object& hold = s.Create("Hold");
    hold.transform().SetPose({1, 2, 3}, eng::AngleAxis(90, eng::kUp) * eng::AngleAxis(30, eng::kRight));
    const eng::Transform& t = hold.transform();
    Vec3 p = AnimatorHelper::pointTransformWithVectorDown(t, {0.1f, -0.5f, 0.2f}, Vec3(0));
    Vec3 want = Vec3(1, 2, 3) + t.right() * 0.1f + Vec3(0, -0.5f, 0) + t.forward() * 0.2f;
    EXPECT_NEAR(eng::Distance(p, want), 0, 1e-5f);
    Vec3 fromBase = AnimatorHelper::pointTransformWithVectorDown(t, {0, 1, 0}, Vec3(4, 4, 4));
    EXPECT_NEAR(eng::Distance(fromBase, Vec3(4, 5, 4)), 0, 1e-5f);
}

}  // namespace
}  // namespace QM_ParkourSystem
