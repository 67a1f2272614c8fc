/*
 * Lays out canvases and checks where rectangles end up on screen, using a y axis that grows upward
 * from the bottom left. Each test builds objects, calls Layout or runs a frame, and only then
 * reads rectangles, because they are worked out during layout. The cases go from canvas scaling at
 * several aspects, through canvases coming and going and a canvas standing in the 3D world, to
 * nested rotation and automatic rows and grids.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_layout.h"

namespace eng::test {
namespace {

// A screen size in pixels and the canvas scale expected for it.
struct ScreenCase {
    Vec2 screen;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScale, CornersStayOnScreenAtEveryAspect) {
    UiFixture s;
    s.ui->SetScreenSize(GetParam().screen);
    Object& canvas = s.MakeCanvas();
    Object& corner = s.Create("Corner", &canvas);
    // Anchor and pivot are both the lower right corner, so the box's own corner sits 40 units in
    // from the right and 40 up.
    corner.Add<UiRect>().Place(Vec2(1, 0), Vec2(-40, 40), Vec2(200, 80), Vec2(1, 0));
    s.ui->Layout(s.world);

    float scale = canvas.Get<Canvas>()->ScaleFor(GetParam().screen);
    EXPECT_NEAR(scale, GetParam().scale, 1e-3f);
    const UiRect& r = *corner.Get<UiRect>();
    Vec2 lowerRight = r.LocalToScreen(Vec2(r.localMax().x, r.localMin().y));
    // The margin scales with the canvas: at 1280 x 720 the scale is 2/3, which puts the corner at
    // about (1253.3, 26.7).
    EXPECT_NEAR(lowerRight.x, GetParam().screen.x - 40 * scale, 0.01f);
    EXPECT_NEAR(lowerRight.y, 40 * scale, 0.01f);
}

// The wide and narrow cases match the geometric mean of the width and height ratios to 1920 x
// 1080: 2400 x 1080 gives sqrt(1.25 * 1) = 1.1180, and 1440 x 1080 gives sqrt(0.75 * 1) = 0.8660.
INSTANTIATE_TEST_SUITE_P(Aspects, CanvasScale,
                         ::testing::Values(ScreenCase{{1920, 1080}, 1}, ScreenCase{{1280, 720}, 2.0f / 3},
                                           ScreenCase{{2400, 1080}, 1.1180f}, ScreenCase{{1440, 1080}, 0.8660f},
                                           ScreenCase{{1, 1}, 0.000680f}));

TEST(Canvas, LaidOutWhileEnabledInAnActiveObjectThoseMadeBeforeTheModuleToo) {
    // The plain scene fixture is used because UiFixture adds the module in its constructor, which
    // would leave no time to create a canvas before it.
    SceneFixture s;
    Object& early = s.Create("Early");
    early.Add<Canvas>();
    auto& ui = s.world.AddModule(std::make_unique<UiModule>(Vec2(1920, 1080)));
    auto boxIn = [&](Object& canvas) -> UiImage& {
        Object& box = s.Create("Box", &canvas);
        box.Add<UiRect>().Place(Vec2(0), Vec2(100, 100), Vec2(50, 50));
        return box.Add<UiImage>();
    };
    // Repeats the layout on every call, so each check sees the change made just before it.
    auto laidOut = [&](const UiImage& image) {
        ui.Layout(s.world);
        for (const UiModule::Item& item : ui.items())
            if (item.graphic == &image) return true;
        return false;
    };
    UiImage& a = boxIn(early);
    Object& late = s.Create("Late");
    auto& canvas = late.Add<Canvas>();
    UiImage& b = boxIn(late);
    EXPECT_TRUE(laidOut(a));
    EXPECT_TRUE(laidOut(b));

    canvas.SetEnabled(false);
    EXPECT_FALSE(laidOut(b));
    canvas.SetEnabled(true);
    late.SetActive(false);
    EXPECT_FALSE(laidOut(b));
    late.SetActive(true);
    EXPECT_TRUE(laidOut(b));
    // Destruction is deferred until the flush, but the canvas must leave the layout at once.
    s.world.Destroy(late);
    EXPECT_FALSE(laidOut(b)) << "destroyed this frame";
    s.world.FlushDestroyed();
    EXPECT_TRUE(laidOut(a));
}

// A bar a metre wide (200 units of 5 mm) standing where its object is seen, its bottom middle on that point.
TEST(Canvas, InTheWorldStandsOverItsObjectAtItsSizeInMetresAndOnlyInFrontOfTheCamera) {
    UiFixture s;
    s.ui->SetScreenSize(Vec2(1280, 720));
    s.Create("Camera").Add<Camera>();  // at the origin, looking along +z, 60 degrees high
    Object& canvas = s.MakeCanvas();
    auto& c = *canvas.Get<Canvas>();
    c.worldSpace = true;
    c.unitSize = 0.005f;
    auto& root = *canvas.Get<UiRect>();
    root.size = Vec2(200, 40);
    // The pivot is the bottom middle, so the object's position projects onto that point of the
    // bar.
    root.pivot = Vec2(0.5f, 0);
    // The image gives the canvas something to draw, and so the single item counted below.
    Object& fill = s.Create("Fill", &canvas);
    fill.Add<UiRect>().Stretch();
    fill.Add<UiImage>();
    s.Frame();

    // With a view 60 degrees high, 10 m away the screen spans 2 * 10 * tan(30) = 11.55 m, so a
    // metre covers about 62.4 of the 720 pixels. At 20 m it covers half that.
    const float pixelsPerMetreAt10 = 720 / (2 * 10 * std::tan(glm::radians(30.0f)));
    struct Case {
        Vec3 at;
        bool drawn;
        Vec2 bottomMiddle;
        float width;
    };
    for (const Case& k :
         {Case{{0, 0, 10}, true, {640, 360}, pixelsPerMetreAt10},
          Case{{0, 0, 20}, true, {640, 360}, pixelsPerMetreAt10 / 2},
          Case{{2, 1, 10}, true, {640 + 2 * pixelsPerMetreAt10, 360 + pixelsPerMetreAt10}, pixelsPerMetreAt10},
          Case{{0, 0, -10}, false, {}, 0}}) {
        canvas.transform().SetPosition(k.at);
        s.ui->Layout(s.world);
        SCOPED_TRACE(k.at.z);
        // Behind the camera there must be no item at all, rather than a mirrored one.
        ASSERT_EQ(s.ui->items().size(), k.drawn ? 1u : 0u);
        if (!k.drawn) continue;
        const UiRect& r = *fill.Get<UiRect>();
        Vec2 lo = r.LocalToScreen(r.localMin()), hi = r.LocalToScreen(r.localMax());
        EXPECT_NEAR((lo.x + hi.x) / 2, k.bottomMiddle.x, 0.05f);
        EXPECT_NEAR(lo.y, k.bottomMiddle.y, 0.05f);
        EXPECT_NEAR(hi.x - lo.x, k.width, 0.05f);
        // The bar is 200 by 40 units, so its height is a fifth of its width.
        EXPECT_NEAR(hi.y - lo.y, k.width / 5, 0.05f);
    }
}

TEST(UiRect, StretchedChildFollowsRotatedParent) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& panel = s.Box(canvas, "Panel", Vec2(960, 540), Vec2(400, 200));
    panel.Get<UiRect>()->rotation = 90;
    Object& inner = s.Create("Inner", &panel);
    inner.Add<UiRect>().Stretch(10);
    s.ui->Layout(s.world);

    const UiRect& r = *inner.Get<UiRect>();
    // A margin of 10 on each side leaves 380 by 180. The size is measured in the parent's own
    // axes, so the rotation does not swap it.
    EXPECT_EQ(r.rectSize(), Vec2(380, 180));
    // Turned a quarter counter-clockwise: the panel is now 200 wide and 400 tall on screen.
    EXPECT_TRUE(r.ContainsScreenPoint(Vec2(960, 540 + 180)));
    // The long side now runs vertically and reaches 190 from the centre, but sideways it reaches
    // only 90, so 180 to the right is outside.
    EXPECT_FALSE(r.ContainsScreenPoint(Vec2(960 + 180, 540)));
}

TEST(UiLayout, RowsCentreAndGridsWrap) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& bar = s.Box(canvas, "Bar", Vec2(960, 540), Vec2(1000, 200), false);
    auto& row = bar.Add<UiLayout>();
    row.spacing = 20;
    Object& a = s.Box(bar, "A", Vec2(0), Vec2(100, 50));
    Object& b = s.Box(bar, "B", Vec2(0), Vec2(200, 100));
    // An inactive child takes no room. If it did, the row would be 640 wide and start at x = 640.
    Object& hidden = s.Box(bar, "Hidden", Vec2(0), Vec2(300, 100));
    hidden.SetActive(false);
    s.ui->Layout(s.world);
    // 100 + 20 + 200 = 320 wide, centred in the bar's 1000 from x = 460: the row starts at 800.
    EXPECT_NEAR(a.Get<UiRect>()->ScreenCenter().x, 800 + 50, 0.01f);
    EXPECT_NEAR(b.Get<UiRect>()->ScreenCenter().x, 800 + 120 + 100, 0.01f);
    EXPECT_NEAR(a.Get<UiRect>()->ScreenCenter().y, 540, 0.01f);

    row.kind = UiLayout::Kind::Grid;
    row.columns = 2;
    row.cell = Vec2(100, 40);
    row.centered = false;
    Object& c = s.Box(bar, "C", Vec2(0), Vec2(1));
    s.ui->Layout(s.world);
    // Third visible child starts the second row.
    EXPECT_NEAR(c.Get<UiRect>()->ScreenCenter().x, 460 + 50, 0.01f);
    // The bar's top is at 640. One cell of 40 plus the spacing of 20 leads down to the second row,
    // and half a cell more to its centre at y = 560.
    EXPECT_NEAR(c.Get<UiRect>()->ScreenCenter().y, 640 - 60 - 20, 0.01f);
}

}  // namespace
}  // namespace eng::test
