#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/minimap.h"
#include "engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

struct MapScene : UiFixture {
    MapScene() {
        Object& canvas = MakeCanvas();
        Object& mapObject = Box(canvas, "Map", Vec2(300, 300), Vec2(400, 400), false);  // radius 200 units
        map = &mapObject.Add<Minimap>();
        hero = &Create("Hero");
        hero->transform().SetPosition(Vec3(100, 0, 50));
        map->follow = Ref<Transform>(&hero->transform());
        map->range = 100;  // 2 units a metre
        car = &Create("Car");
        car->transform().SetPosition(Vec3(130, 0, 50));  // 30 m east of the hero
        Frame();
    }
    std::optional<Vec2> CarOffset() {
        auto* icon = car->Get<MinimapIcon>();
        return icon ? map->IconOffset(*icon) : std::nullopt;
    }
    Minimap* map;
    Object* hero;
    Object* car;
};

TEST(Minimap, IconsFollowTheHeroAndTurnWithHisHeading) {
    MapScene s;
    MinimapIcon::Add(*s.car, "car", Color{1, 0, 0, 1});
    ASSERT_TRUE(s.CarOffset());
    // The hero faces north (+z): east is to the right, 30 m at 2 units a metre.
    EXPECT_NEAR(s.CarOffset()->x, 60, 1e-3f);
    EXPECT_NEAR(s.CarOffset()->y, 0, 1e-3f);

    s.hero->transform().SetEulerAngles(Vec3(0, 90, 0));  // faces east: the car is straight ahead, up
    EXPECT_NEAR(s.CarOffset()->x, 0, 1e-3f);
    EXPECT_NEAR(s.CarOffset()->y, 60, 1e-3f);
    s.map->turnWithHeading = false;  // north stays up
    EXPECT_NEAR(s.CarOffset()->x, 60, 1e-3f);
}

TEST(Minimap, FarIconsKeepToTheRimOrHide) {
    MapScene s;
    auto& icon = MinimapIcon::Add(*s.car, "car", Color{});
    s.map->turnWithHeading = false;
    s.car->transform().SetPosition(Vec3(100 + 1000, 0, 50));
    ASSERT_TRUE(s.CarOffset());
    EXPECT_NEAR(s.CarOffset()->x, 200 - icon.size / 2, 1e-3f);
    icon.keepOnEdge = false;
    EXPECT_FALSE(s.CarOffset());
}

TEST(Minimap, IconsAddedAndRemovedAtRunTime) {
    MapScene s;
    auto iconQuads = [&] { return s.ui->Build(s.world).indices.size(); };
    size_t bare = iconQuads();
    MinimapIcon::Add(*s.car, "car", Color{});
    MinimapIcon::Add(*s.car, "car", Color{0, 1, 0, 1});  // twice: still one icon
    std::vector<MinimapIcon*> icons;
    s.car->GetAll(icons);
    EXPECT_EQ(icons.size(), 1u);
    size_t marked = iconQuads();
    EXPECT_GT(marked, bare);
    MinimapIcon::Remove(*s.car);
    EXPECT_EQ(iconQuads(), bare);  // gone at once, not at the frame's end
    s.Frame();
    EXPECT_EQ(s.car->Get<MinimapIcon>(), nullptr);
    MinimapIcon::Remove(*s.car);  // nothing left to remove: harmless
}

}  // namespace
}  // namespace eng::test
