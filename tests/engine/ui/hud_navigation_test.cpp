#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/hud_navigation.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace eng::test {
namespace {

struct NavScene : UiFixture {
    NavScene() {
        ui->SetScreenSize(Vec2(1280, 720));  // the camera's own output size without a renderer
        Object& canvas = MakeCanvas();
        Object& navObject = Create("Navigation", &canvas);
        navObject.Add<UiRect>().Stretch();
        nav = &navObject.Add<HudNavigation>();
        Object& cam = Create("Camera");
        camera = &cam.Add<Camera>();
        target = &Create("Target");
        marker = &target->Add<NavMarker>();
        marker->offset = Vec3(0);
        Frame();
    }
    HudNavigation::Placement At(Vec3 position) {
        target->transform().SetPosition(position);
        ui->Layout(world);
        return nav->Place(*marker);
    }
    HudNavigation* nav;
    Camera* camera;
    Object* target;
    NavMarker* marker;
};

TEST(HudNavigation, OnScreenOverTheTargetOffScreenAtTheEdgePointingItsWay) {
    NavScene s;
    auto ahead = s.At(Vec3(0, 0, 10));
    EXPECT_TRUE(ahead.visible);
    EXPECT_TRUE(ahead.onScreen);
    EXPECT_NEAR(glm::length(ahead.at), 0, 1e-3f);
    EXPECT_NEAR(ahead.distance, 10, 1e-4f);

    // The canvas is 1920 x 1080 units at this size; the edge keeps 70 clear.
    auto right = s.At(Vec3(100, 0, 10));
    EXPECT_FALSE(right.onScreen);
    EXPECT_NEAR(right.at.x, 960 - 70, 1e-2f);
    EXPECT_NEAR(right.angle, 0, 0.5f);

    auto behindLeft = s.At(Vec3(-5, 0, -10));  // behind the camera, to its left: the arrow points left
    EXPECT_FALSE(behindLeft.onScreen);
    EXPECT_NEAR(std::abs(behindLeft.angle), 180, 1);

    s.marker->showOffScreen = false;
    EXPECT_FALSE(s.At(Vec3(100, 0, 10)).visible);
}

TEST(HudNavigation, ArrowsKeepClearOfTheTopBandItIsGiven) {
    NavScene s;
    s.nav->topMargin = 300;
    // In view under the top band: over the target as ever.
    auto high = s.At(Vec3(0, 4.5f, 10));
    EXPECT_TRUE(high.onScreen);
    EXPECT_GT(high.at.y, 540 - 300);
    // Out of view above: the arrow stands at the band's edge.
    auto above = s.At(Vec3(0, 100, 10));
    EXPECT_FALSE(above.onScreen);
    EXPECT_NEAR(above.at.y, 540 - 300, 1e-2f);
    EXPECT_NEAR(above.angle, 90, 0.5f);
    // Up and to the right: the ray meets the band before the right edge, and keeps its direction.
    auto upRight = s.At(Vec3(100, 100, 10));
    EXPECT_NEAR(upRight.at.y, 240, 1e-2f);
    EXPECT_NEAR(upRight.at.x / upRight.at.y, 1, 1e-3f);
    // The bottom and sides keep the ordinary margin.
    EXPECT_NEAR(s.At(Vec3(0, -100, 10)).at.y, -(540 - 70), 1e-2f);
    EXPECT_NEAR(s.At(Vec3(-100, 0, 10)).at.x, -(960 - 70), 1e-2f);
}

/// No two arrows' icons and distances overlap.
void ExpectApart(const std::vector<HudNavigation::Placement>& placements, float size) {
    for (size_t i = 0; i < placements.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            if (placements[i].onScreen || placements[j].onScreen) continue;
            Vec2 d = glm::abs(placements[i].at - placements[j].at);
            EXPECT_TRUE(d.x >= size * 1.4f - 1e-2f || d.y >= size * 1.9f - 1e-2f) << i << " " << j;
        }
}

TEST(HudNavigation, ArrowsAtOneSpotOfTheEdgeSpreadAlongIt) {
    NavScene s;
    std::vector<HudNavigation::Placement> placements = {s.At(Vec3(100, 0, 10)), s.At(Vec3(100, 1, 10)),
                                                        s.At(Vec3(100, -1, 10)), s.At(Vec3(0, 0, 10))};
    std::vector<float> sizes(placements.size(), 56);
    s.nav->SpreadArrows(placements, sizes, Vec2(1920, 1080));
    // The first keeps its place, the others move along the right edge to the nearest spot clear of the ones
    // before: the one a little above goes up, the one a little below down; the marker in view stays.
    EXPECT_NEAR(placements[0].at.y, 0, 1e-3f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(placements[i].at.x, 960 - 70, 1e-2f);
    EXPECT_NEAR(placements[1].at.y, 56 * 1.9f, 1e-2f);
    EXPECT_NEAR(placements[2].at.y, -56 * 1.9f, 1e-2f);
    ExpectApart(placements, 56);
    EXPECT_NEAR(glm::length(placements[3].at), 0, 1e-3f);

    // Arrows a hair outside the side, as rounding leaves them, still spread: up first when both ways are as near.
    std::vector<HudNavigation::Placement> rounded(3);
    for (auto& p : rounded) {
        p.visible = true;
        p.at = Vec2(960 - 70 + 1e-3f, -100);
    }
    s.nav->SpreadArrows(rounded, std::vector<float>(3, 56), Vec2(1920, 1080));
    EXPECT_NEAR(rounded[1].at.y - rounded[0].at.y, 56 * 1.9f, 1e-2f);
    EXPECT_NEAR(rounded[0].at.y - rounded[2].at.y, 56 * 1.9f, 1e-2f);

    // Many behind the camera all point down the middle of the bottom edge: they line up along it, none lost.
    std::vector<HudNavigation::Placement> behind(12);
    for (int i = 0; i < 12; ++i)
        behind[size_t(i)] = s.At(Vec3(0.3f * float(i % 3 - 1), -1.5f, -20 - float(i)));
    s.nav->SpreadArrows(behind, std::vector<float>(12, 56), Vec2(1920, 1080));
    for (const auto& p : behind)
        EXPECT_NEAR(p.at.y, -(540 - 70), 1e-2f);
    ExpectApart(behind, 56);
}

TEST(HudNavigation, ArrowsKeepOffThePanelsShown) {
    NavScene s;
    // A button at the right edge's middle, as the vehicles' Get In stands, and key hints at the bottom left.
    std::vector<HudNavigation::Box> panels = {{Vec2(660, -60), Vec2(960, 60)}, {Vec2(-960, -540), Vec2(-600, -360)}};
    std::vector<HudNavigation::Placement> placements = {s.At(Vec3(100, 0, 10)), s.At(Vec3(100, 0.5f, 10)),
                                                        s.At(Vec3(-100, -45, 10))};
    s.nav->SpreadArrows(placements, std::vector<float>(3, 56), Vec2(1920, 1080), panels);
    // Half an arrow's footprint clears the button's top; the next, with that taken, goes below the button; the
    // one low on the left side moves up out of the hints.
    EXPECT_NEAR(placements[0].at.y, 60 + 56 * 1.9f / 2, 1e-2f);
    EXPECT_NEAR(placements[1].at.y, -(60 + 56 * 1.9f / 2), 1e-2f);
    EXPECT_NEAR(placements[2].at.x, -(960 - 70), 1e-2f);
    EXPECT_NEAR(placements[2].at.y, -360 + 56 * 1.9f / 2, 1e-2f);
    ExpectApart(placements, 56);

    // The panels are found in the layout: a plate counts, a thin line, a text and a hidden plate do not.
    Object& canvas = *s.nav->object().parent();
    s.Box(canvas, "GetIn", Vec2(1920 - 150, 540), Vec2(300, 96));
    s.Box(canvas, "Line", Vec2(200, 540), Vec2(400, 8));
    s.Box(canvas, "Hidden", Vec2(100, 980), Vec2(200, 200)).SetActive(false);
    s.Box(canvas, "Hint", Vec2(150, 40), Vec2(300, 60), false).Add<UiText>().text = "hint";
    s.Frame();
    auto shown = s.nav->ShownPanels(*s.nav->Get<UiRect>());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].lo.x, 660, 1e-2f);
    EXPECT_NEAR(shown[0].hi.y, 48, 1e-2f);
    s.nav->keepOffPanels = false;
    EXPECT_TRUE(s.nav->ShownPanels(*s.nav->Get<UiRect>()).empty());
}

