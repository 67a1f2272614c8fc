/*
 * Sends a hero with a grappling gun up to a roof edge and checks what the grapple costs and what
 * it hands back. The fixture builds the building, the camera, the hero and a ration counter
 * registered on a port. A test first steps briefly so that a target is found, then holds F and
 * follows the hub state, the animator speed, the equipped item and the rations. The full run goes
 * from gun out through rope hooked and hero on the roof to gun away; the later tests break it off
 * by a lost target, an empty ration, a reset or a deactivated hero.
 */
#include <gtest/gtest.h>

#include "common/ports/port.h"
#include "common/ports/power_up_rations.h"
#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/item_equipper.h"
#include "core/player/hero_fixture.h"
#include "engine/render/camera.h"
#include "traversal/grappling/grappling_gun_item.h"
#include "traversal/grappling/grappling_hook_controller.h"
#include "traversal/grappling/rope.h"

namespace QM_GrapplingSystem::test {
namespace {

/// Counts the uses of the hook; a ration of zero refuses.
class Rations : public eng::Component, public IPowerUpRations {
public:
    int left = 3;
    // Counts refused requests too, so a test can tell "never asked" from "asked and refused",
    // which `left` alone can't show.
    int asked = 0;
    void OnCreate() override { Port<IPowerUpRations>::Register(*this); }
    void OnDestroy() override { Port<IPowerUpRations>::Unregister(*this); }
    bool CanUse(PowerUpType type) override {
        // Other power-ups are refused before the count, so `asked` stays a count of hook requests.
        if (type != PowerUpType::Hook) return false;
        ++asked;
        if (left == 0) return false;
        --left;
        return true;
    }
};

// Depth first: a child's whole subtree is searched before its next sibling. The root itself is not
// compared, and null means no match.
eng::Object* FindBelow(eng::Object& root, std::string_view name) {
    for (eng::Object* child : root.children()) {
        if (child->name() == name) return child;
        if (eng::Object* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

/// The hero with his grappling gun carried, under a camera looking up at a 10 m block 15 m ahead whose roof
/// edge carries a grapple strip.
class GrappleFixture : public QM_ThirdPerson::test::HeroFixture {
public:
    static constexpr int kStripLayer = 9;
    static constexpr float kRoof = 10;

    GrappleFixture() {
        // The equipper makes the gun in the hand from the content of the world's library.
        s.world.AddModule(std::make_unique<eng::ContentLibrary>(
            s.world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())));
        camera = &s.Create("Camera");
        camera->transform().SetPosition({0, 2.5f, -4});
        // The strip's near top edge is 7.6 m above the camera and 18.65 m ahead, about 22 degrees
        // up, so a 25 degree tilt keeps it near the middle of the view.
        camera->transform().SetEulerAngles({-25, 0, 0});
        auto& lens = camera->Add<eng::Camera>();
        Block("Building", {0, kRoof / 2, 20}, {10, kRoof, 10});
        // The strip spans z 14.65 to 14.95, just in front of the facade at 15, and its top is at
        // kRoof + 0.1. The tests expect the hook position and the landing at that front top edge.
        strip = &Block("Strip", {0, kRoof + 0.05f, 14.8f}, {10, 0.1f, 0.3f});
        strip->SetLayer(kStripLayer);
        rations = &s.Create("Rations").Add<Rations>();
        gunItem = library.Load<GrapplingGunItem>("core/items/GrapplingGun");
        MakeHero({0, 0, 0}, [&](QM_ThirdPerson::LocomotionController&) {
            hero->Add<QM_Core::AnimGraph>();
            hero->Add<QM_Core::BoneMapper>();
            for (const char* hand : {"RightHand", "LeftHand"})
                s.Create("Holder", FindBelow(*hero, hand)).Add<QM_ThirdPerson::EquippableItemHolder>();
            equipper = &hero->Add<QM_ThirdPerson::ItemEquipper>();
            equipper->ChangeAbleItems.push_back(gunItem);
            grapple = &hero->Add<GrapplingHookController>();
            // Lets the key start a grapple while the gun is still put away, as it is at the start
            // of these tests.
            grapple->grappleWithoutEquip = true;
            hub->managedScripts.emplace_back(*grapple);
            hub->cameraObject.Reset(camera);
            // The scanner takes a bit mask, not a layer number: layer 9 becomes 1 << 9 = 512.
            scanner->SetGrapplingLedgeLayer(1u << kStripLayer);
            scanner->_camera.Reset(&lens);
        });
    }

    /// Holds the shoot key until the grapple has begun.
    bool Shoot() {
        // The key stays down because the gun has to come out before the grapple begins; it is
        // released even when the 2 s run out, so a failed shot leaves no key held.
        Hold(eng::Key::F, true);
        bool started = StepUntil([this] { return grapple->InAction(); }, 2);
        Hold(eng::Key::F, false);
        return started;
    }

    eng::Object* camera = nullptr;
    eng::Object* strip = nullptr;
    Rations* rations = nullptr;
    GrapplingGunItem* gunItem = nullptr;
    QM_ThirdPerson::ItemEquipper* equipper = nullptr;
    GrapplingHookController* grapple = nullptr;
};

TEST(GrapplingHook, PullsTheHeroOntoTheRoofForOneUseAndPutsTheGunAway) {
    GrappleFixture f;
    f.s.Step(0.1);
    ASSERT_TRUE(f.grapple->grapplingData.hasLedge);
    EXPECT_NEAR(f.grapple->grapplingData.hookPosition.z, 14.65f, 0.11f);
    EXPECT_NEAR(f.grapple->grapplingData.hookPosition.y, GrappleFixture::kRoof + 0.1f, 0.01f);
    int released = 0, hooked = 0, reached = 0;
    f.grapple->RopeReleased.Add([&] { ++released; });
    f.grapple->RopeHooked.Add([&] { ++hooked; });
    f.grapple->TargetPointReached.Add([&] { ++reached; });

    ASSERT_TRUE(f.Shoot());
    EXPECT_EQ(f.equipper->EquippedItem, f.gunItem);  // taken out for the grapple
    EXPECT_EQ(f.rations->left, 2);
    ASSERT_TRUE(f.StepUntil([&] { return hooked == 1; }, 3));
    // By the time the rope hooks, it has been released exactly once.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::GrapplingHook);
    ASSERT_TRUE(f.StepUntil([&] { return reached == 1; }, 5));
    // He stands on the roof's edge, and the hub has him back.
    EXPECT_NEAR(f.Position().y, GrappleFixture::kRoof + 0.1f, 0.15f);
    EXPECT_NEAR(f.Position().z, 14.65f, 0.3f);
    EXPECT_FALSE(f.grapple->InAction());
    EXPECT_EQ(f.animator->speed, 1);
    // The gun goes away only some time after the hero has landed, hence the wait of up to 2 s.
    ASSERT_TRUE(f.StepUntil([&] { return f.equipper->EquippedItem == nullptr; }, 2));
    f.s.Step(0.5);
    EXPECT_NEAR(f.Position().y, GrappleFixture::kRoof + 0.1f, 0.2f);  // and stays up there
    EXPECT_EQ(f.rations->left, 2);
}

TEST(GrapplingHook, APointLostWhileTheGunComesOutCostsNoUse) {
    GrappleFixture f;
    f.s.Step(0.1);
    ASSERT_TRUE(f.grapple->grapplingData.hasLedge);
    f.Hold(eng::Key::F, true);
    f.s.Step(0.04);  // the gun is on its way out
    f.Hold(eng::Key::F, false);
    f.strip->SetActive(false);
    f.s.Step(1.5);
    // The ration is asked for only once the gun is out and the target still stands, so losing the
    // strip earlier must leave no request at all.
    EXPECT_EQ(f.rations->asked, 0);
    EXPECT_FALSE(f.grapple->InAction());
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
}

TEST(GrapplingHook, NoUseLeftRefusesTheGrappleBeforeItTakesTheHero) {
    GrappleFixture f;
    f.rations->left = 0;
    f.s.Step(0.1);
    f.Hold(eng::Key::F, true);
    // A full second with the key down gives the gun time to come out, so the refusal comes from
    // the ration and not from an early release.
    f.s.Step(1);
    f.Hold(eng::Key::F, false);
    EXPECT_GT(f.rations->asked, 0);
    EXPECT_FALSE(f.grapple->InAction());
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
    EXPECT_LT(f.Position().y, 0.1f);
}

TEST(GrapplingHook, AResetMidPullGivesBackTheAnimatorAndLetsHimGrappleAgain) {
    GrappleFixture f;
    f.s.Step(0.1);
    ASSERT_TRUE(f.Shoot());
    ASSERT_TRUE(f.StepUntil([&] { return f.Plays("Grappling Hook"); }, 3));
    f.s.Step(0.2);
    // Makes sure the speed really was changed; otherwise the check for 1 after the reset would
    // prove nothing.
    ASSERT_NE(f.animator->speed, 1);  // the pull paces the clip
    f.hub->ResetAllStates();
    f.s.Frame();
    EXPECT_FALSE(f.grapple->InAction());
    EXPECT_EQ(f.animator->speed, 1);
    EXPECT_FALSE(f.locomotion->UseRootMotion());
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
    // Back on the ground, the next press grapples again.
    f.hero->transform().SetPosition({0, 0, 0});
    f.s.Step(1);
    ASSERT_TRUE(f.Shoot());
    // Two grapples out of three rations: 3 - 1 - 1 = 1. The one cut short by the reset is not
    // refunded.
    EXPECT_EQ(f.rations->left, 1);
}

TEST(GrapplingHook, PuttingTheHeroAwayMidFlightEndsTheGrapple) {
    GrappleFixture f;
    f.s.Step(0.1);
    ASSERT_TRUE(f.Shoot());
    f.s.Step(0.3);
    // No frame runs after this call, so the grapple has to clean up during the deactivation
    // itself, not in a later update.
    f.hero->SetActive(false);
    EXPECT_FALSE(f.grapple->InAction());
    EXPECT_FALSE(f.hub->PreventRotation);
    EXPECT_FALSE(f.equipper->PreventItemSwitching);
    EXPECT_EQ(f.hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
}

}  // namespace
}  // namespace QM_GrapplingSystem::test
