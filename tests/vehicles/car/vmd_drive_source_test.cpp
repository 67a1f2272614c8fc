/*
 * Takes a car through being parked, entered, driven and left, and checks what its drive source
 * switches at each change. Entering turns on the wheels, controller, engine and camera settings,
 * puts the stand away and starts the driving music; leaving undoes this and starts a watch on the
 * hero's distance that can switch the car off. The scene wires the source by hand and then steps
 * for a second, and the tests rely on the parked state being reached by then.
 */
#include "vehicles/car/vmd_drive_source.h"

#include <gtest/gtest.h>

#include "car_rig.h"
#include "common/audio/game_bg_music_manager_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/current_player_stub.h"
#include "common/ports/port.h"
#include "common/ports/vehicle_ports.h"
#include "vehicles/car/vmd_camera_config.h"

namespace vehicles::test {
namespace {

using eng::Object;
using OpenWorldZorv::GameBGMusicManagerZorv;
using OpenWorldZorv::GameMusicState;

using Hero = CurrentPlayerStub;

/// The traffic system's table, holding one car.
class Traffic : public eng::Component, public ITrafficVehicles {
public:
    eng::Ref<Object> car;
    std::vector<int> excluded;
    void OnCreate() override { Port<ITrafficVehicles>::Register(*this); }
    void OnDestroy() override { Port<ITrafficVehicles>::Unregister(*this); }
    // Any car but the listed one gives -1, which the last test expects to see passed on.
    int GetVehicleIndex(Object* vehicle) override { return vehicle == car.Get() ? 3 : -1; }
    // Only records the request, so a test can check both the index and that it was asked exactly
    // once.
    void ExcludeVehicleFromSystem(int index) override { excluded.push_back(index); }
};

/// Stands in for the traffic system's own component on a car.
class TrafficDriver : public eng::Component, public ITrafficCarComponent {};

// A car set up the way it stands before anyone gets in: engine off, body kinematic, a stand box
// under it. With `traffic` it also carries a traffic component and is marked as a traffic car.
struct DriveScene : CarScene {
    CarRig rig;
    VmdDriveSource* source = nullptr;
    Object* stand = nullptr;
    Object* hero = nullptr;
    GameBGMusicManagerZorv* music = nullptr;

    explicit DriveScene(bool traffic = false) {
        Ground();
        music = &Create("Music").Add<GameBGMusicManagerZorv>();
        hero = &Create("Hero");
        // This component makes the object the current player, whose distance decides when a left
        // car is switched off.
        hero->Add<Hero>();
        rig = Car({0, 0, 0});
        rig.controller->KillEngine();
        rig.body->isKinematic = true;
        stand = &Create("Stand", rig.car);
        auto& box = stand->Add<eng::BoxCollider>();
        // The centre is half the box's height above the car's origin, so its underside is at 0.15
        // - 0.15 = 0, level with the origin, and the car rests at ground height.
        box.center = {0, 0.15f, 0};
        box.size = {1.4f, 0.3f, 2.6f};
        source = &rig.car->Add<VmdDriveSource>();
        source->vmdCar.Reset(rig.controller);
        source->cameraConfig.Reset(&rig.car->Add<VmdCameraConfig>());
        source->CarStandCollider.Reset(stand);
        source->isTrafficCar = traffic;
        if (traffic) source->trafficComponent.Reset(&rig.car->Add<TrafficDriver>());
        for (VmdWheel* w : rig.wheels) {
            // The source is given each wheel twice, as the wheel component and as its physics
            // collider, since both have to be switched.
            source->vmdWheelColliders.emplace_back(w);
            source->_wheelColliders.emplace_back(w->collider());
        }
        Step(1);
    }

