#include "shooter/aiming/shooter_controller.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "core/camera/camera_settings.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "engine/data/content_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shooter/armed_man_fixture.h"
#include "shooter/hud/shooter_ui.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_input_manger.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"
#include "shooter/weapons/throwable_item_object.h"

namespace QM_ShooterSystem {
namespace {

/// Counts the ammunition-out panels asked for.
class AmmoPanels : public eng::Component, public IGameplayHud {
public:
    int shown = 0;
    void OnCreate() override { Port<IGameplayHud>::Register(*this); }
    void OnDestroy() override { Port<IGameplayHud>::Unregister(*this); }
    void ShowAmmoOutPanel(IRewardedAmmo*) override { ++shown; }
    void HeroControlStatus(bool) override {}
    void ShowSwingAdLabel(bool) override {}
};

/// Flat ground under the hero's feet, as far as the shooting system asks.
class StandingStill : public QM_Core::LocomotionICharacter {
public:
    void ChangeMoveSpeed(float, float, float) override {}
    void ResetMoveSpeed() override {}
    std::pair<eng::Vec3, eng::Vec3> LedgeMovement(eng::Vec3 dir, eng::Vec3 velocity) override {
        return {dir, velocity};
    }
    void HandleTurningAnimation(bool) override {}
    bool CheckIsGrounded() override { return true; }
    bool IsOnLedge() const override { return false; }
    void SetIsOnLedge(bool) override {}
    void SetMaxSpeed(float, bool) override {}
    void ReachDestination(eng::Vec3, float) override {}
    void SetCurrentVelocity(float, eng::Vec3) override {}
};

/// A man of the shipped cast with the hero's shooting system, a camera 3 m behind him at chest height looking the
/// way he faces (+z), and the shooting HUD.
struct HeroShooting : test::ArmedManFixture {
    eng::Object* hero = nullptr;
    ShooterInputManger* input = nullptr;
    ShooterController* controller = nullptr;
    eng::Camera* camera = nullptr;
    ShooterUI* hud = nullptr;
    AmmoPanels* panels = nullptr;
    StandingStill ground;

    void SetUp() override {
        SetUpWorld();
        hud = &s.Create("Hud").Add<ShooterUI>();
        panels = &s.Create("Panels").Add<AmmoPanels>();
        eng::Object& eye = s.Create("Camera");
        eye.transform().SetPosition({0, 1.4f, -3});
        camera = &eye.Add<eng::Camera>();

        ArmMan();
        if (HasFatalFailure()) return;
        hero = man;
        hero->SetLayer(6);
        input = &hero->Add<ShooterInputManger>();
        controller = &hero->Add<ShooterController>();
        controller->cam.Reset(camera);
        controller->playerCamera.Reset(&eye);
        controller->locomotionICharacter = &ground;
        s.Frames(2);
    }

    /// Projectiles under the held throwable's spawn point.
    size_t InHand() {
        ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
        if (!held || !held->throwableAmmoSpawnPoint) return 0;
        std::vector<ShooterAmmoObject*> found;
        held->throwableAmmoSpawnPoint->object().GetAllInChildren(found);
        size_t active = 0;
        for (ShooterAmmoObject* a : found)
            if (a->object().activeSelf()) ++active;
        return active;
    }
};

TEST_F(HeroShooting, ARayThroughTheHeroAloneLeavesNoTargetToResolveAShotOn) {
    Equip<ShooterWeapon>("shooter/weapons/Rifle");
    ASSERT_NE(shooter->CurrentWeapon(), nullptr);
    controller->UpdateAimPoint();
    // The crosshair's ray meets his own body and then open air: no record, the far point aimed at.
    EXPECT_EQ(shooter->TargetHitData.collider, nullptr);
    EXPECT_GT(shooter->BulletHitPoint.z, 90);
}

TEST_F(HeroShooting, TheAmmunitionPanelOpensOnlyWhileTheMagazineIsStillEmpty) {
    Equip<ShooterWeapon>("shooter/weapons/Rifle");
    ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
    ASSERT_NE(gun, nullptr);
    // The flag was set a frame ago; since then a reload may have filled the magazine.
    struct Case {
        int loaded;
        int panels;
    };
    for (Case c : {Case{30, 0}, Case{0, 1}}) {
        panels->shown = 0;
        gun->CurrentAmmoCount = c.loaded;
        controller->ammoIsOver = true;
        input->FireDown = true;
        controller->HandleFiringInput();
        EXPECT_EQ(panels->shown, c.panels) << c.loaded << " loaded";
    }
}

TEST_F(HeroShooting, LettingGoOfTheAimPutsTheGunAwayAndLeavesTheControllerReferable) {
    auto* rifle = Equip<ShooterWeapon>("shooter/weapons/Rifle");
    controller->equipOnAim = true;
    controller->weaponToEquipOnAim = rifle;
    controller->unequipOnAimStop = true;
    const long records = controller->Life().use_count();

    // The put-away waits in a routine on a condition that holds a Ref to the controller.
    input->OnAimReleased.Raise();
    s.Step(2);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_EQ(controller->Life().use_count(), records);
    EXPECT_TRUE(eng::Ref<ShooterController>(controller));
}

TEST_F(HeroShooting, StoppingTheAimInHipFireLeavesTheScopeItsViewAndItsOverlay) {
    Equip<ShooterWeapon>("shooter/weapons/ScopedRifle");
    ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->canvasObject, nullptr);
    AimReady();
    controller->ApplyScopeView(true);
    s.Step(0.5);
    ASSERT_TRUE(shooter->IsInScopeView);
    ASSERT_FLOAT_EQ(camera->fieldOfView, 20);
    ASSERT_TRUE(gun->canvasObject->activeSelf());

