// Frames drawn by the GPU (Mesa's software renderer in tests) and read back. With ZORV_SHOTS set to a folder the
// pictures are also written there, to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/renderer.h"
#include "engine/ui/ui_module.h"
#include "showcase.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

struct Rgb {
    int r, g, b;
};

// Red sits in the lowest byte, then green, then blue: 0xFF336699 gives r = 0x99 = 153, g = 0x66 =
// 102 and b = 0x33 = 51.
Rgb PixelOf(const Image& image, int x, int yFromTop) {
    uint32_t p = image.At(x, yFromTop);
    return {int(p & 0xff), int(p >> 8 & 0xff), int(p >> 16 & 0xff)};
}

// Runs from 0 to 765, with the channels unweighted; good enough for comparing two spots of one
// scene.
int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

class PictureTest : public ::testing::Test {
protected:
    PictureTest() {
        s.world.AddModule(std::make_unique<UiModule>(Vec2(640, 360)));
        renderer = &s.world.AddModule(std::make_unique<Renderer>(RendererOptions{.size = {640, 360}}));
    }
    // Draws a fresh picture on each call, so lastFrame() read afterwards describes this very shot.
    // Without a name nothing is written, even when the folder is set.
    Image Shot(const char* name = nullptr) {
        Image image;
        EXPECT_TRUE(renderer->Capture(s.world, image));
        if (const char* folder = std::getenv("ZORV_SHOTS"); folder && name) {
            std::filesystem::create_directories(folder);
            image.SavePng(std::string(folder) + "/" + name + ".png");
        }
        return image;
    }
    /// The pixel where a world point lands, y from the top.
    Rgb At(const Image& image, Camera& camera, Vec3 world) {
        // Screen points count y from the bottom and image rows from the top: in a picture 360
        // high, y = 0.4 is row 359. The point has to be in view, since nothing here clamps it.
        Vec3 p = camera.WorldToScreenPoint(world);
        return PixelOf(image, int(p.x), image.height - 1 - int(p.y));
    }
    Camera& MakeCamera(Vec3 position, Vec3 euler) {
        Object& o = s.Create("Camera");
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        return o.Add<Camera>();
    }
    test::SceneFixture s;
    Renderer* renderer;
};

TEST_F(PictureTest, TheShowcaseStreetShowsEachKindOfThing) {
    auto show = test::BuildShowcase(s.world);
    test::AnimateShowcase(s.world, show, 60);
    Image day = Shot("showcase");
    ASSERT_EQ(day.width, 640);
    Rgb sky = PixelOf(day, 320, 4);
    EXPECT_GT(sky.b, sky.r + 40) << "a blue sky at the top";
    Rgb box = At(day, *show.camera, show.redBox->transform().position() + Vec3(0, 0, -0.5f));
    EXPECT_GT(box.r, 2 * box.g) << "the red box in the middle";
    Rgb panel = PixelOf(day, 24, 30);
    EXPECT_LT(Brightness(panel), Brightness(sky) / 2) << "the HUD's dark panel over the sky, top left";
    std::printf("showcase, high: %d draw calls, %lld triangles\n", renderer->lastFrame().drawCalls,
                static_cast<long long>(renderer->lastFrame().triangles));

    // Drawn for the saved picture and the printed counts; nothing is expected of it. The tier goes
    // back to High so that night and day are compared on equal terms.
    renderer->SetTier(RenderTier::Low);
    Shot("showcase-low");
    std::printf("showcase, low: %d draw calls, %lld triangles\n", renderer->lastFrame().drawCalls,
                static_cast<long long>(renderer->lastFrame().triangles));
    renderer->SetTier(RenderTier::High);

    show.environment->night = 1;
    show.environment->stars = 1;
    show.environment->clouds = 0.15f;
    show.environment->skyTop = {0.02f, 0.04f, 0.12f, 1};
    show.environment->skyHorizon = {0.08f, 0.12f, 0.25f, 1};
    show.environment->ambientSky = {0.1f, 0.13f, 0.25f, 1};
    show.environment->ambientGround = {0.05f, 0.05f, 0.08f, 1};
    // The sun is dimmed along with the sky colours, so that the whole scene turns to night and not
    // its background alone.
    Sun* sun = s.world.FindComponent<Sun>();
    sun->intensity = 0.15f;
    sun->color = {0.6f, 0.7f, 1, 1};
    Image night = Shot("showcase-night");
    EXPECT_LT(Brightness(PixelOf(night, 320, 4)), Brightness(sky) / 2) << "a dark sky at night";
}

