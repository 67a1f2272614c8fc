/*
 * Checks both ways BoneMapper finds a bone: through the animator of a humanoid, or through a
 * hand-filled list on any other character. The objects stay inactive until their components and
 * mappings are ready, then are activated before the first query.
 */
#include "core/items/bone_mapper.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

TEST(BoneMapper, AHumanoidAnswersWithItsAnimatorsBones) {
    eng::test::SceneFixture s;
    auto& o = s.CreateInactive("Fighter");
    eng::Skeleton skeleton = eng::BuildSkeleton(o);
    o.Add<eng::Animator>();
    auto& mapper = o.Add<BoneMapper>();
    o.SetActive(true);
    struct Case {
        BoneType type;
        eng::Bone bone;
    };
    for (Case c : {Case{BoneType::RightHand, eng::Bone::RightHand}, Case{BoneType::LeftElbow, eng::Bone::LeftForearm},
                   Case{BoneType::RightKnee, eng::Bone::RightShin}, Case{BoneType::Hips, eng::Bone::Hips}}) {
        // Tests both directions of a pair, since the two enums name some joints differently, such
        // as LeftElbow and LeftForearm.
        EXPECT_EQ(mapper.GetBone(c.type), skeleton[c.bone]);
        EXPECT_EQ(BoneMapper::HumanBodyBoneToBoneType(c.bone), c.type);
    }
    // Spine has no partner of its own here and comes back as Head, so the reverse mapping is not
    // one to one.
    EXPECT_EQ(BoneMapper::HumanBodyBoneToBoneType(eng::Bone::Spine), BoneType::Head);
}

TEST(BoneMapper, AnyOtherCharacterAnswersFromItsMappingsTheLaterOfTwoWinning) {
    eng::test::SceneFixture s;
    auto& o = s.CreateInactive("Dog");
    auto& paw = s.Create("Paw", &o).transform();
    auto& otherPaw = s.Create("OtherPaw", &o).transform();
    auto& mapper = o.Add<BoneMapper>();
    mapper.boneMappings = {{BoneType::LeftHand, &paw}, {BoneType::LeftHand, &otherPaw}, {BoneType::Head, nullptr}};
    o.SetActive(true);
    EXPECT_EQ(mapper.GetBone(BoneType::LeftHand), &otherPaw);
    EXPECT_EQ(mapper.GetBone(BoneType::Hips), nullptr);
    // A mapping that holds null answers just like a missing one, so callers cannot tell the two
    // apart.
    EXPECT_EQ(mapper.GetBone(BoneType::Head), nullptr);
}

}  // namespace
}  // namespace QM_Core
