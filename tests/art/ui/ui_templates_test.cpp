// The UI's shared templates load, and the gallery built from them fits every screen shape: each drawn rectangle
// on the screen and inside the drawn rectangle it belongs to, and no two drawn rectangles over each other unless
// one holds the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/layer_table.h"
#include "engine/data/content_library.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/hud_navigation.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_look_area.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_picture.h"
#include "engine/ui/ui_rect.h"
#include "support/log_capture.h"

namespace art {
namespace {

namespace fs = std::filesystem;
using eng::Vec2;

struct Box {
    eng::Object* object = nullptr;
    Vec2 min{0}, max{0};
    // Path from the root down, such as Canvas/Panel/Icon, for failure messages.
    std::string name() const {
        std::string path = object->name();
        for (const eng::Object* p = object->parent(); p; p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }
};

constexpr float kSlack = 0.5f;  ///< Pixels: rounding of a layout.

bool Inside(const Box& inner, Vec2 lo, Vec2 hi) {
    return inner.min.x >= lo.x - kSlack && inner.min.y >= lo.y - kSlack && inner.max.x <= hi.x + kSlack &&
           inner.max.y <= hi.y + kSlack;
}
// Boxes that touch or share less than half a pixel do not overlap: 0 to 100 and 99.7 to 200 are
// apart. Both axes have to overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}
bool Same(const Box& a, const Box& b) {
    return glm::all(glm::lessThan(glm::abs(a.min - b.min), Vec2(kSlack))) &&
           glm::all(glm::lessThan(glm::abs(a.max - b.max), Vec2(kSlack)));
}
// Starts at the parent, so an object is not its own ancestor.
bool IsAncestor(const eng::Object* ancestor, const eng::Object* o) {
    for (const eng::Object* p = o->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// The constructor's body runs after the members below are initialised, so world and library are
// ready in it although they are declared further down.
class UiTemplates : public ::testing::Test {
protected:
    UiTemplates() {
        ui = &world.AddModule(std::make_unique<eng::UiModule>(Vec2(1920, 1080)));
        world.AddModule(std::make_unique<eng::TouchControls>());
        EXPECT_TRUE(app::ApplyLayerTable(world, library));
    }

    /// What the last layout drew, as screen boxes; input areas and pictures placed in the world are left out.
    std::vector<Box> DrawnBoxes() {
        std::vector<Box> boxes;
        for (const eng::UiModule::Item& item : ui->items()) {
            eng::Object& o = item.graphic->object();
            if (item.alpha <= 0 || o.Get<eng::HudNavigation>() || o.Get<eng::TouchLookArea>() ||
                o.Get<eng::TouchStick>() || o.GetInParent<eng::FloatingText>())
                continue;
            // All four corners are needed because a turned rectangle's outermost points need not
            // be its local min and max. The result is the upright box round it.
            Box b{&o, Vec2(INFINITY), Vec2(-INFINITY)};
            for (Vec2 corner :
                 {item.rect->localMin(), item.rect->localMax(), Vec2(item.rect->localMin().x, item.rect->localMax().y),
                  Vec2(item.rect->localMax().x, item.rect->localMin().y)}) {
                Vec2 s = item.rect->LocalToScreen(corner);
                b.min = glm::min(b.min, s);
                b.max = glm::max(b.max, s);
            }
            // An object with several items gets one box, from its first item. A second box could
            // be reported as overlapping the first, since an object is not its own ancestor.
            if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& x) { return x.object == &o; }))
                boxes.push_back(b);
        }
        return boxes;
    }