    // Hip fire is on when the aim stops (a reload, a dodge, a put-away).
    controller->isInHipFire = true;
    controller->HandleAim(false);
    s.Step(0.5);
    EXPECT_FALSE(shooter->IsInScopeView);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FALSE(gun->canvasObject->activeSelf());
}

TEST_F(HeroShooting, InFirstPersonTheAimCameraFollowsTheHero) {
    Equip<ShooterWeapon>("shooter/weapons/Rifle");
    auto& hub = s.Create("Hub").Add<QM_Core::PlayerController>();
    s.Frame();
    hub.CameraType = QM_Core::QMCameraType::FirstPerson;
    controller->playerController.Reset(&hub);
    float smoothTime = -1;
    hub.SetCustomCameraState.Add([&](QM_ThirdPerson::CameraSettings* r) {
        if (r) smoothTime = r->followSmoothTime;
    });
    controller->ApplyAimCameraSettings();
    // At 0 the camera's follow point would never move.
    EXPECT_FLOAT_EQ(smoothTime, 1);
}

TEST_F(HeroShooting, TheThrowPreviewEndsWhereTheArcMeetsTheGroundOrAtTheAimedPointWhenAWallIsAtTheHand) {
    hud->object().SetLayer(6);  // the preview's rays pass the layer of the HUD's object, the hero's
    eng::Object& floor = s.Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 20});
    floor.Add<eng::BoxCollider>().size = {40, 1, 60};
    Equip<ThrowableItem>("shooter/weapons/FragGrenade");
    ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
    ASSERT_NE(held, nullptr);
    AimReady();
    ASSERT_NE(held->CurrentEquippedAmmo.Get(), nullptr);
    eng::Object& eye = camera->object();
    auto* line = hud->trajectoryLine.Get();
    ASSERT_NE(line, nullptr);

    hud->UpdateTrajectory(&eye, shooter);
    ASSERT_TRUE(line->enabled());
    ASSERT_GT(line->positionCount(), 3);
    EXPECT_NEAR(line->positions.back().y, 0, 0.05f);  // on the floor's top, not under it
    EXPECT_GT(line->positions.back().z, hero->transform().position().z + 2);
    EXPECT_EQ(hud->hitPoint, line->positions.back());
    // The thrower looks at the top of the arc, above the hand.
    const eng::Vec3 hand = held->CurrentEquippedAmmo->transform().position();
    EXPECT_GT(shooter->TargetAimPoint.y, hand.y);

    // A wall right at the hand: too few points for a line, and the aimed point stands for the landing.
    eng::Object& wall = s.Create("Wall");
    wall.transform().SetPosition(hand + eng::Vec3(0, 0, 0.12f));  // its face 2 cm before the hand
    wall.Add<eng::BoxCollider>().size = {4, 4, 0.2f};
    s.Frame();
    hud->UpdateTrajectory(&eye, shooter);
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(hud->hitPoint, hud->cameraForwardHit);
}

TEST_F(HeroShooting, TheFuseOfAGrenadeAlreadyThrownLeavesTheNextOneAimed) {
    Equip<ThrowableItem>("shooter/weapons/ImpactGrenade");
    ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
    ASSERT_NE(held, nullptr);
    AimReady();
    shooter->ThrowItem(hero->transform().position() + eng::Vec3(0, 0, 8));
    hud->StartThrowableItemTimer(shooter->CurrentThrowableItem());  // its fuse is lit as it leaves the hand
    s.Step(1.5);
    ASSERT_NE(held->CurrentEquippedAmmo.Get(), nullptr);
    AimReady();
    ShooterAmmoObject* next = held->CurrentEquippedAmmo.Get();

    // The thrown one's fuse runs out while the next is drawn back: that one stays aimed, alone in the hand.
    s.Step(3.5);
    EXPECT_TRUE(shooter->IsAiming);
    EXPECT_EQ(held->CurrentEquippedAmmo.Get(), next);
    EXPECT_EQ(InHand(), 1u);
}

TEST_F(HeroShooting, AGrenadeCookedOffAfterItsAimWasBrokenIsReplacedInTheHand) {
    Equip<ThrowableItem>("shooter/weapons/FragGrenade");
    ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
    ASSERT_NE(held, nullptr);
    AimReady();  // drawing it back lights the fuse
    ShooterAmmoObject* lit = held->CurrentEquippedAmmo.Get();
    ASSERT_NE(lit, nullptr);
    ASSERT_TRUE(lit->ReadyToPerform);
    shooter->StopAiming();  // a dodge breaks the aim; the fuse burns on

    s.Step(4.5);
    ShooterAmmoObject* fresh = held->CurrentEquippedAmmo.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, lit);
    EXPECT_FALSE(fresh->ReadyToPerform);
    EXPECT_EQ(InHand(), 1u);
}

TEST_F(HeroShooting, AGrenadePutAwayWithItsFuseLitGoesBackUnlitAndNeverGoesOff) {
    auto* grenade = Equip<ThrowableItem>("shooter/weapons/FragGrenade");
    int explosions = 0;
    hud->OnGrenadeExplode.Add([&] { ++explosions; });
    AimReady();
    equipper->UnEquipItem(false, false);
    s.Step(1);

    // Taken out again: one grenade in the hand, not lit, and nothing goes off where the first was lit.
    equipper->EquipItem(grenade, false);
    s.Frames(3);
    ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(InHand(), 1u);
    ASSERT_NE(held->CurrentEquippedAmmo.Get(), nullptr);
    EXPECT_FALSE(held->CurrentEquippedAmmo->ReadyToPerform);
    s.Step(5);
    EXPECT_EQ(explosions, 0);
    EXPECT_EQ(InHand(), 1u);
}

}  // namespace
}  // namespace QM_ShooterSystem
