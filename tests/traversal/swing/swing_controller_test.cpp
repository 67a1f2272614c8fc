#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math/math.h"
#include "engine/render/effects.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "support/log_capture.h"
#include "traversal/swing/swing_test_fixture.h"

namespace QM_SwingSystem::test {
namespace {

TEST(SwingController, HookOnTheGroundThrowsNothing) {
    SwingFixture f;
    f.Tap(eng::Key::F);
    f.s.Step(0.5);
    EXPECT_FALSE(f.swing->InAction());
    EXPECT_FALSE(f.swing->cooldownBool);
    EXPECT_EQ(f.swing->rope()->ropeState, RopeState::Normal);
}

TEST(SwingController, OneArcUnderTheAnchorIsLetGoPastTheBottomAndFliesOn) {
    SwingFixture f;
    f.JumpAndHook();
    ASSERT_TRUE(f.StepUntil([&] { return f.swing->rope()->ropeState == RopeState::Throwing; }, 0.5));
    ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
    EXPECT_TRUE(f.swing->InSwing());
    EXPECT_TRUE(f.hub->isSwing);
    // The start speed is four fifths of the start force along the camera.
    EXPECT_NEAR(f.swing->velocity.z, 0.8f * 25, 2.0f);
    EXPECT_EQ(f.swing->rope()->hookRope->positionCount(), 2);

    float farthest = 0;
    bool passedUnder = false;
    const eng::Vec3 pivot = f.swing->pivotPoint;
    for (int i = 0; i < 300 && f.swing->InAction(); ++i) {
        f.s.Frame();
        passedUnder |= f.Position().z > pivot.z;
        if (f.swing->InSwing()) farthest = std::max(farthest, f.RopeAngle());
        // The hero hangs on the rope: never much farther from the anchor than its length.
        EXPECT_LT(eng::Distance(f.Position(), pivot), f.swing->ropeLength * 1.1f);
    }
    EXPECT_FALSE(f.swing->InAction());
    EXPECT_TRUE(passedUnder);
    EXPECT_GT(f.Position().z, pivot.z);
    EXPECT_GT(f.RopeAngle(), 35);
    EXPECT_LT(farthest, 45);
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
    // He flies on upward and forward, with one of the let-go clips.
    EXPECT_GT(f.locomotion->ySpeed(), 0);
    EXPECT_GT(f.locomotion->currentVelocity().z, 5);
    EXPECT_TRUE(f.NextState().rfind("Swing Land_", 0) == 0 || f.State().rfind("Swing Land_", 0) == 0);
    EXPECT_FALSE(f.animator->GetBool("IsSwing"));
    EXPECT_EQ(f.swing->rope()->hookRope->positionCount(), 0);
    // The highest point of this swing is recorded, not left at the origin.
    EXPECT_GT(f.swing->maxHeightPoint.y, 1);

    // No new swing for a second, then another from the fall.
    f.s.Step(0.3);
    EXPECT_FALSE(f.hub->isSwing);
    EXPECT_TRUE(f.swing->cooldownBool);
    f.s.Step(0.8);
    EXPECT_FALSE(f.swing->cooldownBool);
    f.Tap(eng::Key::F);
    EXPECT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
}

TEST(SwingController, AWallInTheArcEndsTheSwingShortOfItAndLetsGoOnTheNextFrame) {
    SwingFixture f;
    f.Block("Wall", {0, 5, 9}, {10, 10, 1});
    f.JumpAndHook();
    ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
    ASSERT_TRUE(f.StepUntil([&] { return !f.swing->InSwing(); }, 3));
    // The pendulum stops at once; the hero is let go a frame later, before the wall, with the hook put away.
    EXPECT_LT(f.RopeAngle(), 35);
    EXPECT_TRUE(f.swing->InAction());
    EXPECT_TRUE(f.StepUntil([&] { return !f.swing->InAction(); }, 0.05));
    EXPECT_LT(f.Position().z, 8.5f);
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
}

TEST(SwingController, AResetMidSwingLeavesNothingSet) {
    SwingFixture f;
    f.JumpAndHook();
    ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
    f.locomotion->SetPosition({5, 0, 5});
    EXPECT_FALSE(f.swing->InAction());
    EXPECT_FALSE(f.swing->InSwing());
    EXPECT_FALSE(f.swing->cooldownBool);
    EXPECT_FALSE(f.hub->isSwing);
    EXPECT_FALSE(f.hub->IsInAir);
    EXPECT_FALSE(f.animator->GetBool("IsSwing"));
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
    EXPECT_EQ(f.swing->rope()->hookRope->positionCount(), 0);
    // Walking works afterwards.
    f.Stick(0, 1);
    f.s.Step(1);
    EXPECT_GT(f.Position().z, 6);
}

TEST(SwingController, AReleaseCutShortDoesNotEndTheNextSwingAtOnce) {
    SwingFixture f;
    eng::test::LogCapture log;
    f.JumpAndHook();
    ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
    ASSERT_TRUE(f.StepUntil([&] { return f.swing->HookReleaseDown(); }, 3));
    // Put away in the tenth of a second between the release and the hand-over.
    f.hero->SetActive(false);
    f.hero->SetActive(true);
    EXPECT_TRUE(f.swing->HookReleaseDown());
    f.locomotion->SetPosition({0, 0, 0});
    f.s.Step(1.2);
    f.JumpAndHook();
    ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
    f.s.Step(0.1);
    EXPECT_TRUE(f.swing->InSwing());
    // Ended by the deactivation, the action did not fail.
    EXPECT_FALSE(log.Has("Swing Exception")) << log.Errors();
}

TEST(SwingController, ACarriedHookIsTakenOutForEachSwingServedByItAndPutAwayAfter) {
    SwingFixture f(true, true);
    // Carrying a hook is what makes swinging available.
    EXPECT_TRUE(f.swing->enableSwing);
    EXPECT_EQ(f.swing->rope(), nullptr);
    for (int swing = 0; swing < 2; ++swing) {
        f.JumpAndHook();
        ASSERT_TRUE(f.StepUntil([&] { return f.swing->currentHookItem() != nullptr; }, 0.5));
        ASSERT_NE(f.swing->rope(), nullptr);
        // The hook in the hand is the swing's: the hub, and the camera through it, take the swing's state from it.
        EXPECT_EQ(f.hub->CurrentEquippedSystem.Get(), f.swing);
        EXPECT_EQ(f.hub->CurrentEquippedSystemState(), QM_Core::SystemState::Swing);
        ASSERT_TRUE(f.StepUntil([&] { return f.Swinging(); }, 1.5));
        ASSERT_TRUE(f.StepUntil([&] { return !f.swing->InAction(); }, 5));
        // Let go past the bottom: the hook goes away, and its rope with it.
        ASSERT_TRUE(f.StepUntil([&] { return !f.equipper->EquippedItem && !f.equipper->IsChangingItem(); }, 1));
        EXPECT_EQ(f.swing->rope(), nullptr);
        EXPECT_EQ(f.hub->CurrentEquippedSystem.Get(), nullptr);
        EXPECT_TRUE(f.swing->enableSwing);
        // Back on the floor, and past the cooldown, for the next.
        f.locomotion->SetPosition({0, 0, 0});
        f.s.Step(1.2);
    }
}

TEST(SwingController, ALetGoWithNoSpeedKeepsTheFacing) {
    SwingFixture f;
    const eng::Quat facing = f.hero->transform().rotation();
    f.swing->velocity = eng::Vec3(0);
    f.swing->HandleLandingMomentum(true);
    f.s.Frames(3);
    EXPECT_LT(eng::Angle(f.hero->transform().rotation(), facing), 0.5f);
    eng::Vec3 p = f.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(SwingController, AForcedStartWithNoAnchorThrowsAlongTheAimAtFullReach) {
    SwingFixture f(false);
    f.swing->forceSwingTrigger = true;
    ASSERT_TRUE(f.StepUntil([&] { return f.swing->rope()->ropeState == RopeState::Throwing; }, 1));
    EXPECT_FALSE(f.swing->forceSwingTrigger);
    // The aim leans 17 degrees ahead of straight up; the reach is the rope's length less a metre.
    const eng::Vec3 hook = f.swing->pivotPoint;
    EXPECT_GT(hook.y, 30);
    EXPECT_GT(hook.z, 5);
    EXPECT_NEAR(eng::Distance(hook, f.swing->ropeHoldTransformRight->position()), 39, 1.5f);
}

class RecordingHud : public eng::Component, public IGameplayHud {
public:
    void OnCreate() override { Port<IGameplayHud>::Register(*this); }
    void OnDestroy() override { Port<IGameplayHud>::Unregister(*this); }
    void ShowAmmoOutPanel(IRewardedAmmo*) override {}
    void HeroControlStatus(bool) override {}
    void ShowSwingAdLabel(bool shown) override { label = shown; }
    bool label = false;
};

TEST(SwingController, TheAdvertNoteShowsFromTheCountedSwingAndTheNextStartsAgain) {
    SwingFixture f;
    auto& hud = f.s.Create("Hud").Add<RecordingHud>();
    f.s.Create("Remote").Add<RemoteConfigurationSetting>();
    f.s.Frames(2);
    RemoteConfigurationSetting* config = RemoteConfigurationSetting::instance();
    ASSERT_NE(config, nullptr);
    config->SwingCountAd = 0;  // none fetched: seven swings an advert
    for (int i = 1; i <= 6; ++i)
        f.swing->CountSwingForAd();
    EXPECT_EQ(config->SwingCountAd, 7);
    EXPECT_FALSE(hud.label);
    f.swing->CountSwingForAd();
    EXPECT_TRUE(hud.label);
    // The eighth asks for the advert (there is no facade here) and starts the count again.
    f.swing->CountSwingForAd();
    EXPECT_FALSE(hud.label);
    EXPECT_EQ(f.swing->SwingCount, 0);
}

}  // namespace
}  // namespace QM_SwingSystem::test
