#include <gtest/gtest.h>

#include <cmath>

#include "core/player/player_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/registry.h"
#include "missions/objectives/car_drop_objective.h"
#include "missions/objectives/pick_vehicle_objective.h"
#include "missions/objectives/player_trigger.h"
#include "missions/objectives/player_vehicle_manager.h"
#include "missions/support/mission_fixture.h"
#include "support/log_capture.h"
#include "vehicles/switching/i_drive_source.h"

namespace {

using namespace OpenWorldZorv;

/// A vehicle as the missions see one: it can be driven by the player or not, and destroyed.
struct StandInVehicle : eng::Component, IDriveSource {
    bool driven = false;
    eng::Event<> destroyed, entered, exited;
    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Car; }
    eng::Object* Owner() override { return &object(); }
    eng::RigidBody* rb() override { return Get<eng::RigidBody>(); }
    eng::Transform* DriverSeat() override { return &transform(); }
    eng::Transform* ExitPos() override { return &transform(); }
    eng::Transform* CameraTarget() override { return nullptr; }
    bool IsOccupied() const override { return driven; }
    bool IsDrivenByPlayer() const override { return driven; }
    void Enter(eng::Object*) override { driven = true; }
    void Exit() override { driven = false; }
    void EnableControl() override {}
    void DisableControl() override {}
    void OnVehicleDestroyFunc() override { destroyed.Raise(); }
    eng::Event<>& OnVehicleDestroy() override { return destroyed; }
    eng::Event<>& OnEnter() override { return entered; }
    eng::Event<>& OnExit() override { return exited; }
};
eng::ComponentRegistration<StandInVehicle> standIn("StandInVehicle");

struct VehicleObjectivesTest : ::testing::Test {
    missions_test::MissionWorld m;
    eng::Collider* heroFeet = nullptr;

    VehicleObjectivesTest() {
        m.hero->Add<QM_Core::PlayerController>();
        heroFeet = &m.s.Create("Feet", m.hero).Add<eng::SphereCollider>();
        m.s.AddContent("vehicles/Car", R"({"name": "Car", "components": {"RigidBody": {}, "StandInVehicle": {}},
            "children": [{"name": "Body", "components": {"SphereCollider": {}}}]})");
    }
    eng::Object& Car(std::string name = "Car") {
        eng::Object* car = m.s.Instantiate("vehicles/Car");
        car->SetName(name);
        return *car;
    }
};

TEST_F(VehicleObjectivesTest, AParkingTriggerReportsTheHeroAndOnlyThePlayersOwnCar) {
    auto& trigger = m.s.Create("Parking").Add<PlayerTrigger>();
    std::vector<eng::Object*> entered;
    trigger.OnPlayerEntered.Add([&](eng::Object* o) { entered.push_back(o); });
    eng::Object& car = Car();
    eng::Collider& body = *car.GetInChildren<eng::SphereCollider>();

    trigger.OnTriggerEnter(body);
    trigger.OnTriggerEnter(*heroFeet);
    EXPECT_EQ(entered, (std::vector<eng::Object*>{m.hero})) << "without alsoCheckPlayerCar no vehicle is reported";

    trigger.alsoCheckPlayerCar = true;
    entered.clear();
    trigger.OnTriggerEnter(body);
    EXPECT_TRUE(entered.empty()) << "a car nobody drives is ignored";
    car.Get<StandInVehicle>()->driven = true;
    trigger.OnTriggerEnter(body);
    EXPECT_EQ(entered, (std::vector<eng::Object*>{&car}));
}

struct PickAndParkTest : VehicleObjectivesTest {
    eng::Object* point = nullptr;
    PickVehicleObjective* pick = nullptr;
    CarDropObjective* drop = nullptr;
    PlayerTrigger* parking = nullptr;
    OpenWorldZorv::MissionControllerZorv* mission = nullptr;

