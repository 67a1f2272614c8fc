/*
 * Drives a health bar with real damage and simulated frames, and checks what ends up on screen:
 * the fill, the number, the canvas and whether the bar object is active. The fixture ties the bar
 * to a hero elsewhere in the scene by hand, while the last test leaves the bar to find its own
 * enemy. Damage comes first and time is stepped after it, because the fill drains over frames and
 * the number, the death count and the hiding follow the drain.
 */
#include "core/ui/hp_bar.h"

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "core/damage/hit_type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

struct HPBarTest : ::testing::Test {
    eng::test::SceneFixture s;
    // Members initialise in declaration order, so the scene must stay above the references made
    // from it, and the bar's object above its children.
    QM_Core::Damagable& health = s.Create("Hero").Add<QM_Core::Damagable>();
    eng::Object& barObject = s.Create("Bar");
    eng::UiImage& fill = s.Create("Fill", &barObject).Add<eng::UiImage>();
    eng::UiText& number = s.Create("Number", &barObject).Add<eng::UiText>();
    HPBar& bar = barObject.Add<HPBar>();
    int deaths = 0;

    void SetUp() override {
        bar.lookAtCamera = false;
        bar.healthBarImg = &fill;
        bar.healthTxt = &number;
        bar.SetDamagable(&health);
        bar.OnDead.Add([this] { ++deaths; });
        s.Frame();
    }
};

TEST_F(HPBarTest, AHitDrainsTheBarAtOneBarASecondThenShowsTheNumber) {
    // 20 of 100 health is a fifth of the bar, so the drain lasts 0.2 s: near 0.9 after 0.1 s,
    // settled at 0.8 after 0.25 s.
    health.TakeDamage(20, QM_Core::HitType::Melee, nullptr);
    s.Step(0.1);
    EXPECT_NEAR(fill.FillAmount(), 0.9f, 0.02f) << "halfway through the drain";
    EXPECT_EQ(number.text, "100") << "the number waits for the drain";
    s.Step(0.15);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.8f);
    EXPECT_EQ(number.text, "80");
}

TEST_F(HPBarTest, AfterADeathCutShortByHealingTheNextDeathIsToldAndHidesTheBar) {
    health.TakeDamage(100, QM_Core::HitType::Melee, nullptr);
    // A full bar takes 1 s to drain, so the death is told with about 0.2 s of the hide delay
    // already gone.
    s.Step(1.2);
    ASSERT_EQ(deaths, 1);
    // Healed inside the second before the bar hides, as a restart does: the bar stays and is alive again.
    health.UpdateHealth(100);
    s.Step(1.5);
    EXPECT_TRUE(barObject.activeSelf());
    EXPECT_FALSE(bar.isDead());

    health.TakeDamage(100, QM_Core::HitType::Melee, nullptr);
    s.Step(1.2);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(barObject.activeSelf()) << "hidden only a real second after draining";
    // 1.2 + 1.0 = 2.2 s since the hit, past the 1 s drain plus the 1 s delay.
    s.Step(1.0);
    EXPECT_FALSE(barObject.activeSelf());
}

// The bar over an enemy's head: made under the enemy with nothing bound, its canvas hidden as the enemy leaves it.
TEST(HPBarOverAnEnemy, BindsToTheEnemyAboveItAndShowsItsCanvasAtTheFirstChange) {
    eng::test::SceneFixture s;
    eng::Object& enemy = s.Create("Enemy");
    auto& health = enemy.Add<QM_Core::Damagable>();
    eng::Object& barObject = s.Create("HealthBar", &enemy);
    eng::Object& canvas = s.Create("Canvas", &barObject);
    canvas.Add<eng::Canvas>();
    auto& fill = s.Create("Fill", &canvas).Add<eng::UiImage>();
    canvas.SetActive(false);
    HPBar& bar = barObject.Add<HPBar>();
    bar.healthBarImg = &fill;
    s.Frame();
    ASSERT_EQ(bar.damagable.Get(), &health);
    // Time alone must not open the canvas; the hit below is the first change of health.
    s.Step(0.5);
    EXPECT_FALSE(canvas.activeSelf());

    health.TakeDamage(30, QM_Core::HitType::Melee, nullptr);
    s.Frame();
    EXPECT_TRUE(canvas.activeSelf());
    // 30 of 100 needs 0.3 s to drain, so the fill has settled by now.
    s.Step(0.4);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.7f);
}

}  // namespace
}  // namespace QM_ThirdPerson
