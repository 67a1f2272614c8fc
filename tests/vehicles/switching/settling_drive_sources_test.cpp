// The motorbike's and the aeroplane's drive sources over stand-ins of the packages that drive them.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "support/scene_fixture.h"
#include "vehicles/aeroplane/airplane_drive_source.h"
#include "vehicles/bike/bike_drive_source.h"
#include "vehicles/helicopter/ground_detector.h"
#include "vehicles/switching/airplane_vehicle_handler.h"
#include "vehicles/switching/vehicle_parts.h"

namespace vehicles::test {
namespace {

using eng::Object;

// Stands in for the bike's own controller. The drive source switches it on and off, and its engine
// sound is the one whose pitch the tests follow.
class BikeModel : public eng::Component, public IBikeModel {
public:
    eng::Ref<eng::AudioSource> sound;
    eng::Component* camera = nullptr;
    eng::AudioSource* EngineSound() override { return sound.Get(); }
    void SetCameraController(eng::Component* c) override { camera = c; }
};
class Ragdoll : public eng::Component, public IBikeRagdoll {
public:
    eng::Animator* animator = nullptr;
    void SetCharacterAnimator(eng::Animator* a) override { animator = a; }
};
// Has no behaviour of its own; the tests read only whether it is enabled.
class BikeInput : public eng::Component, public IBikeInput {};
class Rider : public eng::Component, public IBikeRider {
public:
    IBikeModel* bike = nullptr;
    int targetsAssigned = 0;
    void SetBikeController(IBikeModel* b) override { bike = b; }
    // Looks for the animator on the rider's own object, so it must sit beside this component.
    eng::Animator* RiderAnimator() override { return object().Get<eng::Animator>(); }
};
class PoseTargets : public eng::Component, public IBikePoseTargets {
public:
    // The cast holds because the rider used in these tests is a Rider; another implementation of
    // the interface must not be passed here.
    void AssignTargetsToController(IBikeRider& rider) override { ++static_cast<Rider&>(rider).targetsAssigned; }
};
class Flight : public eng::Component, public IAirplaneFlight {
public:
    int onBoard = 0;
    int left = 0;
    void GetOn() override { ++onBoard; }
    void Leave() override { ++left; }
};
class Guns : public eng::Component, public IVehicleGuns {
public:
    // The two defaults differ, so one entry shows both a button that appears and one that stays
    // hidden.
    bool machineGun = true;
    bool missiles = false;
    bool HasMachineGun() const override { return machineGun; }
    bool HasMissileSystem() const override { return missiles; }
};

// The shared vehicle with body, stand and seat. As the base class it is built first, so the
// derived constructors can wire these parts straight away.
struct Garage : eng::test::SceneFixture {
    Object* vehicle = nullptr;
    eng::RigidBody* body = nullptr;
    Object* stand = nullptr;
    Object* seat = nullptr;

    Garage() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.AddModule(std::make_unique<eng::Tweens>(world));
        vehicle = &Create("Vehicle");
        body = &vehicle->Add<eng::RigidBody>();
        vehicle->Add<eng::BoxCollider>();
        stand = &Create("Stand", vehicle);
        seat = &Create("Seat", vehicle);
    }
};

struct Bike : Garage {
    BikeDriveSource* source = nullptr;
    BikeModel* model = nullptr;
    Ragdoll* ragdoll = nullptr;
    BikeInput* input = nullptr;
    PoseTargets* targets = nullptr;
    eng::AudioSource* engine = nullptr;