TEST_F(PictureTest, SharedMeshesAreInstancedAndStaticOnesBatchedByArea) {
    MakeCamera({0, 30, -30}, {45, 0, 0});
    auto mesh = test::Box(Vec3(1));
    auto material = Material::Make({0.8f, 0.8f, 0.8f, 1});
    // Returns the figures by value, so five and fifty keep their numbers while later shots replace
    // the renderer's own.
    auto count = [&] {
        Shot();
        return renderer->lastFrame();
    };
    for (int i = 0; i < 5; ++i)
        test::Put(s.world, "Box", mesh, material, {float(i) * 2 - 5, 0.5f, 0});
    FrameStats five = count();
    // Rows of nine, by whole-number division: i = 10 is column 1 of row 1, at x = -7 and z = 4.
    for (int i = 0; i < 45; ++i)
        test::Put(s.world, "Box", mesh, material, {float(i % 9) * 2 - 9, 0.5f, float(i / 9) * 2 + 2});
    FrameStats fifty = count();
    EXPECT_EQ(fifty.drawCalls, five.drawCalls) << "one call for every box that shares the mesh and material";
    // A box has 12 triangles, so 45 more add 45 * 12 * 2 = 1080 triangles while the number of
    // calls stands still.
    EXPECT_EQ(fifty.triangles - five.triangles, 45 * 12 * 2) << "in the view and in the shadow map";

    // Forty props of their own meshes but one material, standing still in one area: one call once merged.
    std::vector<MeshRenderer*> props;
    // Heights run from 1 to 4.9, a mesh for each prop, so sharing a mesh cannot save calls here;
    // only merging can.
    for (int i = 0; i < 40; ++i)
        props.push_back(&test::Put(s.world, "Prop", test::Box(Vec3(0.5f, 1 + 0.1f * float(i), 0.5f)), material,
                                   {float(i % 8) * 2 - 8, 0.5f, float(i / 8) * 2 - 12}, true));
    FrameStats first = count();  // merged in the very frame they are first drawn
    FrameStats merged = count();
    EXPECT_EQ(merged.triangles, first.triangles);
    // Two areas times two passes makes the 4 calls allowed on top of the boxes'.
    EXPECT_LE(merged.drawCalls, fifty.drawCalls + 4) << "a call for each of the two areas, in the view and the shadow";
    EXPECT_EQ(first.drawCalls, merged.drawCalls);

    // One that goes leaves its batch at once, and comes back the same way.
    props[5]->object().SetActive(false);
    // 24 triangles fewer: the prop's 12, once in the view and once in the shadow map.
    EXPECT_EQ(count().triangles, merged.triangles - 2 * 12);
    props[5]->object().SetActive(true);
    // This shot's figures are thrown away: the returned prop is given one frame before the numbers
    // must match the merged ones again.
    count();
    EXPECT_EQ(count().triangles, merged.triangles);
    EXPECT_EQ(renderer->lastFrame().drawCalls, merged.drawCalls);
}

TEST_F(PictureTest, OnlyShadowsThatCanFallIntoTheViewAreDrawn) {
    MakeCamera({0, 8, -8}, {45, 0, 0});  // looking ahead and down at the ground from z = 0 on
    Object& sun = s.Create("Sun");
    sun.transform().SetEulerAngles({50, 0, 0});  // from behind the camera: shadows fall ahead, into the view
    sun.Add<Sun>();
    auto material = Material::Make({0.8f, 0.8f, 0.8f, 1});
    test::Put(s.world, "Ground", test::Plane(60, 60), material, {0, 0, 10});
    // Behind the camera: a low box throws its short shadow where nobody looks; a tall one throws its own into view.
    auto shadowCalls = [&](MeshRenderer& r) {
        // Draws the same scene without and then with this renderer's shadow; the difference is
        // what the shadow costs in calls. The comma makes the shot come before its figures are
        // read.
        r.castShadows = false;
        int without = (Shot(), renderer->lastFrame().drawCalls);
        r.castShadows = true;
        return (Shot(), renderer->lastFrame().drawCalls) - without;
    };
    // At 50 degrees a shadow is height / tan 50 = 0.84 times the height long. The low box's ends
    // near z = -12.7, still behind the camera at -8, while the tall one's reaches about 11.7.
    EXPECT_EQ(shadowCalls(test::Put(s.world, "Low", test::Box({1, 1, 1}), material, {0, 0.5f, -14})), 0);
    EXPECT_EQ(shadowCalls(test::Put(s.world, "Tall", test::Box({1, 30, 1}), material, {0, 15, -14})), 1);
}

