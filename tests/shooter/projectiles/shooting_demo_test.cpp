/*
 * Checks the parts of the shooting range: the layer set-up for hero, enemies and cover, and the
 * sliding target that falls when shot. Both tests build their component on an inactive object,
 * fill in its references, and only then activate it, so that it starts with everything in place.
 * The shared scene names the layers and creates the settings and the tween module before any of
 * that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/damage/damagable.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/set_shooter_layers_for_demo.h"
#include "shooter/projectiles/shooter_demo_controller.h"
#include "shooter/projectiles/shooting_circle.h"
#include "shooter/shooter_settings.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::Object;

// Layer indices, not masks: they are shifted into bits wherever a mask is compared.
constexpr int kPlayer = 6, kEnemy = 7, kCover = 12;

// The settings pointer belongs to the scene and lasts as long as it does.
struct DemoScene : eng::test::SceneFixture {
    ShooterSettings* settings = nullptr;

    DemoScene() {
        world.layers().SetName(kPlayer, "Player");
        world.layers().SetName(kEnemy, "Enemy");
        world.layers().SetName(kCover, "Cover");
        world.AddModule(std::make_unique<eng::Tweens>(world));
        settings = &Create("Settings").Add<ShooterSettings>();
    }
    QM_CombatCore::FighterCore& Fighter(const char* name) { return Create(name).Add<QM_CombatCore::FighterCore>(); }
};

TEST(ShootingDemo, TheLayerSetUpAimsPlayerAndEnemiesAtEachOtherAndLetsShotsPassTheirCapsules) {
    DemoScene s;
    auto& hero = s.Fighter("Hero");
    auto& thug = s.Fighter("Thug");
    Object& wall = s.Create("Wall");
    Object& crate = s.Create("Crate");
    Object& setUp = s.CreateInactive("LayersForDemo");
    auto& layers = setUp.Add<SetShooterLayersForDemo>();
    layers.player.Reset(&hero);
    layers.enemies.emplace_back(thug);
    layers.covers.emplace_back(wall);
    // The crate is listed only here and the wall only above, so both components must put their own
    // covers on the layer.
    auto& range = setUp.Add<ShooterDemoController>();
    range.coverObjects.emplace_back(crate);
    setUp.SetActive(true);
    s.Frame();
    EXPECT_EQ(hero.object().layer(), kPlayer);
    EXPECT_EQ(hero.targetLayer, 1u << kEnemy);
    EXPECT_EQ(thug.object().layer(), kEnemy);
    EXPECT_EQ(thug.targetLayer, 1u << kPlayer);
    EXPECT_EQ(wall.layer(), kCover);
    EXPECT_EQ(crate.layer(), kCover);
    // Bits 6 and 7, 64 + 128 = 192: the whole mask is compared, so cover must stay out of it and
    // go on stopping shots.
    EXPECT_EQ(s.settings->hitIgnoreMask, (1u << kPlayer) | (1u << kEnemy));
}

TEST(ShootingDemo, ATargetSlidesToAndFroAndWhenShotDownLiesFlatForThreeSeconds) {
    DemoScene s;
    Object& circle = s.CreateInactive("Circle");
    Object& a = s.Create("A");
    Object& b = s.Create("B");
    b.transform().SetPosition({10, 0, 0});
    Object& board = s.Create("Board", &circle);
    auto& health = board.Add<QM_Core::Damagable>();
    auto& target = circle.Add<ShootingCircle>();
    target.usePingPong = true;
    target.pointA.Reset(&a.transform());
    target.pointB.Reset(&b.transform());
    target.objectToMove.Reset(&board.transform());
    // Half the way each second, so the 10 units from A to B take 2 s: 5 after one second, 10 after
    // two, and 5 again after three on the way back.
    target.moveSpeed = 0.5f;
    circle.SetActive(true);
    s.Step(1);
    EXPECT_NEAR(board.transform().position().x, 5, 0.2f);
    s.Step(1);
    EXPECT_NEAR(board.transform().position().x, 10, 0.2f);
    s.Step(1);
    EXPECT_NEAR(board.transform().position().x, 5, 0.2f) << "and back";

    target.usePingPong = false;
    health.TakeDamage(1000, QM_Core::HitType::Ranged, nullptr);
    // Measured from the hit, the checks fall at 0.6 s, 2.6 s and 3.6 s. The board must be flat by
    // the first, still flat at the second, and fully upright by the third, which leaves 0.6 s for
    // rising after the 3 s down.
    s.Step(0.6);
    EXPECT_NEAR(eng::Angle(board.transform().localRotation(), eng::Euler({-90, 0, 0})), 0, 0.5f);
    s.Step(2);
    EXPECT_NEAR(eng::Angle(board.transform().localRotation(), eng::Euler({-90, 0, 0})), 0, 0.5f) << "still down";
    s.Step(1);
    EXPECT_NEAR(eng::Angle(board.transform().localRotation(), eng::Identity()), 0, 0.5f) << "up again";
}

}  // namespace
}  // namespace QM_ShooterSystem
