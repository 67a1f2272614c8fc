/*
 * Drives the crosshair and the grenade timer directly, in small scenes built from JSON, with no
 * gun or fighter present. Each test calls the component as a shot or a throw would, steps the
 * world, and reads back the rects, texts and images that the JSON names by path. The component
 * finds those children by name, so the paths in its fields and the names in the child list must
 * change together.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "shooter/hud/shooter_crosshair_controller.h"
#include "shooter/hud/shooter_ui.h"
#include "shooter/weapons/throwable_item.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::test::SceneFixture;

TEST(ShooterCrosshairTest, ShotsSpreadTheLinesUpToTheMostAndTheyRecoverToRest) {
    SceneFixture s;
    eng::Object* root = s.Build(R"({"name": "Crosshair", "components": {"ShooterCrosshairController": {
            "topLine": "Top", "rightLine": "Right"}},
        "children": [{"name": "Top", "components": {"UiRect": {}, "UiImage": {}}},
                     {"name": "Right", "components": {"UiRect": {}, "UiImage": {}}}]})");
    ASSERT_NE(root, nullptr);
    s.Frame();
    auto* crosshair = root->Get<ShooterCrosshairController>();
    auto* top = root->Find("Top")->Get<eng::UiRect>();
    // No frame passes between the shots, so nothing recovers: each adds 8 to the rest of 10,
    // giving 18, then 26, and the 34 of the third is cut to 30.
    for (float want : {18.0f, 26.0f, 30.0f}) {
        crosshair->OnFire();
        EXPECT_FLOAT_EQ(crosshair->currentSpread, want);
        EXPECT_FLOAT_EQ(top->anchoredPosition.y, want);
    }
    // 50 a second back to the rest of 10: 0.2 s takes 10 off.
    s.Step(0.2);
    // At 50 a second the 0.9 allows for 0.018 s of recovery more or less.
    EXPECT_NEAR(crosshair->currentSpread, 20, 0.9);
    // 0.4 s would take off 20 where only about 10 is left, so this checks that recovery stops at
    // rest.
    s.Step(0.4);
    EXPECT_FLOAT_EQ(crosshair->currentSpread, 10);
    EXPECT_FLOAT_EQ(root->Find("Right")->Get<eng::UiRect>()->anchoredPosition.x, 10);
}

TEST(ShooterUiTest, FuseCountsDownFromItsTimeAndGoesOffOnce) {
    SceneFixture s;
    // The fuse time sits on the ammo, so the timer has to reach it through the grenade's ammo
    // reference.
    s.AddContent("test/Charge", R"({"type": "ShooterAmmo", "name": "Charge", "usesTimedExplosion": true, "timer": 4})");
    s.AddContent("test/Grenade",
                 R"({"type": "ThrowableItem", "name": "Grenade", "icon": "fire", "ammo": "test/Charge"})");
    eng::Object* root = s.Build(R"({"name": "Hud", "components": {"ShooterUI": {
            "grenadeUI": "Fuse", "grenadeTimerImage": "Fuse/Ring", "grenadeTimerText": "Fuse/Text"}},
        "children": [{"name": "Fuse", "active": false, "children": [
            {"name": "Ring", "components": {"UiRect": {}, "UiImage": {"fill": "Radial"}}},
            {"name": "Text", "components": {"UiRect": {}, "UiText": {}}}]}]})");
    ASSERT_NE(root, nullptr);
    auto* hud = root->Get<ShooterUI>();
    auto* grenade = s.Content().Load<ThrowableItem>("test/Grenade");
    ASSERT_NE(grenade, nullptr);
    int explosions = 0;
    hud->OnGrenadeExplode.Add([&] { ++explosions; });

    hud->StartThrowableItemTimer(grenade);
    auto* text = root->Find("Fuse/Text")->Get<eng::UiText>();
    auto* ring = root->Find("Fuse/Ring")->Get<eng::UiImage>();
    EXPECT_TRUE(root->Find("Fuse")->activeSelf());
    EXPECT_EQ(text->text, "4.0s");
    // One of four seconds gone leaves 3/4 of the ring.
    s.Step(1.0);
    EXPECT_EQ(text->text, "3.0s");
    EXPECT_NEAR(ring->fillAmount, 0.75f, 0.01f);
    // 4.1 s in all, just past the fuse: the ring is full again for the next grenade.
    s.Step(3.1);
    EXPECT_EQ(text->text, "0");
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    EXPECT_FALSE(root->Find("Fuse")->activeSelf());
    s.Step(1);
    EXPECT_EQ(explosions, 1);

    // Stopped early, it hides and never goes off.
    hud->StartThrowableItemTimer(grenade);
    s.Step(1);
    hud->StopGrenadeTimerUI(grenade);
    // 5 s since the restart outlasts the 4 s fuse, so a timer still running would have raised a
    // second explosion.
    s.Step(4);
    EXPECT_EQ(explosions, 1);
    EXPECT_FALSE(root->Find("Fuse")->activeSelf());
}

}  // namespace
}  // namespace QM_ShooterSystem
