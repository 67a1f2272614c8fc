// The base clip set as content: every clip bakes; planted feet hold the ground in the gaits; knees and elbows
// only ever bend their own way; feet never sink into the floor; actions wind up before they go and settle after.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/clip.h"
#include "engine/data/content_library.h"
#include "engine/scene/world.h"

namespace art {
namespace {

namespace fs = std::filesystem;
using eng::Bone;
using eng::Vec3;

constexpr const char* kClips = "core/animation/clips/";

class BaseClips : public ::testing::Test {
protected:
    BaseClips() : library(world, eng::ContentLibrary::FindContentFolder(fs::current_path())) {}

    const eng::Clip& Clip(const std::string& name) {
        auto* clip = library.Load<eng::Clip>(kClips + name);
        EXPECT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip && clip->baked()) << name;
        static const eng::Clip empty;
        return clip ? *clip : empty;
    }
    std::vector<std::string> All() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(library.root() / kClips))
            out.push_back(e.path().stem().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    eng::World world;
    eng::ContentLibrary library;
};

/// The model pose at a time, and the same carried along the clip's root path to where the body is in the world.
struct Moment {
    eng::ModelPose model;
    Vec3 World(Bone bone) const { return root.position + root.rotation * model.position(bone); }
    eng::RootDelta root;
};

Moment At(const eng::Clip& clip, float t) {
    eng::Pose pose;
    clip.Sample(t, pose);
    return {eng::ToModel(pose), clip.RootMotion(0, t)};
}

TEST_F(BaseClips, TheWholeSetIsThereAndBakes) {
    for (const char* name : {"Idle", "Walk", "Run", "Sprint", "StrafeLeft", "StrafeRight", "Crouch", "TurnLeft",
                             "TurnRight", "Jump", "Fall", "Land"})
        Clip(name);
}

TEST_F(BaseClips, PlantedFeetSlideLessThanFiveCentimetres) {
    for (const char* name : {"Walk", "Run", "Sprint", "StrafeLeft", "StrafeRight", "TurnLeft", "TurnRight"}) {
        const eng::Clip& clip = Clip(name);
        for (Bone toes : {Bone::LeftToes, Bone::RightToes}) {
            // The ball of the foot is planted while it is on the floor; measured over two cycles.
            float worst = 0;
            int plantedFrames = 0;
            bool planted = false;
            Vec3 start(0);
            float end = clip.loop ? 2 * clip.duration() : clip.duration();
            for (float t = 0; t <= end; t += 1.0f / 120) {
                Moment m = At(clip, t);
                bool down = m.model.position(toes).y < 0.035f;
                if (down && !planted) start = m.World(toes);
                if (down) {
                    ++plantedFrames;
                    worst = std::max(worst, eng::Distance(eng::Flat(m.World(toes)), eng::Flat(start)));
                }
                planted = down;
            }
            EXPECT_GT(plantedFrames, 10) << name << ": the foot touches the floor";
            EXPECT_LT(worst, 0.05f) << name << " " << eng::BoneInfoOf(toes).name;
        }
    }
}

TEST_F(BaseClips, KneesAndElbowsBendOnlyTheirOwnWay) {
    // In the upper bone's frame, the lower bone hangs along -y at rest; a knee swings the shin backward, an
    // elbow swings the forearm forward. A few degrees of straightening past the line are allowed.
    struct Joint {
        Bone bone;
        float way;  ///< +1: the lower bone may only go forward (+z); -1: only back.
    };
    const Joint joints[] = {
        {Bone::LeftShin, -1}, {Bone::RightShin, -1}, {Bone::LeftForearm, 1}, {Bone::RightForearm, 1}};
    for (const std::string& name : All()) {
        const eng::Clip& clip = Clip(name);
        for (float t = 0; t <= clip.duration(); t += 1.0f / 60) {
            eng::Pose pose;
            clip.Sample(t, pose);
            for (const Joint& j : joints) {
                Vec3 along = pose[j.bone] * Vec3(0, -1, 0);
                ASSERT_GT(along.z * j.way, -0.08f) << name << " at " << t << " s: " << eng::BoneInfoOf(j.bone).name;
            }
        }
    }
}

TEST_F(BaseClips, FeetNeverSinkIntoTheFloor) {
    for (const std::string& name : All()) {
        const eng::Clip& clip = Clip(name);
        for (float t = 0; t <= clip.duration(); t += 1.0f / 60) {
            Moment m = At(clip, t);
            for (Bone b : {Bone::LeftFoot, Bone::RightFoot, Bone::LeftToes, Bone::RightToes})
                ASSERT_GT(m.model.position(b).y, 0.015f) << name << " at " << t << " s";
        }
    }
}

float HipsAt(const eng::Clip& clip, float t) {
    return At(clip, t).model.position(Bone::Hips).y;
}

TEST_F(BaseClips, ActionsWindUpAndSettle) {
    const eng::Clip& jump = Clip("Jump");
    float standing = HipsAt(jump, 0), low = standing, high = 0, lowAt = 0, highAt = 0;
    for (float t = 0; t <= jump.duration(); t += 1.0f / 60) {
        float y = HipsAt(jump, t);
        if (y < low) low = y, lowAt = t;
        if (y > high) high = y, highAt = t;
    }
    EXPECT_LT(low, standing - 0.1f) << "a crouch before the take-off";
    EXPECT_LT(lowAt, highAt);
    EXPECT_NEAR(lowAt, 0.1f, 0.03f) << "the wind-up takes a tenth of a second";

    const eng::Clip& land = Clip("Land");
    float dip = 1;
    for (float t = 0; t <= land.duration(); t += 1.0f / 60)
        dip = std::min(dip, HipsAt(land, t));
    EXPECT_LT(dip, 0.8f) << "the knees take the landing";
    EXPECT_NEAR(HipsAt(land, land.duration()), HipsAt(Clip("Idle"), 0), 0.01f) << "and it ends standing";

    // Turning, the head is ahead of the body, and the body ends a quarter turn round.
    for (auto [name, sign] : {std::pair{"TurnRight", 1.0f}, {"TurnLeft", -1.0f}}) {
        const eng::Clip& turn = Clip(name);
        Moment early = At(turn, 0.25f);
        Vec3 face = early.root.rotation * (early.model.rotation(Bone::Head) * eng::kForward);
        Vec3 body = early.root.rotation * eng::kForward;
        EXPECT_GT(eng::SignedAngle(body, face, eng::kUp) * sign, 15) << name;
        Vec3 last = turn.RootAt(turn.duration()).rotation * eng::kForward;
        EXPECT_NEAR(eng::SignedAngle(eng::kForward, last, eng::kUp), 90 * sign, 1) << name;
    }
}

}  // namespace
}  // namespace art