TEST(HudNavigation, MarkersInViewSlideOffThePanelsTheyWouldCover) {
    NavScene s;
    // The objective's plate at the top middle with the timer's under it, and the key hints at the bottom left.
    std::vector<HudNavigation::Box> panels = {
        {Vec2(-420, 390), Vec2(420, 490)}, {Vec2(-165, 290), Vec2(165, 366)}, {Vec2(-960, -540), Vec2(-600, -360)}};
    std::vector<HudNavigation::Placement> placements(5);
    for (auto& p : placements)
        p.visible = p.onScreen = true;
    placements[0].at = Vec2(300, 400);       // its ring on the objective's plate, clear of the timer's
    placements[1].at = Vec2(0, 400);         // on the objective's plate, above the timer's
    placements[2].at = Vec2(-700, -380);     // its distance on the hints
    placements[3].at = Vec2(500, 0);         // clear of everything
    placements[4] = s.At(Vec3(100, 0, 10));  // an edge arrow is not moved
    Vec2 arrowAt = placements[4].at;
    s.nav->ClearOfPanels(placements, std::vector<float>(5, 56), Vec2(1920, 1080), panels);
    // Down off the plate (up would leave the screen): the ring's top at the plate's bottom.
    EXPECT_NEAR(placements[0].at.y, 390 - 28, 1e-2f);
    // Down past both plates: under the timer's.
    EXPECT_NEAR(placements[1].at.y, 290 - 28, 1e-2f);
    // Up, the shorter way: the distance's pill just above the hints.
    EXPECT_NEAR(placements[2].at.y, -360 + 28 + 32, 1e-2f);
    EXPECT_EQ(placements[3].at, Vec2(500, 0));
    EXPECT_EQ(placements[4].at, arrowAt);
    EXPECT_EQ(placements[0].at.x, 300) << "straight down, not aside";

    // Three markers in view at one spot, as far targets in one direction are: none covers another.
    std::vector<HudNavigation::Placement> bunched(3);
    for (auto& p : bunched) {
        p.visible = p.onScreen = true;
        p.at = Vec2(-500, 200);
    }
    s.nav->ClearOfPanels(bunched, std::vector<float>(3, 56), Vec2(1920, 1080), panels);
    for (size_t i = 0; i < bunched.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            Vec2 d = glm::abs(bunched[i].at - bunched[j].at);
            EXPECT_TRUE(d.x >= 2 * 49 - 1e-2f || d.y >= 56 + 32 - 1e-2f) << i << " " << j;
        }
}

