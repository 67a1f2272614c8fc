// A canvas with one of each kind of widget, drawn on the CPU. With ZORV_UI_SHOT_DIR set the pictures are written
// there to be looked at.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/transform.h"
#include "engine/ui/draw_list_raster.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/minimap.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_look_area.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/ui_text.h"

namespace eng::test {
namespace {

using namespace ui_style;

/// Blocks and streets seen from above, 600 m across, in place of the city's own picture.
std::shared_ptr<UiTexture> StreetPicture() {
    auto t = UiTexture::Solid(256, 256, Color{0.23f, 0.26f, 0.31f, 1});
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Streets are bands five texels wide, every 32 along x and every 40 along y: x = 32 to
            // 36 is street and x = 37 is block again.
            bool street = x % 32 < 5 || y % 40 < 5;
            // One block, x 96 to 127 and y 80 to 119, but the street test is made first below, so
            // green shows only from x = 101 and y = 85.
            bool park = x / 32 == 3 && y / 40 == 2;
            Color c = street ? Color{0.55f, 0.58f, 0.63f, 1}
                      : park ? Color{0.30f, 0.50f, 0.32f, 1}
                             : Color{0.23f, 0.26f, 0.31f, 1};
            uint32_t packed = PackColor(c);
            for (int k = 0; k < 4; ++k)
                t->pixels[(size_t(y) * 256 + x) * 4 + k] = uint8_t(packed >> (8 * k));
        }
    return t;
}

// A HUD and a settings dialog, both built in the constructor, so a test only has to choose the
// layout and call Shoot.
struct WidgetScene : UiFixture {
    WidgetScene() {
        Object& hud = MakeCanvas(0);
        BuildStatus(hud);
        BuildControls(hud);
        Object& menu = MakeCanvas(5);
        BuildSettings(menu);
    }

    // Places the `pivot` point of the child's own box at `position` from the `anchor` point of the
    // parent. y runs upward: with anchor and pivot (0, 1) and position (32, -32), the child's top
    // left corner is 32 right of and 32 below the parent's.
    Object& Anchored(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
        Object& o = Create(std::move(name), &parent);
        o.Add<UiRect>().Place(anchor, position, size, pivot);
        return o;
    }
    UiImage& Panel(Object& o, Color c = kPanel, float corner = kCorner) {
        auto& image = o.Add<UiImage>();
        image.color = c;
        image.cornerRadius = corner;
        return image;
    }
    // The text sits on a child of its own, stretched over the parent less `inset`; the component
    // is returned so callers can change it further.
    UiText& Label(Object& parent, std::string text, float size, TextAlign align, float inset = 24) {
        Object& o = Create("Label", &parent);
        o.Add<UiRect>().Stretch(inset);
        auto& t = o.Add<UiText>();
        t.text = std::move(text);
        t.size = size;
        t.align = align;
        t.color = kText;
        return t;
    }