TEST_F(PictureTest, ShadowsFallingOnlyBeyondTheShadowDistanceAreLeftOut) {
    // Looking level along the ground, the sun from the left: the shadow map's box reaches past the tier's 70 m.
    MakeCamera({0, 2, -8}, {0, 0, 0});
    Object& sun = s.Create("Sun");
    sun.transform().SetEulerAngles({50, 90, 0});
    sun.Add<Sun>();
    auto material = Material::Make({0.8f, 0.8f, 0.8f, 1});
    test::Put(s.world, "Ground", test::Plane(300, 300), material, {0, 0, 60});
    auto shadowCalls = [&](MeshRenderer& r) {
        r.castShadows = false;
        int without = (Shot(), renderer->lastFrame().drawCalls);
        r.castShadows = true;
        return (Shot(), renderer->lastFrame().drawCalls) - without;
    };
    // The calls are the extra draw calls expected for the shadow. The tower's is about 50 m long
    // and ends near x = -28, which brings it within the distance although the tower itself stands
    // beyond it.
    struct Case {
        const char* name;
        Vec3 size, at;
        int calls;
    } cases[] = {
        {"Near", {1, 1, 1}, {0, 0.5f, 50}, 1},    // 58 m off
        {"Far", {1, 1, 1}, {0, 0.5f, 80}, 0},     // 88 m off: a shadow of a few pixels
        {"Tower", {4, 60, 4}, {-80, 30, 40}, 1},  // 90 m off, its long shadow falls within 55 m
    };
    for (const Case& c : cases) {
        MeshRenderer& r = test::Put(s.world, c.name, test::Box(c.size), material, c.at);
        EXPECT_EQ(shadowCalls(r), c.calls) << c.name;
        // Switched off so that the next case is measured without this one in the scene.
        r.object().SetActive(false);
    }
}

TEST_F(PictureTest, TheSunCastsShadowsAndTheLowTierUsesBlobs) {
    Camera& camera = MakeCamera({0, 8, -8}, {45, 0, 0});
    Object& sun = s.Create("Sun");
    sun.transform().SetEulerAngles({50, 90, 0});  // from the left: the shadow falls to the right
    sun.Add<Sun>();
    test::Put(s.world, "Ground", test::Plane(60, 60), Material::Make({0.7f, 0.7f, 0.7f, 1}), Vec3(0));
    auto& pillar =
        test::Put(s.world, "Pillar", test::Box({1, 3, 1}), Material::Make({0.8f, 0.3f, 0.2f, 1}), {0, 1.5f, 0});
    pillar.blobShadow = true;
    // The pillar is 3 high, so its shadow runs about 2.5 to the right of its side at x = 0.5. That
    // covers x = 1.8 and leaves the sunny side at -2 open.
    Vec3 shadowed{1.8f, 0, 0}, open{-2, 0, 0};
    Image high = Shot("shadow-high");
    EXPECT_LT(Brightness(At(high, camera, shadowed)), Brightness(At(high, camera, open)) * 3 / 4);

    renderer->SetTier(RenderTier::Low);
    Image low = Shot("shadow-low");
    // The pillar's side is at x = 0.5, so this spot is on the ground just clear of it.
    Vec3 blob{0.75f, 0, -0.3f};  // beside the pillar's foot
    EXPECT_LT(Brightness(At(low, camera, blob)), Brightness(At(low, camera, open)) * 9 / 10);
    // The spot that the High tier darkened must now match open ground, within 20 of the 765 that
    // Brightness can reach.
    EXPECT_NEAR(Brightness(At(low, camera, shadowed)), Brightness(At(low, camera, open)), 20)
        << "no shadow map on the Low tier";
}