TEST(HudNavigation, FollowsTheCameraItIsGiven) {
    NavScene s;
    Object& other = s.Create("VehicleCamera");
    other.transform().SetEulerAngles(Vec3(0, 180, 0));  // looking back along -z
    auto& vehicleCamera = other.Add<Camera>();
    s.nav->SetCamera(s.camera);  // the newer camera is the main one; the HUD keeps the one it was given
    EXPECT_TRUE(s.At(Vec3(0, 0, 10)).onScreen);
    s.nav->SetCamera(&vehicleCamera);
    EXPECT_FALSE(s.At(Vec3(0, 0, 10)).onScreen);
    EXPECT_TRUE(s.At(Vec3(0, 0, -10)).onScreen);
    s.nav->SetCamera(nullptr);
    EXPECT_EQ(s.nav->trackedCamera(), &vehicleCamera);
}

TEST(FloatingText, ShowsItsNumberRisesFadesAndRemovesItself) {
    NavScene s;
    Object& templ = s.CreateInactive("DamageNumber");
    templ.Add<UiRect>().size = Vec2(200, 60);
    templ.Add<UiText>().text = "hit";
    auto& preset = templ.Add<FloatingText>();
    preset.format = "-{}";
    preset.lifetime = 1;
    preset.spread = 0;

    Object* number = FloatingText::Spawn(s.world, templ, Vec3(0, 0, 10), 34.6f);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Get<UiText>()->text, "-35");
    s.Frame();
    float start = number->Get<UiRect>()->anchoredPosition.y;
    EXPECT_NEAR(number->Get<UiRect>()->anchoredPosition.x, 960, 1);
    s.Step(0.7);
    EXPECT_GT(number->Get<UiRect>()->anchoredPosition.y, start + 20);
    EXPECT_LT(number->Get<UiGroup>()->alpha, 1);
    s.Step(0.4);
    EXPECT_EQ(s.world.Find("FloatingTexts/DamageNumber"), nullptr);

    Object* word = FloatingText::Spawn(s.world, templ, Vec3(0, 0, 10));
    EXPECT_EQ(word->Get<UiText>()->text, "hit");
    EXPECT_FALSE(templ.activeSelf());
}

TEST(FloatingText, AWordNearTheTopOfTheViewStaysWholeOnScreen) {
    // The canvas is 1920 x 1080 units at both shapes of screen; a 4:3 one is taller in canvas units.
    for (Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768)}) {
        NavScene s;
        s.ui->SetScreenSize(screen);
        Object& templ = s.CreateInactive("DeathText");
        templ.Add<UiRect>().size = Vec2(360, 80);
        templ.Add<UiText>().text = "DOWN!";
        auto& preset = templ.Add<FloatingText>();
        preset.lifetime = 1.6f;
        preset.rise = 1.6f;
        preset.pop = 2.2f;
        // Spawned a little under the top of the view and to its right, rising past the top.
        Object* word = FloatingText::Spawn(s.world, templ, Vec3(3.5f, 4.6f, 10));
        auto* canvas = word->GetInParent<Canvas>();
        Vec2 canvasSize = screen / canvas->ScaleFor(screen);
        for (int frame = 0; frame < 90; ++frame) {
            s.Frame();
            const UiRect& rect = *word->Get<UiRect>();
            Vec2 half = rect.size * rect.scale * 0.5f;
            ASSERT_LE(rect.anchoredPosition.y + half.y, canvasSize.y + 1e-2f) << screen.x << " frame " << frame;
            ASSERT_LE(rect.anchoredPosition.x + half.x, canvasSize.x + 1e-2f) << screen.x << " frame " << frame;
        }
    }

    // With a band kept for the HUD's plates, it stays under the band.
    NavScene s;
    Object& templ = s.CreateInactive("DeathText");
    templ.Add<UiRect>().size = Vec2(360, 80);
    auto& preset = templ.Add<FloatingText>();
    preset.topMargin = 320;
    Object* word = FloatingText::Spawn(s.world, templ, Vec3(0, 4.6f, 10));
    s.Step(0.9);
    const UiRect& rect = *word->Get<UiRect>();
    EXPECT_NEAR(rect.anchoredPosition.y + rect.size.y * rect.scale.y * 0.5f, 1080 - 320, 1e-2f);
}

}  // namespace
}  // namespace eng::test