    void BuildStatus(Object& hud) {
        Object& status = Anchored(hud, "Status", Vec2(0, 1), Vec2(32, -32), Vec2(460, 150), Vec2(0, 1));
        Panel(status);
        Object& bar = Anchored(status, "Health", Vec2(0, 1), Vec2(24, -28), Vec2(412, 22), Vec2(0, 1));
        Panel(bar, kTrack, 11);
        Object& fill = Create("Fill", &bar);
        fill.Add<UiRect>().Stretch();
        // The image covers the whole track and fillAmount cuts it: 0.72 of 412 is about 297 from
        // the bar's left edge.
        auto& f = Panel(fill, Color{0.35f, 0.85f, 0.45f, 1}, 11);
        f.fill = FillMethod::Horizontal;
        f.fillAmount = 0.72f;
        Label(status, "<icon=cash> <b><color=#FFC229>$12,480</color></b>   <size=26><color=grey>Level 7</color></size>",
              36, TextAlign::BottomLeft, 24);

        Object& map = Anchored(hud, "Minimap", Vec2(1, 1), Vec2(-32, -32), Vec2(260, 260), Vec2(1, 1));
        auto& minimap = map.Add<Minimap>();
        minimap.picture = StreetPicture();
        Object& hero = Create("Hero");
        hero.transform().SetPose(Vec3(20, 0, -35), Euler(Vec3(0, 30, 0)));
        minimap.follow = Ref<Transform>(&hero.transform());
        Object& car = Create("Car");
        car.transform().SetPosition(Vec3(60, 0, 10));
        MinimapIcon::Add(car, "car", Color{0.4f, 0.8f, 1, 1});
        Object& target = Create("Goal");
        // 420 from the hero in x and 335 in z, against 40 and 45 for the car, so the map has a
        // near and a distant icon.
        target.transform().SetPosition(Vec3(-400, 0, 300));
        MinimapIcon::Add(target, "map-marker", kAccent);

        Object& ability = Anchored(hud, "Ability", Vec2(1, 1), Vec2(-320, -32), Vec2(96, 96), Vec2(1, 1));
        // A corner radius of half the 96 side makes the square a disc; the sweep below has the
        // same size and radius to match it.
        Panel(ability, kPanel, 48);
        Object& cooldown = Anchored(ability, "Sweep", Vec2(0.5f), Vec2(0), Vec2(96, 96), Vec2(0.5f));
        auto& sweep = Panel(cooldown, Color{1, 0.76f, 0.16f, 0.45f}, 48);
        sweep.fill = FillMethod::Radial;
        sweep.fillAmount = 0.3f;
        Label(ability, "<icon=flash>", 46, TextAlign::Center, 0);
        Object& badge = Anchored(map, "Badge", Vec2(0.5f, 0), Vec2(0, -6), Vec2(150, 44), Vec2(0.5f));
        badge.Get<UiRect>()->rotation = 8;
        Panel(badge, kAccent, 22);
        Label(badge, "<b><color=#15161C>NEW</color></b>", 24, TextAlign::Center, 0);

        Object& objective = Anchored(hud, "Objective", Vec2(0.5f, 1), Vec2(0, -32), Vec2(620, 84), Vec2(0.5f, 1));
        Panel(objective);
        auto& goal =
            Label(objective, "<icon=map-marker> Reach the <b>docks</b> before the boat leaves", 30, TextAlign::Center);
        // Without wrapping, the text has one line of 620 - 2 * 24 = 572 to fit in; shrinkToFit
        // lets a longer one be made smaller.
        goal.wrap = false;
        goal.shrinkToFit = true;
    }

    void BuildControls(Object& hud) {
        Object& stickArea = Anchored(hud, "StickArea", Vec2(0, 0), Vec2(0, 0), Vec2(700, 560), Vec2(0, 0));
        auto& stick = stickArea.Add<TouchStick>();
        stick.restPosition = Vec2(0.36f, 0.42f);
        Object& look = Anchored(hud, "Look", Vec2(1, 0), Vec2(0), Vec2(900, 1080), Vec2(1, 0));
        look.Add<TouchLookArea>();
        struct Look {
            const char* name;
            const char* icon;
            const char* label;
            Key key;
            Vec2 at;
            float size;
        };
        // Each `at` is a button's centre measured from the bottom right corner, hence the negative
        // x. Jump, 170 across, is centred at (1790, 150) on a 1920 wide canvas and reaches from x
        // = 1705 to 1875.
        const Look looks[] = {
            {"Jump", "arrow-up-bold", "JUMP", Key::Space, Vec2(-130, 150), 170},
            {"Attack", "flash", "PUNCH", Key::Mouse0, Vec2(-330, 110), 140},
            {"Dodge", "run", "DODGE", Key::LeftShift, Vec2(-140, 350), 120},
            {"Web", "ray-start-arrow", "", Key::F, Vec2(-320, 290), 100},
        };
        for (const Look& s : looks) {
            Object& o = Anchored(hud, s.name, Vec2(1, 0), s.at, Vec2(s.size), Vec2(0.5f));
            auto& b = o.Add<TouchButton>();
            b.buttonName = s.name;
            b.icon = s.icon;
            b.label = s.label;
            b.key = s.key;
        }
    }

