/*
 * Checks how clips turn keys or a gait into poses and root motion, on a skeleton whose proportions
 * are tested first. Single poses are solved with SolveKey or SolveLimb and passed through ToModel,
 * because the targets are compared with bone positions in model space. Whole clips are filled in
 * first, then baked, and then sampled or asked for the root's movement between two times.
 * Distances are compared within small tolerances, and directions by angle.
 */
#include <gtest/gtest.h>

#include <set>

#include "animation_fixture.h"
#include "engine/animation/clip.h"
#include "engine/animation/ik.h"

namespace eng::test {
namespace {

TEST(Skeleton, IsAboutOnePointEightMetresWithUniqueNamesAndBonesThatCarryWhatHangsOnThem) {
    std::set<std::string_view> names;
    for (int i = 0; i < kBoneCount; ++i)
        names.insert(BoneInfoOf(i).name);
    // The set drops duplicates, so a name used by two bones would leave it smaller than
    // kBoneCount.
    EXPECT_EQ(names.size(), size_t(kBoneCount));
    float headBase = RestPosition(Bone::Head).y;
    EXPECT_GT(headBase + 0.25f, 1.75f);
    EXPECT_LT(headBase + 0.25f, 1.85f);
    EXPECT_NEAR(RestPosition(Bone::LeftFoot).x, -RestPosition(Bone::RightFoot).x, 1e-6f);

    SceneFixture s;
    Object& hero = s.Create("Hero");
    Skeleton skeleton = BuildSkeleton(hero);
    ASSERT_TRUE(skeleton.Complete());
    EXPECT_TRUE(FindSkeleton(hero).Complete());
    // The sword hangs on the hand, two joints below the bone that is turned, so its world position
    // shows whether the rotation passes down the chain.
    Object& sword = s.Create("Sword", &skeleton[Bone::RightHand]->object());
    skeleton[Bone::RightUpperArm]->SetLocalRotation(AngleAxis(-90, kRight));  // arm forward
    EXPECT_GT(sword.transform().position().z, 0.4f);
}

TEST(Clip, WithoutKeysIsALoadErrorNamingIt) {
    Clip clip;
    clip.name = "Vault";
    EXPECT_FALSE(clip.Bake());
    EXPECT_NE(clip.error().find("Vault"), std::string::npos);
    EXPECT_NE(clip.error().find("no keys"), std::string::npos);
    Pose pose;
    clip.Sample(0.5f, pose);  // Unbaked clips give the rest pose rather than failing.
    EXPECT_EQ(pose.hips, RestPosition(Bone::Hips));

    Clip gait;
    gait.gait.stride = 0.7f;
    EXPECT_FALSE(gait.Bake());  // A gait with no speed.
}

TEST(Clip, KeyPositionsAreWhereTheBakedBonesGo) {
    struct Case {
        const char* what;
        ClipKey key;
    };
    // Fields a case leaves alone keep ClipKey's defaults, and the loop checks those too: this case
    // sets the hands, yet its feet and hips must also land on their defaults.
    ClipKey reach;
    reach.rightHand = Vec3(0.3f, 1.4f, 0.45f);
    reach.leftHand = Vec3(-0.1f, 1.0f, 0.3f);
    ClipKey crouch;
    crouch.hips = Vec3(0, 0.6f, -0.1f);
    crouch.leftFoot = Vec3(-0.15f, 0.08f, 0.2f);
    crouch.rightFoot = Vec3(0.15f, 0.08f, -0.1f);
    crouch.chest = Vec3(0, -0.5f, 1);
    ClipKey turned;
    turned.chest = Vec3(1, 0, 1);
    turned.head = Vec3(1, 0.3f, 0);
    turned.rightHand = Vec3(0.45f, 1.2f, 0.15f);
    turned.rightElbow = Vec3(0.6f, 1.0f, -0.3f);
    for (const Case& c : {Case{"reach", reach}, Case{"crouch", crouch}, Case{"turned", turned}}) {
        ModelPose model = ToModel(SolveKey(c.key));
        EXPECT_NEAR(Distance(model.position(Bone::Hips), c.key.hips), 0, 1e-4f) << c.what;
        EXPECT_NEAR(Distance(model.position(Bone::LeftHand), c.key.leftHand), 0, 1e-3f) << c.what;
        EXPECT_NEAR(Distance(model.position(Bone::RightHand), c.key.rightHand), 0, 1e-3f) << c.what;
        EXPECT_NEAR(Distance(model.position(Bone::LeftFoot), c.key.leftFoot), 0, 1e-3f) << c.what;
        EXPECT_NEAR(Distance(model.position(Bone::RightFoot), c.key.rightFoot), 0, 1e-3f) << c.what;
        // Chest and head are directions of any length, such as (1, 0, 1), so they are compared by
        // angle and not by distance.
        EXPECT_LT(Angle(model.rotation(Bone::Chest) * kForward, c.key.chest), 1.0f) << c.what;
        EXPECT_LT(Angle(model.rotation(Bone::Head) * kForward, c.key.head), 1.0f) << c.what;
    }
}

TEST(Clip, LimbsBendTowardTheirHintAndStretchTowardGoalsOutOfReach) {
    ClipKey key;
    key.rightHand = Vec3(0.2f, 1.1f, 0.3f);
    key.rightElbow = Vec3(0.8f, 1.2f, 0);
    ModelPose outward = ToModel(SolveKey(key));
    key.rightElbow = Vec3(0.2f, 0.9f, -0.5f);
    ModelPose backward = ToModel(SolveKey(key));
    // The hand goal is the same in both poses, so the difference comes from the elbow hint alone:
    // moving its x from 0.8 to 0.2 must shift the forearm by more than 0.1.
    EXPECT_GT(outward.position(Bone::RightForearm).x, backward.position(Bone::RightForearm).x + 0.1f);

    Pose pose;
    Vec3 far(3, 1.4f, 0);
    SolveLimb(pose, IKGoal::RightHand, far, 1);
    ModelPose model = ToModel(pose);
    Vec3 shoulder = model.position(Bone::RightUpperArm);
    EXPECT_LT(Angle(model.position(Bone::RightHand) - shoulder, far - shoulder), 0.5f);
    // The goal is about 3 m away but the hand stops 0.53 m from the shoulder: the arm straightens
    // towards it and the bones keep their length.
    EXPECT_NEAR(Distance(model.position(Bone::RightHand), shoulder), 0.53f, 0.01f);
}

TEST(Clip, GaitKeepsPlantedFeetStillInTheWorld) {
    Clip walk;
    walk.gait = Gait{.stride = 0.7f, .speed = 1.4f};
    ASSERT_TRUE(walk.Bake());
    EXPECT_TRUE(walk.loop);
    // A cycle is two strides: 2 * 0.7 / 1.4 = 1 second.
    EXPECT_NEAR(walk.length, 1.0f, 1e-5f);
    // Three seconds at 1.4 m/s is 4.2 m, which needs the distance of the finished cycles added up.
    EXPECT_NEAR(walk.RootMotion(0, 3.0f).position.z, 4.2f, 1e-3f);

    // The left foot is planted for the first 60 % of a walk's cycle; the ball of the foot stays put as the
    // heel lifts.
    auto world = [&](float t, Bone bone) {
        Pose pose;
        walk.Sample(t, pose);
        // Adds the root's position but not its rotation, so this holds for a clip whose root does
        // not turn.
        return walk.RootAt(t).position + ToModel(pose).position(bone);
    };
    Vec3 planted = world(0.02f, Bone::LeftToes);
    // The cycle lasts one second, so t is also the fraction of it, and these samples stay within
    // the planted 0.6.
    for (float t = 0.02f; t <= 0.58f; t += 0.04f)
        EXPECT_NEAR(Distance(world(t, Bone::LeftToes), planted), 0, 0.005f) << t;
    EXPECT_GT(world(0.55f, Bone::LeftFoot).y, world(0.1f, Bone::LeftFoot).y + 0.03f);  // heel up
    EXPECT_GT(world(0.8f, Bone::LeftToes).y, planted.y + 0.05f);                       // and lifted in the swing
}

TEST(Clip, LoopingRootMotionCrossesCyclesAndRunsBackward) {
    Clip turn;
    turn.loop = true;
    // One default key gives Bake a pose to work with; the movement comes from the root keys.
    turn.keys = {ClipKey{}};
    turn.length = 1;
    turn.root = {RootKey{0, Vec3(0), 0}, RootKey{1, Vec3(0, 0, 1), 90}};
    ASSERT_TRUE(turn.Bake());
    RootDelta two = turn.RootMotion(0, 2);  // forward 1, turn right, forward 1 along +x
    // The second cycle's step is turned by the 90 degrees the first ends with. Adding the steps
    // unturned would give (0, 0, 2).
    EXPECT_NEAR(Distance(two.position, Vec3(1, 0, 1)), 0, 1e-4f);
    EXPECT_NEAR(Angle(two.rotation, AngleAxis(180, kUp)), 0, 0.01f);
    // The end lies before the start, and the span crosses the loop's seam at 1. The result has to
    // undo the forward move over the same span.
    RootDelta back = turn.RootMotion(1.5f, 0.5f);
    RootDelta there = turn.RootMotion(0.5f, 1.5f);
    RootDelta round = there.Then(back);
    EXPECT_NEAR(Length(round.position), 0, 1e-4f);
}

TEST(Clip, MirroringSwapsSides) {
    ClipKey key;
    key.leftHand = Vec3(-0.3f, 1.5f, 0.1f);
    Pose pose = SolveKey(key);
    ModelPose mirrored = ToModel(Mirrored(pose));
    EXPECT_NEAR(Distance(mirrored.position(Bone::RightHand), Vec3(0.3f, 1.5f, 0.1f)), 0, 1e-3f);
    // The key leaves the right hand at its default, so this is that default with x negated.
    EXPECT_NEAR(Distance(mirrored.position(Bone::LeftHand), Vec3(-0.2f, 0.88f, 0.02f)), 0, 1e-3f);
    RootDelta right{Vec3(1, 0, 2), AngleAxis(30, kUp)};
    RootDelta left = Mirrored(right);
    // Mirroring negates x and the turn about the up axis, and keeps z.
    EXPECT_NEAR(Distance(left.position, Vec3(-1, 0, 2)), 0, 1e-6f);
    EXPECT_NEAR(Angle(left.rotation, AngleAxis(-30, kUp)), 0, 0.01f);
}

}  // namespace
}  // namespace eng::test
