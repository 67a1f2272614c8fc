/*
 * Checks that the web pivot tracks the hero sideways while sitting at its height ceiling, then
 * stays put once a swing has begun, which the second half reaches by a jump and hook.
 */
#include "traversal/swing/swing_test_fixture.h"

namespace QM_SwingSystem::test {
namespace {

TEST(WebPivotCollider, KeepsOverTheHeroUpToItsCeilingAndHoldsStillDuringASwing) {
    SwingFixture f;
    auto* keeper = f.pivot->Get<OpenWorldZorv::WebPivotCollider>();
    keeper->MaxHeight = 30;
    f.locomotion->SetPosition({3, 15, 4});
    f.s.Frame();
    EXPECT_NEAR(f.pivot->transform().position().x, 3, 1e-3);
    EXPECT_NEAR(f.pivot->transform().position().y, 30, 1e-3);
    keeper->MaxHeight = 90;
    f.locomotion->SetPosition({0, 0, 0});
    f.s.Frames(2);
    f.JumpAndHook();
    ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
    // Read only once the swing runs, because until then the pivot still follows the hero.
    const eng::Vec3 held = f.pivot->transform().position();
    f.s.Step(0.3);
    EXPECT_LT(eng::Distance(f.pivot->transform().position(), held), 1e-4);
}

}  // namespace
}  // namespace QM_SwingSystem::test