    void BuildSettings(Object& menu) {
        Object& dialog = Anchored(menu, "Settings", Vec2(0.5f), Vec2(0, -20), Vec2(720, 580), Vec2(0.5f));
        Panel(dialog);
        Object& title = Anchored(dialog, "Title", Vec2(0.5f, 1), Vec2(0, -28), Vec2(660, 60), Vec2(0.5f, 1));
        auto& t = Label(title, "<icon=settings> <b>Settings</b>", 44, TextAlign::Left, 0);
        t.color = kText;
        for (int i = 0; i < 2; ++i) {
            float y = -112 - 80.0f * i;
            Object& row = Anchored(dialog, "Row", Vec2(0.5f, 1), Vec2(0, y), Vec2(660, 70), Vec2(0.5f, 1));
            Label(row, i == 0 ? "Music" : "Look speed", 30, TextAlign::Left, 0).color = kTextDim;
            Object& s = Anchored(row, "Slider", Vec2(1, 0.5f), Vec2(0), Vec2(380, 40), Vec2(1, 0.5f));
            auto& slider = s.Add<UiSlider>();
            slider.value = i == 0 ? 0.35f : 0.8f;
        }
        Object& buttons = Anchored(dialog, "Buttons", Vec2(0.5f, 0), Vec2(0, 40), Vec2(660, 84), Vec2(0.5f, 0));
        buttons.Add<UiLayout>().spacing = 24;
        struct Look {
            const char* text;
            Color color;
            Key key;
        };
        const Look looks[] = {
            {"<icon=play> <b>Resume</b>", kAccent, Key::Escape},
            {"<icon=home> Main menu", kPanelRaised, Key::None},
        };
        for (const Look& look : looks) {
            Object& b = Create("Button", &buttons);
            b.Add<UiRect>().size = Vec2(300, 84);
            Panel(b, look.color, 42);
            b.Add<UiButton>().key = look.key;
            auto& l = Label(b, look.text, 32, TextAlign::Center, 0);
            l.color = look.color == kAccent ? Color{0.08f, 0.09f, 0.12f, 1} : kText;
        }
        Object& grid = Anchored(dialog, "Skins", Vec2(0.5f, 0), Vec2(0, 152), Vec2(660, 70), Vec2(0.5f, 0));
        auto& layout = grid.Add<UiLayout>();
        layout.kind = UiLayout::Kind::Grid;
        layout.columns = 6;
        // The layout gives the cells their size, so they carry a bare UiRect. Six cells of 90 with
        // five gaps of 18 take 630 of the 660, which makes one row.
        layout.cell = Vec2(90, 70);
        layout.spacing = 18;
        const Color swatches[] = {{0.85f, 0.2f, 0.25f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.15f, 0.15f, 0.18f, 1},
                                  {0.95f, 0.8f, 0.2f, 1},  {0.3f, 0.75f, 0.4f, 1}, {0.6f, 0.35f, 0.8f, 1}};
        for (Color c : swatches) {
            Object& cell = Create("Skin", &grid);
            cell.Add<UiRect>();
            Panel(cell, c, 14);
        }
    }

