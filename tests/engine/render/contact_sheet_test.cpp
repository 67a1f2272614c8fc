/*
 * Draws an animated figure as a sheet of 240 by 320 tiles, eight moments across and two views
 * down, and checks the result. StickFigure makes the pose visible by hanging boxes on the bones,
 * and DrawContactSheet calls back to set the pose for a moment before drawing it. TileDifference
 * then tells whether two moments look different. Both tests also check that the sheet's own camera
 * is gone afterwards.
 */
#include "engine/render/contact_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/animation/animation_fixture.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "shapes.h"

namespace eng {
namespace {

class ContactSheetTest : public ::testing::Test, public test::AnimationFixture {
protected:
    // Unlike the tile size, so the check on the restored screen size means something.
    ContactSheetTest() { world.AddModule(std::make_unique<Renderer>(RendererOptions{.size = {320, 200}})); }

    /// A figure of small boxes, one on every bone, so that the pose shows.
    Animator& StickFigure() {
        BaseLayer().states.push_back(test::StateOf("Reach", "reach"));
        AddClip(test::ReachClip("reach"));
        Animator& a = MakeCharacter();
        std::vector<Transform*> bones;
        a.object().GetAllInChildren(bones);
        auto mesh = test::Box(Vec3(0.12f));
        auto material = Material::Make({0.9f, 0.5f, 0.2f, 1});
        for (Transform* bone : bones) {
            auto& r = bone->object().Add<MeshRenderer>();
            r.mesh = mesh;
            r.material = material;
        }
        return a;
    }
};

// Sums the differences of the three low colour bytes, leaving out the top one. Some 27 pixels
// going from black to white (27 * 765 = 20655) already pass the 20000 asked for below.
long TileDifference(const Image& sheet, int a, int b, int row) {
    long sum = 0;
    for (int y = row * 320; y < (row + 1) * 320; ++y)
        for (int x = 0; x < 240; ++x) {
            uint32_t p = sheet.At(a * 240 + x, y), q = sheet.At(b * 240 + x, y);
            for (int k = 0; k < 3; ++k)
                sum += std::labs(long(p >> (8 * k) & 0xff) - long(q >> (8 * k) & 0xff));
        }
    return sum;
}

TEST_F(ContactSheetTest, EightMomentsFromTheSideAndTheFront) {
    Animator& hero = StickFigure();
    Frames(2);
    Image sheet;
    std::vector<float> times;
    ASSERT_TRUE(DrawContactSheet(
        world, hero.object(),
        [&](float t) {
            times.push_back(t);
            return hero.ShowState("Reach", t);
        },
        sheet));
    if (const char* folder = std::getenv("ZORV_SHOTS")) sheet.SavePng(std::string(folder) + "/contact-sheet.png");
    EXPECT_EQ(sheet.width, 8 * 240);
    EXPECT_EQ(sheet.height, 2 * 320);
    // Eight calls for sixteen tiles: a pose is set once and serves both views. Eighths are exact
    // in binary, so the floats can be compared directly.
    EXPECT_EQ(times, (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}));
    EXPECT_GT(TileDifference(sheet, 0, 6, 0), 20000) << "the reach shows from the side";
    EXPECT_GT(TileDifference(sheet, 0, 6, 1), 20000) << "and from the front";
    EXPECT_EQ(world.module<Renderer>()->screenSize(), glm::ivec2(320, 200)) << "the output size comes back";
    EXPECT_EQ(world.Find("ContactSheetCamera"), nullptr);
}

TEST_F(ContactSheetTest, AnUnknownMotionStopsTheSheet) {
    Animator& hero = StickFigure();
    Image sheet;
    EXPECT_FALSE(DrawContactSheet(
        world, hero.object(), [&](float t) { return hero.ShowState("Nope", t); }, sheet));
    EXPECT_EQ(world.Find("ContactSheetCamera"), nullptr);
}

}  // namespace
}  // namespace eng