    PickAndParkTest() {
        m.s.Create("PlayerVehicles").Add<PlayerVehicleManager>();
        eng::Object& spot = m.s.Create("CarSpot");
        spot.transform().SetPosition(eng::Vec3(5, 0, 0));
        parking = &m.s.Create("Parking").Add<PlayerTrigger>();
        parking->alsoCheckPlayerCar = true;
        std::vector<missions_test::TestObjective*> unused;
        mission = &m.Mission(unused, 0, "CarMission");
        mission->missionObjectives.resize(2);
        pick = &m.s.Create("Pick", &mission->object()).Add<PickVehicleObjective>();
        pick->requireSpecificVehicle = true;
        pick->vehicleData.vehiclePrefab = "vehicles/Car";
        pick->vehicleData.spawnPoint = &spot.transform();
        pick->vehicleData.isMapIcon = true;
        drop = &m.s.Create("Drop", &mission->object()).Add<CarDropObjective>();
        drop->isRequiredCarFromPickObjective = true;
        drop->parkingTrigger = parking;
        mission->missionObjectives[0].objective = pick;
        mission->missionObjectives[1].objective = drop;
    }
    eng::Object* Spawned() const { return pick->spawnedVehicle.Get(); }
    /// The player takes the car: the switch seats him and makes it the current player.
    void Drive(eng::Object& car) {
        car.Get<StandInVehicle>()->driven = true;
        m.s.Create("Players").Add<missions_test::StandInPlayer>().hero = &car;
        m.s.Frame();
    }
};

TEST_F(PickAndParkTest, TakingTheMarkedCarAndParkingItCompletesTheMission) {
    mission->object().SetActive(true);
    m.s.Step(3.1);
    ASSERT_NE(Spawned(), nullptr);
    EXPECT_EQ(Spawned()->transform().position(), eng::Vec3(5, 0, 0));
    eng::Object& otherCar = Car("Other");
    Drive(otherCar);
    EXPECT_FALSE(pick->vehicleEntered) << "only the marked car counts";
    Drive(*Spawned());
    EXPECT_TRUE(pick->IsCompleted());
    EXPECT_EQ(mission->pickedVehicle.Get(), Spawned());
    m.s.Step(1.1);

    parking->OnTriggerEnter(*otherCar.GetInChildren<eng::SphereCollider>());
    EXPECT_FALSE(drop->IsCompleted()) << "another driven car parks nothing";
    parking->OnTriggerEnter(*Spawned()->GetInChildren<eng::SphereCollider>());
    EXPECT_TRUE(drop->IsCompleted());
    EXPECT_TRUE(Spawned()->Get<eng::RigidBody>()->isKinematic) << "the parked car stops where it is";
    m.s.Step(1.2);
    EXPECT_TRUE(m.result->object().activeSelf());

    int failures = 0;
    uint64_t watch = GameManagerZorv::OnMissionEndEvent.Add([&](MissionControllerZorv* ended) {
        if (!ended) ++failures;
    });
    Spawned()->Get<StandInVehicle>()->driven = false;
    Spawned()->Get<StandInVehicle>()->OnVehicleDestroyFunc();
    m.s.Step(2.5);
    EXPECT_EQ(failures, 0) << "wrecking the parked car fails no mission that was won";
    GameManagerZorv::OnMissionEndEvent.Remove(watch);
}

TEST_F(PickAndParkTest, AVehicleTakenBeforeTheStepBeganCountsAsItStarts) {
    struct Case {
        const char* what;
        bool specific, inMarkedCar, inOtherCar, completes;
    };
    for (Case c : {Case{"in the marked car", true, true, false, true},
                   Case{"in another car, the marked one asked for", true, false, true, false},
                   Case{"in any car", false, false, true, true}, Case{"on foot", false, false, false, false}}) {
        pick->ResetObjectives();
        m.players->vehicle.Reset();
        pick->requireSpecificVehicle = c.specific;
        pick->vehicleData.instantiateOnMissionStart = true;
        pick->InitializeObjective();
        eng::Object& other = Car("Other");
        eng::Object* car = c.inMarkedCar ? Spawned() : c.inOtherCar ? &other : nullptr;
        if (car) {
            car->Get<StandInVehicle>()->driven = true;
            m.players->vehicle = car;
        }
        m.s.Frame();
        pick->StartObjective();
        EXPECT_EQ(pick->IsCompleted(), c.completes) << c.what;
        EXPECT_EQ(pick->vehicleEntered, c.completes) << c.what;
        m.s.world.Destroy(other);
    }
}

