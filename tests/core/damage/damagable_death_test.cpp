/*
 * Tests the death sequence a Damagable runs when Dead is called with candidate clips and a
 * callback. The fixture registers two clips of different length and builds a character. Without an
 * animation graph or without clips the callback fires synchronously; otherwise one clip plays, and
 * the callback waits for its end.
 */
#include <gtest/gtest.h>

#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "engine/animation/animation_fixture.h"
#include "engine/scene/object.h"

namespace QM_Core {
namespace {

struct DeathTest : ::testing::Test, eng::test::AnimationFixture {
    eng::Clip& fall = AddClip(eng::test::LeftHandUpClip("Fall", false, 0.8f));
    eng::Clip& slump = AddClip(eng::test::LeftHandUpClip("Slump", false, 1.2f));
    eng::Animator* anim = nullptr;

    DeathTest() {
        AddClip(eng::test::ReachClip("Rest"));
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest")};
        anim = &MakeCharacter();
    }
};

TEST_F(DeathTest, WithNoClipOrNoGraphTheCallbackRunsAtOnce) {
    auto& health = anim->object().Add<Damagable>();
    int called = 0;
    health.Dead({AnimGraphClipInfo(&fall)}, [&] { ++called; });  // no animation graph on the object
    EXPECT_EQ(called, 1);
    anim->object().Add<AnimGraph>();
    auto& withGraph = anim->object().Add<Damagable>();
    // With a graph present, the empty clip list alone must make the callback run at once: the
    // count goes from 1 to 2 with no Step between.
    withGraph.Dead({}, [&] { ++called; });
    EXPECT_EQ(called, 2);
}

TEST_F(DeathTest, OneClipPlaysToItsEndAndHoldsItsLastPoseBeforeTheCallback) {
    auto& graph = anim->object().Add<AnimGraph>();
    auto& health = anim->object().Add<Damagable>();
    std::vector<AnimGraphClipInfo> clips{AnimGraphClipInfo(&fall), AnimGraphClipInfo(&slump)};
    bool called = false;
    health.Dead(clips, [&] { called = true; });
    ASSERT_TRUE(graph.isPlayingAnimation());
    const float length = graph.currentClipStateInfo.clipLength;
    // Either clip may be picked, so the later steps use the length read here. For the 0.8 s clip
    // they reach 0.7 s, then 0.9 s.
    EXPECT_TRUE(length == fall.duration() || length == slump.duration());
    Step(length - 0.1f);
    EXPECT_FALSE(called);
    Step(0.2);
    EXPECT_TRUE(called);
    Step(1.0);
    EXPECT_GT(anim->TargetPosition(eng::AvatarTarget::LeftHand).y, 1.35f);  // no transition back
}

}  // namespace
}  // namespace QM_Core
