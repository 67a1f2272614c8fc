// The tank's add-on: the turret after the camera, the barrel within its limits, missiles on release from the pods
// in turn until the twenty are gone, the camera's kick, and the parts and fire button switched with the driver.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"
#include "vehicles/car/tank_camera_recoil.h"
#include "vehicles/car/tank_turret_controller.h"
#include "vehicles/car/vmd_drive_source.h"
#include "vehicles/car/vmd_tank.h"
#include "vehicles/helicopter/missile_script.h"
#include "vehicles/switching/car_vehicle_handler.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace vehicles::test {
namespace {

using eng::Object;

// A tank as a chain of transforms, Tank, Turret, Barrel and two pods, with a separate camera rig
// and a weapons pool. The lens is no child of the tank, so turning the turret cannot move the
// camera it follows. The add-on's references are wired by hand, and the closing frame runs them
// once before a test acts.
struct TankScene : eng::test::SceneFixture {
    Object* tank = nullptr;
    Object* turretObject = nullptr;
    Object* barrel = nullptr;
    Object* pods[2] = {};
    Object* lens = nullptr;
    TankTurretController* turret = nullptr;
    TankCameraRecoil* recoil = nullptr;

    TankScene() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.module<eng::Physics>()->SetGravity({0, 0, 0});
        AddContent("test/Missile", R"({"name": "Missile", "components": {
            "RigidBody": {"mass": 1, "useGravity": false}, "SphereCollider": {"radius": 0.1},
            "MissileScript": {"rb": "."}}})");
        // The pool has to be in the world before the first shot. Flying() looks for its copies
        // under this object's name, so the two must agree.
        Build(R"({"name": "Weapons", "components": {"PoolManagerZorv": {}}})");
        Object& rig = Create("CarCamera");
        lens = &Create("Lens", &rig);
        lens->Add<eng::Camera>();
        tank = &Create("Tank");
        turretObject = &Create("Turret", tank);
        turretObject->transform().SetLocalPosition({0, 2, 0});
        barrel = &Create("Barrel", turretObject);
        barrel->transform().SetLocalPosition({0, 0.5f, 1.5f});
        for (int i = 0; i < 2; ++i) {
            pods[i] = &Create(i == 0 ? "PodLeft" : "PodRight", barrel);
            // The pods stand far apart so that a missile's x tells which one it left: about -20
            // for the left, about 20 for the right.
            pods[i]->transform().SetLocalPosition({i == 0 ? -20.0f : 20.0f, 0, 0});
        }
        turret = &tank->Add<TankTurretController>();
        turret->turret.Reset(&turretObject->transform());
        turret->barrel.Reset(&barrel->transform());
        turret->firePoint.Reset(&barrel->transform());
        turret->mainCamera.Reset(lens->Get<eng::Camera>());
        turret->Bullet_Missile = "test/Missile";
        // The order counts: the left pod is index 0 and the right pod index 1, which is the one
        // the first shot uses.
        turret->FiringPoints_Missiles = {eng::Ref<eng::Transform>(&pods[0]->transform()),
                                         eng::Ref<eng::Transform>(&pods[1]->transform())};
        recoil = &tank->Add<TankCameraRecoil>();
        // The recoil gets no camera of its own; the turret controller is the one reference it is
        // given.
        recoil->turretController.Reset(turret);
        Frame();
    }

    // One full click, spread over two frames: the first sees the button down, the second sees it
    // come up, which is when the missile leaves. Both edges within one frame would not give the
    // controller a held button to release.
    void Release() {
        world.input().KeyEvent(eng::Key::Mouse1, true);
        Frame();
        world.input().KeyEvent(eng::Key::Mouse1, false);
        Frame();
    }
    // Counts the copies in the pool's holder that are switched on. Spent copies stay there as
    // inactive children and are passed over. The holder must already exist when this is called.
    int Flying() {
        int n = 0;
        for (Object* o : world.Find("Weapons/Pool_Missile")->children())
            if (o->activeSelf()) ++n;
        return n;
    }
    // Degrees above the horizon. The engine's angle runs from 0 to 360 and grows downwards, so it
    // is wrapped and then negated: 350 becomes -10 and gives 10 up, while 20 gives -20.
    float Elevation() const {
        float x = barrel->transform().localEulerAngles().x;
        return -(x > 180 ? x - 360 : x);
    }
};

TEST(TankTurretController, TheTurretTurnsAfterTheCameraAndTheBarrelKeepsWithinItsLimits) {
    struct Case {
        float cameraPitch;  // Degrees; positive looks down.
        float elevation;    // Of the barrel once settled.
    } cases[] = {{-40, 10}, {20, 10}, {30, 0}, {36, -6}, {80, -20}};
    // The expected elevation is 30 minus the camera's pitch, held between -20 and 10. A pitch of
    // 36 gives -6, -40 would give 70 and stops at 10, and 80 would give -50 and stops at -20. Each
    // case starts from a new scene, so no angle carries over.
    for (const Case& c : cases) {
        TankScene s;
        // The lens is put at the barrel's own height, 2 + 0.5, so that no difference in height
        // adds to the angle. The yaw of 90 is what the turret has to turn to.
        s.lens->transform().SetPose({0, 2.5f, 0}, eng::Euler({c.cameraPitch, 90, 0}));
        s.Step(3);
        EXPECT_NEAR(s.turretObject->transform().eulerAngles().y, 90, 0.5f) << c.cameraPitch;
        // The aim is the view's top edge, 30 degrees above its middle at the camera's 60 degree field.
        EXPECT_NEAR(s.Elevation(), c.elevation, 0.5f) << c.cameraPitch;
    }
}

