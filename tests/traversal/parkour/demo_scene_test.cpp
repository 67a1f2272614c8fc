/*
 * Runs three small components of the demo scene in a simulated world: a help panel switched by a
 * key, a setter of layers and a label that turns with the camera. Each test builds its own
 * fixture, wires the objects by hand, steps frames and reads the results back. The panel and the
 * setter are added to inactive objects and activated only once filled in, so their start-up sees
 * finished fields.
 */
#include <gtest/gtest.h>

#include "core/animation/foot_step_effects.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"
#include "traversal/parkour/control_panel.h"
#include "traversal/parkour/set_layers_for_demoscene.h"
#include "traversal/parkour/text_controller.h"

namespace JN_ParkourSystem::test {
namespace {

TEST(DemoScene, ReturnTogglesTheControlPanelAndItsStateIsKept) {
    eng::test::SceneFixture s;
    s.world.prefs().SetInt("panel", 1);
    eng::Object& image = s.Create("Image");
    eng::Object& label = s.Create("Label");
    eng::UiText& text = label.Add<eng::UiText>();
    eng::Object& o = s.CreateInactive("Panel");
    ControlPanel& panel = o.Add<ControlPanel>();
    panel.controlPanelKey = "panel";
    panel.image.Reset(&image);
    panel.text.Reset(&text);
    // No frame runs between this and the two checks below, so activation alone must read the
    // stored 1 and set the image and the text.
    o.SetActive(true);
    EXPECT_TRUE(image.activeSelf());
    EXPECT_EQ(text.text, "Click Enter to disable control panel");

    s.world.input().KeyEvent(eng::Key::Return, true);
    s.Frame();
    s.world.input().KeyEvent(eng::Key::Return, false);
    // Checking after the release as well catches a panel that toggles on both press and release,
    // which would be on again.
    s.Frame();
    EXPECT_FALSE(image.activeSelf());
    EXPECT_EQ(text.text, "Click Enter to enable control panel");
    EXPECT_EQ(s.world.prefs().GetInt("panel", -1), 0);
}

TEST(DemoScene, TheListedObjectsChildrenBecomeLedgesAndFootstepsSoundOnThem) {
    eng::test::SceneFixture s;
    s.world.layers().SetName(11, "Ledge");
    eng::Object& course = s.Create("Course");
    eng::Object& a = s.Create("A", &course);
    eng::Object& b = s.Create("B", &course);
    eng::Object& grandchild = s.Create("C", &b);
    eng::Object& hero = s.Create("Hero");
    auto& steps = hero.Add<QM_ThirdPerson::FootStepEffects>();
    steps.groundLayer = 1;
    eng::Object& o = s.CreateInactive("Setup");
    SetLayersForDemoscene& setup = o.Add<SetLayersForDemoscene>();
    setup.ledgeParent.emplace_back(course.transform());
    setup.footStepEffects.Reset(&steps);
    o.SetActive(true);
    s.Frame();
    EXPECT_EQ(a.layer(), 11);
    EXPECT_EQ(b.layer(), 11);
    EXPECT_EQ(grandchild.layer(), 0);
    // Layer 11 joins the mask and does not replace it: 1 | 2048 gives 2049.
    EXPECT_EQ(steps.groundLayer, 1u | (1u << 11));
}

TEST(DemoScene, ALabelTurnsTowardTheCamerasLookAtItsRate) {
    eng::test::SceneFixture s;
    eng::Object& camera = s.Create("Camera");
    camera.Add<eng::Camera>();
    camera.transform().SetRotation(eng::AngleAxis(90, eng::kUp));
    eng::Object& label = s.Create("Label");
    label.Add<TextController>();
    s.Frame();
    // 500 degrees a second: a sixtieth of a second turns it by about 8 of the 90.
    float turned = eng::Angle(label.transform().rotation(), eng::Identity());
    EXPECT_NEAR(turned, 500.0f / 60, 0.5f);
    // 0.3 s allows 150 degrees, more than the 82 or so left, so the label must stop at the
    // camera's rotation and not overshoot.
    s.Step(0.3);
    EXPECT_NEAR(eng::Angle(label.transform().rotation(), camera.transform().rotation()), 0, 0.01f);
}

}  // namespace
}  // namespace JN_ParkourSystem::test
