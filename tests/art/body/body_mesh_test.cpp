// The body generator: a clean skinned mesh for the humanoid skeleton whatever the outfit, that bends with the
// bones it is tied to.

#include <gtest/gtest.h>

#include "art/body/body_mesh.h"
#include "art/palette.h"
#include "engine/animation/pose.h"

namespace art {
namespace {

using eng::Bone;
using eng::Vec3;

// The inner static is built once, on the first call, and outlives the lambda, so each test gets
// the same palette. Every name has the same colour: a test can tell whether a name resolves, not
// which colour it gave.
const Palette& TestPalette() {
    static const Palette& palette = []() -> const Palette& {
        static Palette p;
        for (const char* name : {"skinMid", "white", "denim", "offWhite", "black", "hairBrown", "navy", "gold", "eye",
                                 "eyeWhite", "lip", "metal", "red"})
            p.colors.push_back({name, {0.5f, 0.4f, 0.3f, 1}});
        return p;
    }();
    return palette;
}

// A name the palette lacks fails the expectation and is printed, but the mesh is still generated,
// so the caller goes on to its own checks.
std::shared_ptr<eng::Mesh> Make(const BodyDescription& d) {
    BodyColors colors;
    std::string missing;
    EXPECT_TRUE(ResolveColors(d.outfit, TestPalette(), colors, missing)) << missing;
    return GenerateBody(d, colors);
}

/// Every style of every piece, each in some outfit; with the extremes of the builds.
std::vector<BodyDescription> Variety() {
    std::vector<BodyDescription> out;
    // The remainders wrap the shorter lists while the tops run on: i = 4 gives top 4, legs 1,
    // shoes 1, face 0, hair 4 and hat 4.
    for (int i = 0; i < 6; ++i) {
        BodyDescription d;
        d.outfit.top = TopStyle(i);
        d.outfit.legs = LegStyle(i % 3);
        d.outfit.shoes = ShoeStyle(i % 3);
        d.outfit.face = FaceStyle(i % 4);
        d.outfit.hair = HairStyle(i % 5);
        d.outfit.hat = HatStyle(i % 5);
        // Starts from 1, so emblem value 0 does not occur in this set.
        d.outfit.emblem = EmblemShape(i + 1);
        if (i % 2) {
            d.outfit.capeColor = "red";
            d.outfit.trimColor = "gold";
            d.outfit.gloveColor = "black";
            d.outfit.beltColor = "black";
        }
        // Odd outfits are the broad ones and also wear the cape, trim, gloves and belt; even ones
        // are slight. The belly falls on i = 4, so it is tried on the slight build.
        d.build.bulk = i % 2 ? 1.5f : 0.8f;
        d.build.shoulders = i % 2 ? 1.3f : 0.8f;
        d.build.belly = i == 4 ? 0.08f : 0;
        out.push_back(d);
    }
    return out;
}

TEST(BodyMesh, EveryOutfitIsAClosedLowPolySkinnedBodyOfTheSkeletonsHeight) {
    for (const BodyDescription& d : Variety()) {
        auto mesh = Make(d);
        SCOPED_TRACE(testing::Message() << "top " << int(d.outfit.top) << ", hat " << int(d.outfit.hat));
        // Fatal, because the loop below reads a weight and a bone index for each vertex.
        ASSERT_TRUE(mesh->skinned());
        EXPECT_EQ(mesh->bindPoses.size(), size_t(eng::kBoneCount));
        EXPECT_GT(mesh->triangleCount(), 800u) << "shaped, not a capsule";
        EXPECT_LT(mesh->triangleCount(), 5000u) << "low-poly";
        for (size_t v = 0; v < mesh->positions.size(); ++v) {
            ASSERT_TRUE(eng::IsFinite(mesh->positions[v]));
            // A vertex hangs from two bones at most, the same two slots that Skinned reads. Weight
            // put in a further slot would be lost and show up here as a sum below 1.
            EXPECT_NEAR(mesh->boneWeights[v].x + mesh->boneWeights[v].y, 1.0f, 1e-5f);
            EXPECT_LT(mesh->boneIndices[v].x, eng::kBoneCount);
            EXPECT_LT(mesh->boneIndices[v].y, eng::kBoneCount);
        }
        eng::Bounds b = mesh->bounds();
        EXPECT_NEAR(b.min.y, 0, 0.01f) << "soles on the ground";
        EXPECT_GT(b.max.y, 1.76f);
        EXPECT_LT(b.max.y, 1.95f);
        EXPECT_NEAR(b.min.x, -b.max.x, 0.02f) << "left and right alike";
    }
}

TEST(BodyMesh, FacesPointOutward) {
    // Round the torso every face looks away from the middle line, so that none is culled from outside. (A cape's
    // inner side rightly faces the back.)
    for (BodyDescription d : Variety()) {
        // An empty colour name means no cape, so it has to be cleared before the mesh is made.
        d.outfit.capeColor.clear();
        auto mesh = Make(d);
        int torso = 0;
        for (size_t v = 0; v < mesh->positions.size(); ++v) {
            Vec3 p = mesh->positions[v];
            // Keeps the front and back of the chest: the limit on x leaves out the arms and
            // flanks, and the one on z leaves out points too near the middle plane to have a clear
            // front or back.
            if (p.y < 1.0f || p.y > 1.35f || std::fabs(p.x) > 0.09f || std::fabs(p.z) < 0.05f) continue;
            ++torso;
            // The product is normal.z times p.z, positive when both have the same sign: a back
            // vertex at z = -0.1 with a normal z of -0.9 gives 0.09.
            EXPECT_GT(eng::Dot(mesh->normals[v], Vec3(0, 0, p.z)), 0) << "at " << p.x << ", " << p.y << ", " << p.z;
        }
        // Without a minimum count, a body with no vertices in the band would pass unchecked.
        EXPECT_GT(torso, 30);
    }
}

/// Where a vertex goes when the skeleton takes a pose, as the GPU skins it.
Vec3 Skinned(const eng::Mesh& mesh, const eng::ModelPose& pose, size_t v) {
    Vec3 out(0);
    for (int k = 0; k < 2; ++k) {
        int bone = mesh.boneIndices[v][k];
        float w = mesh.boneWeights[v][k];
        // The bind pose takes the vertex from the mesh into the bone's own space, and the posed
        // bone carries it back out. For a bone still at rest the two cancel and the vertex stays
        // where it was.
        eng::Mat4 m = eng::TRS(pose.positions[bone], pose.rotations[bone], Vec3(1)) * mesh.bindPoses[bone];
        out += w * Vec3(m * eng::Vec4(mesh.positions[v], 1));
    }
    return out;
}

TEST(BodyMesh, FollowsTheBonesItIsTiedTo) {
    auto mesh = Make(BodyDescription());
    eng::Pose pose;
    pose[Bone::RightUpperArm] = eng::AngleAxis(-90, eng::kRight);  // the right arm straight out in front
    pose[Bone::LeftThigh] = eng::AngleAxis(-60, eng::kRight);      // the left knee up
    eng::ModelPose model = eng::ToModel(pose);
    Vec3 rightHand = model.position(Bone::RightHand), leftAnkle = model.position(Bone::LeftFoot);
    int hand = 0, foot = 0;
    for (size_t v = 0; v < mesh->positions.size(); ++v) {
        Vec3 rest = mesh->positions[v], now = Skinned(*mesh, model, v);
        // Vertices are picked by where they are at rest, with the arms hanging, and measured after
        // posing. Right is +x.
        if (rest.x > 0.13f && rest.y < 0.86f && rest.y > 0.7f) {
            ++hand;
            EXPECT_LT(eng::Distance(now, rightHand), 0.16f) << "a right hand vertex left behind";
        }
        if (rest.x < -0.03f && rest.y < 0.1f && rest.z < 0.05f) {
            ++foot;
            EXPECT_LT(eng::Distance(now, leftAnkle), 0.15f) << "a left foot vertex left behind";
        }
        // The left arm is not posed, so its bones still cancel their bind poses; any movement
        // means a vertex is tied to a wrong bone.
        if (rest.x < -0.13f && rest.y > 0.7f && rest.y < 0.86f) {
            EXPECT_LT(eng::Distance(now, rest), 1e-4f) << "the left hand stays";
        }
    }
    EXPECT_GT(hand, 20);
    EXPECT_GT(foot, 20);
}

TEST(BodyMesh, AColourMissingFromThePaletteIsNamed) {
    BodyDescription d;
    d.outfit.capeColor = "ultraviolet";
    BodyColors colors;
    std::string missing;
    EXPECT_FALSE(ResolveColors(d.outfit, TestPalette(), colors, missing));
    EXPECT_EQ(missing, "ultraviolet");
    // With the name emptied the same outfit resolves: no cape is a valid choice, not a failed
    // lookup.
    d.outfit.capeColor.clear();
    EXPECT_TRUE(ResolveColors(d.outfit, TestPalette(), colors, missing));
    EXPECT_FALSE(colors.hasCape);
}

}  // namespace
}  // namespace art