    // True only when every part is in its driving state and the stand is put away. A single wheel
    // left off makes it false.
    bool Driving() const {
        bool wheels = true;
        for (VmdWheel* w : rig.wheels)
            wheels = wheels && w->enabled() && w->collider()->enabled();
        return wheels && rig.controller->enabled() && rig.controller->canControl && rig.controller->engineRunning() &&
               source->cameraConfig->enabled() && !stand->activeSelf();
    }
    // Checks each part separately and is not the opposite of Driving(): a car switched only
    // halfway satisfies neither.
    bool Parked() const {
        bool wheels = true;
        for (VmdWheel* w : rig.wheels)
            wheels = wheels && !w->enabled() && !w->collider()->enabled();
        return wheels && !rig.controller->enabled() && !rig.controller->canControl &&
               !rig.controller->engineRunning() && !source->cameraConfig->enabled() && stand->activeSelf();
    }
};

TEST(VmdDriveSource, ParkedUntilEnteredThenDrivenUntilLeft) {
    DriveScene s;
    EXPECT_TRUE(s.Parked());
    EXPECT_LT(std::fabs(s.rig.car->transform().position().y), 0.01f) << "it stands on its stand box";

    // The avatar starts inactive and without a parent. Entering shows it and hangs it on the car;
    // leaving has to restore both.
    Object& avatar = s.CreateInactive("Avatar");
    s.source->Enter(&avatar);
    EXPECT_TRUE(s.Driving());
    EXPECT_FALSE(s.rig.body->isKinematic);
    EXPECT_TRUE(s.source->IsDrivenByPlayer());
    EXPECT_TRUE(s.source->IsOccupied());
    EXPECT_TRUE(avatar.activeSelf());
    EXPECT_EQ(avatar.transform().parent(), &s.rig.car->transform());

    s.Press(eng::Key::W);
    s.Step(2);
    EXPECT_GT(s.rig.controller->speedKmh(), 20);
    s.Release(eng::Key::W);

    s.source->Exit();
    EXPECT_TRUE(s.Parked());
    EXPECT_FALSE(s.source->IsDrivenByPlayer());
    EXPECT_FALSE(s.source->IsOccupied());
    EXPECT_FALSE(avatar.activeSelf());
    EXPECT_EQ(avatar.transform().parent(), nullptr);
}

TEST(VmdDriveSource, DrivingMusicPlaysUntilTheStateFromBeforeIsBack) {
    struct Case {
        GameMusicState before;
        GameMusicState setWhileDriving;  ///< FreeRoam: nothing set.
        GameMusicState after;
    };
    // The state found on entering is the one that comes back. In the third case the music goes
    // from FreeRoam to VehicleDriving, is set to BossFight on the way, and still ends at FreeRoam.
    // In the last it was VehicleDriving already and stays so.
    for (Case c : {Case{GameMusicState::FreeRoam, GameMusicState::FreeRoam, GameMusicState::FreeRoam},
                   Case{GameMusicState::FightMission, GameMusicState::FreeRoam, GameMusicState::FightMission},
                   Case{GameMusicState::FreeRoam, GameMusicState::BossFight, GameMusicState::FreeRoam},
                   Case{GameMusicState::VehicleDriving, GameMusicState::FreeRoam, GameMusicState::VehicleDriving}}) {
        DriveScene s;
        s.music->SetState(c.before);
        s.source->Enter(nullptr);
        EXPECT_EQ(s.music->currentState, GameMusicState::VehicleDriving);
        if (c.setWhileDriving != GameMusicState::FreeRoam) s.music->SetState(c.setWhileDriving);
        s.source->Exit();
        EXPECT_EQ(s.music->currentState, c.after) << eng::NameOf(c.before) << ", " << eng::NameOf(c.setWhileDriving);
    }
}

TEST(VmdDriveSource, ALeftCarSwitchesOffOnceTheHeroIsEightyMetresAway) {
    DriveScene s;
    s.source->Enter(nullptr);
    s.source->Exit();
    // The car stands at the origin, so the hero's z is the distance: 79.9 keeps the car on,
    // however many looks fall within the two seconds.
    s.hero->transform().SetPosition({0, 0, 79.9f});
    s.Step(2);
    EXPECT_TRUE(s.rig.car->activeSelf());
    s.hero->transform().SetPosition({0, 0, 80});  // The limit itself counts as far enough.
    s.Frame();
    EXPECT_TRUE(s.rig.car->activeSelf()) << "looked at twice a second, not every frame";
    // Half a second is one whole period of the watch, so a look at the distance must fall within
    // it.
    s.Step(0.5);
    EXPECT_FALSE(s.rig.car->activeSelf());
}

TEST(VmdDriveSource, GettingBackInStopsTheWatch) {
    DriveScene s;
    s.source->Enter(nullptr);
    s.source->Exit();
    EXPECT_TRUE(s.source->isWatchingDistance());
    s.source->Enter(nullptr);
    EXPECT_FALSE(s.source->isWatchingDistance());
    // Far beyond the limit for two seconds, which would have switched the car off had the watch
    // still been running.
    s.hero->transform().SetPosition({0, 0, 200});
    s.Step(2);
    EXPECT_TRUE(s.rig.car->activeSelf());
}

TEST(VmdDriveSource, ATakenTrafficCarLeavesTraffic) {
    // The source asks to be excluded whether or not the traffic table knows the car; only the
    // index differs, 3 when listed and -1 when not.
    for (bool listed : {true, false}) {
        DriveScene s(true);
        auto& traffic = s.Create("Traffic").Add<Traffic>();
        if (listed) traffic.car.Reset(s.rig.car);
        EXPECT_FALSE(s.stand->activeSelf()) << "a traffic car runs on its wheels";
        auto* driver = s.rig.car->Get<TrafficDriver>();
        s.source->Enter(nullptr);
        EXPECT_FALSE(driver->enabled());
        EXPECT_EQ(traffic.excluded, std::vector<int>{listed ? 3 : -1}) << "an unlisted car asks with -1";
        s.source->Exit();
        EXPECT_TRUE(driver->enabled()) << "its traffic component is back, though the car stays out of traffic";
    }
}

}  // namespace
}  // namespace vehicles::test