TEST(TankTurretController, EachReleaseSendsAMissileFromTheNextPodStartingWithTheSecondUntilTwentyAreGone) {
    TankScene s;
    // A copy that flew locked on before: the tank's missiles fly without a target.
    Object* used = PoolManagerZorv::Instance()->GetObject("test/Missile", {0, 0, 0}, eng::Identity());
    used->Get<Skarn::MissileScript>()->target.Reset(&s.tank->transform());
    // Switched off, this copy is free again, and the next release takes it instead of making
    // another. That is why the checks below can go on looking at `used`.
    used->SetActive(false);
    s.Release();
    ASSERT_EQ(s.Flying(), 1);
    // The index moves on before the shot, so the first missile leaves from index 1, the right pod.
    EXPECT_EQ(s.turret->Missile_Firing_Point_Index, 1);
    EXPECT_EQ(used->Get<Skarn::MissileScript>()->target.Get(), nullptr);
    EXPECT_GT(used->transform().position().x, 15) << "from the right pod";
    s.Frame();
    EXPECT_NEAR(eng::Length(used->Get<eng::RigidBody>()->velocity()), 120, 0.5f);
    s.Release();
    // Two releases are behind us and the loop brings them to 25, five more than there are
    // missiles. The surplus must neither take the ammunition below 0 nor move the index past 20,
    // which also shows that the index counts shots and does not wrap at the number of pods.
    int fired = 2;
    EXPECT_EQ(s.Flying(), 2);
    while (fired < 25) {
        s.Release();
        ++fired;
    }
    EXPECT_EQ(s.turret->Ammo_Missile, 0);
    EXPECT_EQ(s.turret->Missile_Firing_Point_Index, 20);
}

TEST(TankTurretController, WithinTheFiringIntervalAReleaseFiresNothing) {
    TankScene s;
    s.turret->Missile_Firing_Interval = 1;
    s.Step(1);  // The interval also counts from the start of the game.
    s.Release();
    // This click ends two frames after the first shot, well inside the one second interval, so the
    // count stays at 19 until the step below has let the interval pass.
    s.Release();
    EXPECT_EQ(s.turret->Ammo_Missile, 19);
    s.Step(1);
    s.Release();
    EXPECT_EQ(s.turret->Ammo_Missile, 18);
}

TEST(TankCameraRecoil, AShotKicksTheLensBackAndUpAndItsRestIsWhereTheLensWasAtTheShot) {
    TankScene s;
    s.recoil->TriggerRecoil();
    s.Frame();
    eng::Vec3 kicked = s.lens->transform().localPosition();
    EXPECT_NEAR(kicked.z, -0.8f, 1e-4f) << "no shake in depth";
    // The kick lifts the lens by 0.2 and a random shake of up to 0.05 either way comes on top,
    // hence the tolerance just above 0.05.
    EXPECT_NEAR(kicked.y, 0.2f, 0.051f);
    s.Step(0.3);
    eng::Vec3 returning = s.lens->transform().localPosition();
    EXPECT_GT(returning.z, -0.8f);
    EXPECT_LT(returning.z, -0.05f);
    // The second shot falls while the lens is still on its way back. The place it has reached
    // becomes the new rest, so after five seconds it settles there and not at its first position.
    s.recoil->TriggerRecoil();
    EXPECT_EQ(s.recoil->originPos(), returning);
    s.Step(5);
    EXPECT_LT(eng::Length(s.lens->transform().localPosition() - returning), 0.01f);
}

TEST(VmdTank, TakingTheTankSwitchesItsPartsOnShowsTheFireButtonAndHandsTheTurretTheCarCamera) {
    TankScene s;
    Object& handlerObject = s.Create("CarHandler");
    auto& handler = handlerObject.Add<CarVehicleHandler>();
    Object& button = s.Create("TankFire");
    handler.TankFireBtn.Reset(&button);
    handler.CameraObj.Reset(s.lens->Get<eng::Camera>());
    auto& source = s.tank->Add<VmdDriveSource>();
    auto& addOn = s.tank->Add<VmdTank>();
    addOn.driveSource.Reset(&source);
    addOn.turretController.Reset(s.turret);
    addOn.tankCameraRecoil.Reset(s.recoil);
    // The references are filled in after the component was added, so its set-up is run here by
    // hand, once it can find the drive source whose events it follows.
    addOn.OnCreate();
    // The scene has already given the turret this camera. Clearing it makes sure that the check
    // further down can pass only if taking the tank hands the camera over.
    s.turret->mainCamera.Reset();
    s.Frame();
    EXPECT_FALSE(s.turret->enabled() || s.recoil->enabled()) << "parked";
    // The event is raised directly instead of going through Enter, so the test needs no drivable
    // car behind the source.
    source.OnEnter_.Raise();
    EXPECT_TRUE(s.turret->enabled() && s.recoil->enabled());
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(s.turret->mainCamera.Get(), s.lens->Get<eng::Camera>());
    source.OnExit_.Raise();
    EXPECT_FALSE(s.turret->enabled() || s.recoil->enabled());
    EXPECT_FALSE(button.activeSelf());
}

}  // namespace
}  // namespace vehicles::test