TEST_F(PickAndParkTest, AnEarlyArrivalAtTheParkingNeitherParksNorCompletes) {
    drop = &m.s.Create("AnyCarDrop").Add<CarDropObjective>();
    drop->parkingTrigger = parking;
    drop->SetEnabled(false);
    drop->SetEnabled(true);  // armed, as an enabled drop always is
    eng::Object& car = Car();
    car.Get<StandInVehicle>()->driven = true;
    parking->OnTriggerEnter(*car.GetInChildren<eng::SphereCollider>());
    EXPECT_FALSE(car.Get<eng::RigidBody>()->isKinematic);
    drop->StartObjective();
    EXPECT_FALSE(drop->IsCompleted());
    parking->OnTriggerEnter(*car.GetInChildren<eng::SphereCollider>());
    EXPECT_TRUE(drop->IsCompleted());
    EXPECT_TRUE(car.Get<eng::RigidBody>()->isKinematic);
}

TEST_F(PickAndParkTest, TheMarkerStandsTurnedAsMadeAndAWrongArrivalTakesItAwayLeavingTheStepOpen) {
    eng::test::LogCapture log;
    m.s.AddContent("missions/Spot", R"({"name": "Spot", "rotation": [0, 90, 0]})");
    const eng::Quat made = m.s.Instantiate("missions/Spot")->transform().rotation();
    parking->transform().SetPosition(eng::Vec3(20, 0, 4));
    eng::Object& car = Car();
    car.Get<StandInVehicle>()->driven = true;
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "a mission running, the car not its picked one" : "no mission running");
        if (running) mission->object().SetActive(true);
        log.lines.clear();
        auto& specific = m.s.Create("SpecificDrop").Add<CarDropObjective>();
        specific.isRequiredCarFromPickObjective = true;
        specific.parkingTrigger = parking;
        specific.ParkingParticle = "missions/Spot";
        specific.particleOffset = eng::Vec3(0, 0.05f, 0);
        specific.SetEnabled(false);
        specific.SetEnabled(true);
        specific.StartObjective();
        eng::Object* marker = specific._parkingParticle.Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->transform().position(), eng::Vec3(20, 0.05f, 4));
        EXPECT_NEAR(std::abs(glm::dot(marker->transform().rotation(), made)), 1, 1e-5f);
        parking->OnTriggerEnter(*car.GetInChildren<eng::SphereCollider>());
        EXPECT_FALSE(specific.IsCompleted());
        EXPECT_EQ(specific._parkingParticle.Get(), nullptr) << "every arrival that is looked at takes the marker";
        EXPECT_EQ(log.Has("Mission controller instance not found"), !running);
        m.s.world.Destroy(specific.object());
        m.s.Frame();
    }
}

TEST_F(PickAndParkTest, LosingTheCarUndrivenFailsButNotOnceTheMissionIsOverOrReset) {
    struct Case {
        const char* what;
        bool driven, reset, fails;
    };
    for (Case c : {Case{"lost while waiting", false, false, true}, Case{"destroyed while driven", true, false, false},
                   Case{"after a reset", false, true, false}}) {
        pick->ResetObjectives();
        m.result->object().SetActive(false);
        pick->StartObjective();
        ASSERT_NE(Spawned(), nullptr) << c.what;
        eng::Ref<eng::Object> car(Spawned());
        car->Get<StandInVehicle>()->driven = c.driven;
        if (c.reset) pick->ResetObjectives();
        car->Get<StandInVehicle>()->OnVehicleDestroyFunc();
        m.s.Step(2.1);
        EXPECT_EQ(m.result->object().activeSelf(), c.fails) << c.what;
    }
}

TEST_F(PickAndParkTest, AResetLeavesACarThePlayerSitsInWhereItIs) {
    pick->StartObjective();
    eng::Object* car = Spawned();
    Drive(*car);
    pick->ResetObjectives();
    EXPECT_TRUE(car->activeSelf());
    pick->StartObjective();
    eng::Object* second = Spawned();
    ASSERT_NE(second, car);
    pick->ResetObjectives();
    EXPECT_FALSE(second->activeSelf()) << "an undriven one is put away";
}

}  // namespace