    Bike() {
        model = &vehicle->Add<BikeModel>();
        engine = &vehicle->Add<eng::AudioSource>();
        model->sound.Reset(engine);
        ragdoll = &vehicle->Add<Ragdoll>();
        input = &vehicle->Add<BikeInput>();
        targets = &vehicle->Add<PoseTargets>();
        // The source is given its model, pose targets and stand, but not the ragdoll or the input;
        // the parked test expects it to find those two on the vehicle by itself.
        source = &vehicle->Add<BikeDriveSource>();
        source->_rb.Reset(body);
        source->driverSeat.Reset(&seat->transform());
        source->bikeController.Reset(model);
        source->animationtarget.Reset(targets);
        source->BikeStandCollider.Reset(stand);
        // Gives the source time to reach its parked state before a test looks at it.
        Step(0.1);
    }
    // True only with all three on, so false means that at least one is off, not that all are.
    bool Riding() const { return model->enabled() && ragdoll->enabled() && input->enabled(); }
};

TEST(BikeDriveSource, ParkedItFindsItsRagdollAndInputAndSwitchesEverythingOff) {
    Bike s;
    EXPECT_EQ(s.source->ragdoll.Get(), s.ragdoll);
    EXPECT_EQ(s.source->bikeInput.Get(), s.input);
    EXPECT_FALSE(s.model->enabled() || s.ragdoll->enabled() || s.input->enabled());
    // The stand is off on a bike nobody has ridden yet, but is switched on when a rider leaves.
    EXPECT_FALSE(s.stand->activeSelf());
    EXPECT_EQ(s.source->VehicleType(), PlayerVehicleType::Bike);
}

TEST(BikeDriveSource, TheRiderIsWiredToTheBikeAndLeavingWindsTheEngineDownThenSwitchesOffASecondLater) {
    Bike s;
    // The rider is inactive when he gets on, and the wiring to bike, targets and ragdoll must
    // still happen.
    Object& riderObject = s.CreateInactive("RiderFigure");
    auto& animator = riderObject.Add<eng::Animator>();
    auto& rider = riderObject.Add<Rider>();
    s.source->Enter(&riderObject);
    EXPECT_TRUE(s.Riding());
    EXPECT_EQ(rider.bike, s.model);
    EXPECT_EQ(rider.targetsAssigned, 1);
    EXPECT_EQ(s.ragdoll->animator, &animator);
    s.engine->pitch = 1.4f;
    s.source->Exit();
    EXPECT_TRUE(s.stand->activeSelf());
    EXPECT_FLOAT_EQ(s.body->drag, 1);
    // Half a second after leaving, the pitch has dropped from 1.4 to under 1.0 while the parts are
    // still on. The next step makes 1.1 s, past the one-second delay, and only then are they off.
    s.Step(0.5);
    EXPECT_LT(s.engine->pitch, 1.0f);
    EXPECT_TRUE(s.Riding());
    s.Step(0.6);
    EXPECT_FALSE(s.Riding());
    EXPECT_LT(s.engine->pitch, 0.05f);
}

TEST(BikeDriveSource, RemountedBeforeItSwitchedOffItStaysOnAndTheEngineKeepsItsNote) {
    Bike s;
    s.source->Enter(nullptr);
    s.engine->pitch = 1.2f;
    s.source->Exit();
    // Remounts 0.3 s into the wind-down, while both the falling pitch and the delayed switch-off
    // are still pending.
    s.Step(0.3);
    s.source->Enter(nullptr);
    // Read after the remount, so the later comparison shows that the wind-down was stopped and did
    // not just run slower.
    const float pitch = s.engine->pitch;
    // Runs well past the second after which the first exit would have switched the bike off.
    s.Step(1.5);
    EXPECT_TRUE(s.Riding());
    EXPECT_FLOAT_EQ(s.engine->pitch, pitch);
}

TEST(BikeDriveSource, LeftWhileSwitchedOffAsInACrashItParksAtOnce) {
    Bike s;
    s.source->Enter(nullptr);
    // The vehicle is inactive before Exit, and no time is stepped afterwards, so the parked state
    // must be reached within the call itself.
    s.vehicle->SetActive(false);
    s.source->Exit();
    EXPECT_FALSE(s.Riding());
    EXPECT_TRUE(s.stand->activeSelf());
}

// The plane's counterpart to Bike. The handler with the gun buttons sits on an object of its own
// and is not passed to the source, so the buttons are reached without a direct reference from
// here.
struct Plane : Garage {
    AirplaneDriveSource* source = nullptr;
    Flight* flight = nullptr;
    Guns* guns = nullptr;
    Skarn::GroundDetector* detector = nullptr;
    Object* machineGunButton = nullptr;
    Object* missileButton = nullptr;

    Plane() {
        Object& handlerObject = Create("AirplaneHandler");
        auto& handler = handlerObject.Add<AirplaneVehicleHandler>();
        machineGunButton = &Create("MachineGun");
        missileButton = &Create("Missile");
        handler.MachineGunBtn.Reset(machineGunButton);
        handler.MissileGunBtn.Reset(missileButton);
        flight = &vehicle->Add<Flight>();
        guns = &vehicle->Add<Guns>();
        detector = &Create("Probe", vehicle).Add<Skarn::GroundDetector>();
        source = &vehicle->Add<AirplaneDriveSource>();
        source->_rb.Reset(body);
        source->driverSeat.Reset(&seat->transform());
        source->airplaneController.Reset(flight);
        source->gunController.Reset(guns);
        source->groundDetector.Reset(detector);
        source->AirplaneStandCollider.Reset(stand);
        Step(0.1);
    }
    // Covers flight, guns and ground detector, which must all be on together while the plane is in
    // use.
    bool Flying() const { return flight->enabled() && guns->enabled() && detector->enabled(); }
};

TEST(AirplaneDriveSource, ThePilotIsHiddenInFlightAndTheGunButtonsFollowTheGuns) {
    Plane s;
    EXPECT_FALSE(s.Flying());
    Object& pilot = s.CreateInactive("Pilot");
    s.source->Enter(&pilot);
    EXPECT_TRUE(s.Flying());
    EXPECT_EQ(s.flight->onBoard, 1);
    // The seat itself is switched off, which would hide a pilot placed under it whatever his own
    // state.
    EXPECT_FALSE(s.seat->activeSelf());
    EXPECT_FALSE(pilot.activeInHierarchy());
    EXPECT_TRUE(s.machineGunButton->activeSelf());
    EXPECT_FALSE(s.missileButton->activeSelf());
    s.source->Exit();
    EXPECT_TRUE(s.seat->activeSelf());
    EXPECT_EQ(s.flight->left, 1);
    // The plane stays on for about two seconds after the pilot leaves, twice as long as the bike:
    // still on at 1.9 s, off at 2.1 s.
    s.Step(1.9);
    EXPECT_TRUE(s.Flying());
    s.Step(0.2);
    EXPECT_FALSE(s.Flying());
}

}  // namespace
}  // namespace vehicles::test