TEST_F(PictureTest, RebuiltMeshesAndPosedBonesShowAtOnce) {
    Camera& camera = MakeCamera({0, 1, -6}, {0, 0, 0});
    auto mesh = test::Box(Vec3(1), {0, 0, 1, 1});
    // White and unlit, so the pixels show the mesh's own vertex colours with no light or shade
    // mixed in.
    auto& r = test::Put(s.world, "Box", mesh, Material::Make({1, 1, 1, 1}, Material::Surface::Unlit), {-1.5f, 1, 0});
    Image blue = Shot();
    EXPECT_GT(At(blue, camera, r.transform().position()).b, 200);
    // As many colours as before, so the size gives no hint of the change; MarkChanged is what
    // announces it.
    mesh->colors.assign(mesh->colors.size(), Color{0, 1, 0, 1});
    mesh->MarkChanged();
    Image green = Shot();
    EXPECT_GT(At(green, camera, r.transform().position()).g, 200);

    Object& root = s.Create("Bender");
    root.transform().SetPosition({1.5f, 0, 0});
    Object& lower = s.Create("Lower", &root);
    Object& upper = s.Create("Upper", &lower);
    upper.transform().SetLocalPosition({0, 1, 0});
    auto& skin = root.Add<SkinnedMeshRenderer>();
    skin.mesh = test::SkinnedBar({1, 1, 0, 1});
    skin.material = Material::Make({1, 1, 1, 1}, Material::Surface::Unlit);
    // The order matters: a skinned vertex names its bones by their place in this list, lower first
    // and upper second.
    skin.bones = {Ref<Transform>(lower.transform()), Ref<Transform>(upper.transform())};
    // The upper bone turns about a joint at y = 1. Bent by 80 degrees, a point 0.9 above the joint
    // moves to about 0.89 beside it and 0.16 above, and tipBent lies about 0.1 from there.
    Vec3 tipStraight{1.5f, 1.9f, 0}, tipBent{1.5f + 0.85f, 1.25f, 0};
    Image straight = Shot("skin-straight");
    upper.transform().SetLocalEulerAngles({0, 0, -80});  // leans right
    Image bent = Shot("skin-bent");
    EXPECT_GT(At(straight, camera, tipStraight).r, 200);
    // The bar is yellow, so high red means bar; this relies on the background having red below
    // 200.
    EXPECT_LT(At(bent, camera, tipStraight).r, 200);
    EXPECT_GT(At(bent, camera, tipBent).r, 200);
}

TEST_F(PictureTest, FogMeetsTheSkyAtTheHorizon) {
    MakeCamera({0, 20, 0}, {0, 0, 0});
    // Fog is full from 300 on, well short of the ground compared with the sky below.
    s.Create("Air").Add<Environment>().fogEnd = 300;
    test::Put(s.world, "Ground", test::Plane(4000, 4000), Material::Make({0.3f, 0.5f, 0.2f, 1}), Vec3(0), true);
    Image image = Shot("horizon");
    // Just above the horizon, and ground 700 m away, in the middle of the picture.
    Rgb above = PixelOf(image, 320, 176), below = PixelOf(image, 320, 190);
    EXPECT_NEAR(above.r, below.r, 12);
    EXPECT_NEAR(above.g, below.g, 12);
    EXPECT_NEAR(above.b, below.b, 12);
    // Guards the other side: fog laid over everything would pass the three checks above but wash
    // out this green.
    Rgb near = PixelOf(image, 320, 355);
    EXPECT_GT(near.g, near.b + 30) << "near ground keeps its own colour";
}

TEST_F(PictureTest, AnyOutputSizeDrawsDownToOnePixel) {
    test::BuildShowcase(s.world);
    // Besides the single pixel, the thin sizes put aspect ratios from 3 / 200 = 0.015 to 200 / 3 =
    // 67 through the camera and the renderer.
    for (glm::ivec2 size : {glm::ivec2(1, 1), glm::ivec2(3, 200), glm::ivec2(200, 3)}) {
        renderer->SetScreenSize(size);
        s.Frame();
        Image image = Shot();
        EXPECT_EQ(image.width, size.x);
        EXPECT_EQ(image.height, size.y);
    }
}