    eng::World world;
    eng::UiModule* ui = nullptr;
    eng::ContentLibrary& library = world.AddModule(
        std::make_unique<eng::ContentLibrary>(world, eng::ContentLibrary::FindContentFolder(fs::current_path())));
};

TEST_F(UiTemplates, EveryTemplateLoadsUnderACanvas) {
    eng::test::LogCapture log;
    eng::Object& canvas = world.CreateObject("Canvas");
    canvas.Add<eng::Canvas>();
    int count = 0;
    for (const auto& entry : fs::directory_iterator(library.root() / "ui")) {
        if (entry.path().extension() != ".json") continue;
        std::string path = "ui/" + entry.path().stem().string();
        eng::Object* o = library.Instantiate(path, &canvas);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_NE(o->Get<eng::UiRect>(), nullptr) << path;
        ++count;
    }
    EXPECT_GE(count, 8);
    EXPECT_EQ(library.errors().count(), 0) << log.Errors();
    // No frame runs in this test, so the layout is asked for directly.
    ui->Layout(world);
    EXPECT_FALSE(DrawnBoxes().empty());
}

struct Shape {
    const char* name;
    Vec2 pixels;
    bool touch;
};

// The gallery is loaded once and laid out again for each shape, so this also tries the change from
// one shape to the next.
TEST_F(UiTemplates, GalleryFitsEveryScreenShape) {
    ASSERT_TRUE(library.Load(world, "UiGallery"));
    for (Shape shape : {Shape{"16:9", {1920, 1080}, false}, Shape{"20:9", {2400, 1080}, false},
                        Shape{"4:3", {1440, 1080}, false}, Shape{"16:9 touch", {1920, 1080}, true},
                        Shape{"20:9 touch", {2400, 1080}, true}, Shape{"4:3 touch", {1440, 1080}, true}}) {
        SCOPED_TRACE(shape.name);
        ui->SetScreenSize(shape.pixels);
        ui->SetTouchLayout(shape.touch);
        world.Frame(1.0 / 60);
        ui->Layout(world);
        std::vector<Box> boxes = DrawnBoxes();
        ASSERT_GT(boxes.size(), 20u);
        for (const Box& b : boxes)
            if (auto* image = b.object->Get<eng::UiImage>(); image && !image->picture.empty()) {
                EXPECT_NE(image->texture, nullptr) << b.name();
            }
        // A layer stretched over the box it belongs to (a fill, a sweep, an icon) is part of that box.
        auto holder = [&](const Box& b) -> const Box* {
            // Finds the nearest drawn ancestor, whatever the order of boxes: an ancestor replaces
            // the best one when it lies below it. For an icon in a button in a panel this gives
            // the button. Null means that nothing drawn holds the box.
            const Box* best = nullptr;
            for (const Box& other : boxes)
                if (IsAncestor(other.object, b.object) && (!best || IsAncestor(best->object, other.object)))
                    best = &other;
            return best;
        };
        // Holds pointers into boxes, so boxes must not change from here on.
        std::vector<const Box*> own;
        for (const Box& b : boxes) {
            EXPECT_TRUE(Inside(b, Vec2(0), shape.pixels)) << b.name() << " leaves the screen";
            const Box* h = holder(b);
            if (h) {
                EXPECT_TRUE(Inside(b, h->min, h->max)) << b.name() << " is cut off by " << h->name();
            }
            // A layer as large as its holder is left out of the overlap check; otherwise a fill
            // and an icon that both cover the same button would be reported against each other.
            if (!h || !Same(b, *h)) own.push_back(&b);
        }
        for (size_t i = 0; i < own.size(); ++i)
            for (size_t j = i + 1; j < own.size(); ++j) {
                const Box& a = *own[i];
                const Box& b = *own[j];
                // Nested boxes overlap by nature, and Inside has already checked them against
                // their holders.
                if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
                EXPECT_FALSE(Overlap(a, b)) << a.name() << " and " << b.name() << " overlap";
            }
    }
}

// Depth first, without the object itself.
void Descendants(eng::Object& o, std::vector<eng::Object*>& out) {
    for (eng::Object* child : o.children()) {
        out.push_back(child);
        Descendants(*child, out);
    }
}

std::string Lower(std::string s) {
    // The cast is needed because tolower is undefined for most negative values, which a plain char
    // may hold.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST_F(UiTemplates, EveryHeroSkinHasASquarePicture) {
    int skins = 0;
    for (const auto& entry : fs::directory_iterator(library.root() / "cast/heroes")) {
        std::string hero = entry.path().stem().string();
        eng::Object* o = library.Instantiate("cast/heroes/" + hero);
        ASSERT_NE(o, nullptr) << hero;
        std::vector<eng::Object*> all;
        Descendants(*o, all);
        for (eng::Object* child : all) {
            if (child->name().rfind("Skin_", 0) != 0) continue;
            // A hero file Kalvex.json with a child Skin_Tide gives ui/skins/kalvex-tide.png;
            // substr(5) drops the Skin_ prefix.
            std::string path = "ui/skins/" + Lower(hero + "-" + child->name().substr(5)) + ".png";
            std::shared_ptr<eng::UiTexture> picture = eng::LoadUiPicture(world, path);
            ASSERT_NE(picture, nullptr) << path;
            EXPECT_EQ(picture->width, picture->height) << path;
            EXPECT_GE(picture->width, 256) << path;
            ++skins;
        }
    }
    // Fails if no hero has a child named that way, in which case the loop would have checked no
    // picture.
    EXPECT_GE(skins, 3);
}

TEST_F(UiTemplates, PicturesAreSharedAndAMissingOneIsReported) {
    eng::test::LogCapture log;
    // Compares pointers, so two separate copies of the same picture would fail.
    EXPECT_EQ(eng::LoadUiPicture(world, "ui/skins/kalvex-tide.png"),
              eng::LoadUiPicture(world, "ui/skins/kalvex-tide.png"));
    EXPECT_EQ(eng::LoadUiPicture(world, "ui/skins/nobody.png"), nullptr);
    EXPECT_EQ(eng::LoadUiPicture(world, "ui/Panel.json"), nullptr);
    // One error for the missing picture and one for the file that is not a picture; the two good
    // loads add none.
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
}  // namespace art