    // The order matters: the size is set before the frame runs, so the widgets update for the new
    // screen, and only then is the draw list built and painted over a fresh backdrop.
    Picture Shoot(Vec2 size) {
        ui->SetScreenSize(size);
        Frame();
        Picture p = Backdrop(int(size.x), int(size.y));
        Rasterise(ui->Build(world), p);
        return p;
    }
};

// Does nothing unless the variable is set, so a normal run writes no pictures. A failed write
// fails the test but lets the remaining shots go on.
void Save(const Picture& p, const char* name) {
    if (const char* dir = std::getenv("ZORV_UI_SHOT_DIR")) {
        EXPECT_TRUE(p.SavePng(std::string(dir) + "/" + name));
    }
}

TEST(UiShot, EveryWidgetDrawsInFewBatches) {
    WidgetScene s;
    s.ui->SetTouchLayout(true);
    Picture touch = s.Shoot(Vec2(1920, 1080));
    Save(touch, "ui_touch_16x9.png");
    const UiDrawList& list = s.ui->drawList();
    EXPECT_LE(list.batches.size(), 4u);  // panels, shapes and text share the atlas page; the map has its own

    // The status panel darkens what lies behind it; the health fill is green up to 72 % of the bar.
    Picture backdrop = Backdrop(1920, 1080);
    // y is counted from the bottom. The panel spans x 32 to 492 and y 898 to 1048, so (40, 940) is
    // inside it but left of the bar and the text, which start at x = 56.
    EXPECT_LT(touch.At(40, 1080 - 140).g, backdrop.At(40, 1080 - 140).g * 0.5f);
    // The bar spans x 56 to 468 and y 998 to 1020. x = 60 is just inside the filled end, while x =
    // 448 on the next line lies past the fill's end at about 353, where only the track shows.
    EXPECT_GT(touch.At(60, 1080 - 71).g, 0.7f);
    EXPECT_LT(touch.At(32 + 24 + 412 - 20, 1080 - 71).g, 0.6f);

    // The remaining shots carry no pixel checks; they show that layout and rasteriser get through
    // other screen shapes, down to a single pixel.
    s.ui->SetTouchLayout(false);
    Save(s.Shoot(Vec2(1920, 1080)), "ui_keys_16x9.png");
    Save(s.Shoot(Vec2(2400, 1080)), "ui_keys_20x9.png");
    Save(s.Shoot(Vec2(1440, 1080)), "ui_keys_4x3.png");
    Save(s.Shoot(Vec2(1, 1)), "ui_1x1.png");
}

TEST(UiShot, LoadingScreenCoversEverything) {
    WidgetScene s;
    s.AddContent("scenes/Next", R"({"objects": []})");
    LoadingScreen::LoadScene(s.world, "Next", 4, LoadingScreen::Mode::Timed);
    // Stops while the timed load is still under way, when the screen is up and its bar has begun
    // to fill.
    s.Step(1.5);
    Picture p = s.Shoot(Vec2(1920, 1080));
    Save(p, "ui_loading.png");
    EXPECT_LT(p.At(960, 700).r, 0.1f);
    EXPECT_GT(p.At(960 - 450 + 20, 120).r, 0.9f);  // the bar's filled start, in the accent colour
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(UiOverlay, DrawnOverTheCanvasesInTheNextDrawOnly) {
    UiFixture s;
    s.Box(s.MakeCanvas(), "Panel", Vec2(960, 540), Vec2(400, 400));
    auto cross = UiTexture::Solid(8, 8, Color{1, 1, 1, 1});
    s.Frame();
    s.ui->DrawOnce(cross, Vec2(950, 530), Vec2(970, 550), Color{1, 0, 0, 1});
    const UiDrawList& list = s.ui->Build(s.world);
    // At least one batch for the panel and one for the overlay, which comes last and so lies on
    // top. The ASSERT also guards back() below.
    ASSERT_GE(list.batches.size(), 2u);
    EXPECT_EQ(list.batches.back().texture, cross.get());
    Picture p = Backdrop(1920, 1080);
    Rasterise(list, p);
    EXPECT_GT(p.At(960, 540).r, 0.9f);
    EXPECT_LT(p.At(960, 540).g, 0.1f);
    // A second build with no new DrawOnce ends with the canvas's own page again: the first build
    // used the request up.
    EXPECT_EQ(s.ui->Build(s.world).batches.back().texture, s.ui->glyphs().whitePage());
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(UiImageFill, LinearAndRadialFillsCoverTheRightPart) {
    struct Case {
        FillMethod method;
        bool reversed;
        float amount;
        Vec2 filled, empty;  ///< Offsets from the image's centre, pixels.
    };
    // The image is 200 square, so offsets run from -100 to 100. Horizontal at 0.3 fills 60 from
    // the left, -100 to -40: -80 is in and 0 is out; reversed, it fills 40 to 100. Vertical at 0.5
    // fills the lower half, as y runs upward. Radial at 0.75 leaves just the upper left quarter
    // empty.
    const Case cases[] = {
        {FillMethod::Horizontal, false, 0.3f, {-80, 0}, {0, 0}},
        {FillMethod::Horizontal, true, 0.3f, {80, 0}, {0, 0}},
        {FillMethod::Vertical, false, 0.5f, {0, -50}, {0, 50}},
        {FillMethod::Radial, false, 0.25f, {50, 50}, {-50, 50}},  // from the top, clockwise: the upper right
        {FillMethod::Radial, true, 0.25f, {-50, 50}, {50, 50}},   // counter-clockwise: the upper left
        {FillMethod::Radial, false, 0.75f, {-50, -50}, {-50, 50}},
    };
    for (const Case& c : cases) {
        // The index comes from the element's address, so the loop must go by reference; a copy
        // would give a meaningless difference.
        SCOPED_TRACE(int(&c - cases));
        UiFixture s;
        Object& o = s.Box(s.MakeCanvas(), "Fill", Vec2(960, 540), Vec2(200, 200));
        auto& image = *o.Get<UiImage>();
        image.color = Color{1, 0, 0, 1};
        image.fill = c.method;
        image.fillReversed = c.reversed;
        image.fillAmount = c.amount;
        s.Frame();
        Picture p = Backdrop(1920, 1080);
        Rasterise(s.ui->Build(s.world), p);
        Vec2 at = Vec2(960, 540) + c.filled, off = Vec2(960, 540) + c.empty;
        EXPECT_GT(p.At(int(at.x), int(at.y)).r, 0.95f);
        EXPECT_LT(p.At(int(off.x), int(off.y)).r, 0.9f);
    }
}

}  // namespace
}  // namespace eng::test