TEST_F(PictureTest, ACameraKeepsItsDepthInATextureOnlyWhenAsked) {
    Camera& camera = MakeCamera({0, 1, -10}, {0, 0, 0});
    auto grey = Material::Make({0.6f, 0.6f, 0.6f, 1});
    test::Put(s.world, "Near", test::Box(Vec3(1)), grey, {-1.5f, 1, -4});  // its face 5.5 m ahead
    test::Put(s.world, "Far", test::Box(Vec3(4)), grey, {3, 1, 20});       // its face 28 m ahead
    DepthImage depth;
    Shot();
    // Zero means that there is no texture.
    EXPECT_EQ(camera.depthTexture(), 0u);
    EXPECT_FALSE(renderer->ReadDepth(camera, depth)) << "nothing kept for a camera that does not ask";

    camera.depthTextureMode = DepthTextureMode::Depth;
    s.Frame();
    EXPECT_EQ(camera.depthTexture(), 0u) << "a frame that is not drawn draws no depth";
    Shot();
    EXPECT_NE(camera.depthTexture(), 0u);
    ASSERT_TRUE(renderer->ReadDepth(camera, depth));
    ASSERT_EQ(depth.width, 640);
    ASSERT_EQ(depth.height, 360);
    // Reads whatever depth holds at the time of the call, so ReadDepth has to refill it after a
    // resize; the projected point already follows the new screen size.
    auto metresAt = [&](Vec3 world) {
        Vec3 p = camera.WorldToScreenPoint(world);
        return depth.At(int(p.x), depth.height - 1 - int(p.y));
    };
    EXPECT_NEAR(metresAt({-1.5f, 1, -4.5f}), 5.5f, 0.02f);
    // Depth is measured along the camera's forward axis: the straight line to this point, 3 to the
    // side, is about 28.16 long and would miss the tolerance of 0.1.
    EXPECT_NEAR(metresAt({3, 1, 18}), 28, 0.1f);
    // Empty pixels read as the far clip distance, so a reader needs no special case for them.
    EXPECT_NEAR(depth.At(320, 2), camera.farClip, 1) << "the sky, where nothing was drawn";
    renderer->SetScreenSize({320, 180});
    Shot();
    ASSERT_TRUE(renderer->ReadDepth(camera, depth));
    EXPECT_EQ(depth.width, 320) << "remade at the output's new size";
    EXPECT_NEAR(metresAt({3, 1, 18}), 28, 0.1f);

    // Another camera, which does not ask, becomes the one drawn: the first keeps nothing.
    Camera& other = MakeCamera({0, 1, -12}, {0, 0, 0});
    Shot();
    // The texture goes although this camera's mode still asks for one; being asked for is not
    // enough without being drawn.
    EXPECT_EQ(camera.depthTexture(), 0u);
    EXPECT_EQ(other.depthTexture(), 0u);
    EXPECT_EQ(camera.depthTextureMode, DepthTextureMode::Depth);
}

TEST_F(PictureTest, KeepingTheDepthLeavesThePictureAsItWas) {
    auto show = test::BuildShowcase(s.world);
    test::AnimateShowcase(s.world, show, 30);
    // The first frame drawn can differ from the next in a few pixels (what it meets for the first time); a frame
    // drawn again is the same to the byte.
    Shot();
    Image plain = Shot();
    show.camera->depthTextureMode = DepthTextureMode::Depth;
    // Taken before the next shot replaces it, so it holds the figures of the plain picture.
    FrameStats before = renderer->lastFrame();
    Image kept = Shot();
    ASSERT_NE(show.camera->depthTexture(), 0u);
    EXPECT_TRUE(kept.pixels == plain.pixels) << "the same picture, the UI over it included";
    EXPECT_EQ(renderer->lastFrame().drawCalls, before.drawCalls) << "the depth comes with the picture, not a pass";
}

TEST_F(PictureTest, WithoutACameraOnlyTheUiIsDrawn) {
    // A missing camera is no failure: Capture still succeeds and gives an image of the full output
    // size.
    Image image = Shot();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
    EXPECT_EQ(image.width, 640);
}

}  // namespace
}  // namespace eng
