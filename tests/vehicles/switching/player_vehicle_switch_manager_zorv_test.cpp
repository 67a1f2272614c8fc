#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "common/ports/velocity_guard.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_button.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "support/scene_fixture.h"
#include "vehicles/switching/drive_source_stub.h"
#include "vehicles/switching/vehicle_handler_base.h"

namespace {

using eng::Object;

/// Who the player is, as the scene's player manager would answer.
class Players : public eng::Component, public ICurrentPlayer {
public:
    // The hero stays the same for the whole test, while current is rewritten through
    // SetCurrentPlayer and is the car's object during a ride.
    eng::Ref<Object> hero, current;

    void OnCreate() override { Port<ICurrentPlayer>::Register(*this); }
    void OnDestroy() override { Port<ICurrentPlayer>::Unregister(*this); }
    Object* CurrentPlayer() override { return current.Get(); }
    Object* CurrentSuperHero() override { return hero.Get(); }
    void SetCurrentPlayer(Object* player) override { current.Reset(player); }
};

/// A vehicle that only counts what the switch asks of it.
class CountingVehicle : public DriveSourceStub {
public:
    // Both are null until MakeVehicle points them at the vehicle's child objects.
    eng::Ref<eng::Transform> seat, exit;
    int enters = 0, exits = 0;
    PlayerVehicleType type = PlayerVehicleType::Car;

    PlayerVehicleType VehicleType() const override { return type; }
    eng::Transform* DriverSeat() override { return seat.Get(); }
    eng::Transform* ExitPos() override { return exit.Get(); }
    // Occupancy is worked out from the counters: one entry and no exit gives true, one of each
    // gives false.
    bool IsOccupied() const override { return enters > exits; }
    bool IsDrivenByPlayer() const override { return enters > exits; }
    void Enter(Object*) override { ++enters; }
    void Exit() override { ++exits; }
};

/// The hero's movement: notes whether he was awake when placed, since the placing starts routines.
class RecordingMover : public eng::Component, public IHeroMover {
public:
    int teleports = 0;
    bool awakeWhenPlaced = false;
    // Notes the hero's state before moving him. It asks activeInHierarchy, so a hero who is active
    // himself but still under an inactive parent counts as asleep.
    void SetPosition(eng::Vec3 position, eng::Quat rotation) override {
        ++teleports;
        awakeWhenPlaced = object().activeInHierarchy();
        transform().SetPose(position, rotation);
    }
    void SnapToEdgeCrouch() override {}
};

/// The hero's speed guard, which the switch switches on again when he gets out.
class SpeedGuard : public eng::Component, public IVelocityGuard {
public:
    // Both calls do nothing, because the test looks only at whether the component is enabled.
    void Reset() override {}
    void ResetVelocityBeforeForce() override {}
};

/// A handler that passes entry and exit on to the vehicle and shows its camera while driving.
class PlainHandler : public VehicleHandlerBase {
public:
    PlayerVehicleType HandledType() const override { return PlayerVehicleType::Car; }

protected:
    // The handler owns the camera switch and the vehicle only the count. It passes no rider on,
    // which CountingVehicle ignores.
    void OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer*) override {
        if (CameraObj) CameraObj->object().SetActive(true);
        vehicle.Enter(nullptr);
    }
    void OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer*) override {
        if (CameraObj) CameraObj->object().SetActive(false);
        vehicle.Exit();
    }
};

struct SwitchScene : eng::test::SceneFixture {
    PlayerVehicleSwitchManagerZorv* vehicleSwitch = nullptr;
    PlainHandler* handler = nullptr;
    CountingVehicle* car = nullptr;
    Object* hero = nullptr;
    Object* heroCamera = nullptr;
    Object* adNote = nullptr;
    Object* getIn = nullptr;
    RemoteConfigurationSetting* config = nullptr;
    Players* players = nullptr;

    SwitchScene() {
        // Physics is added before any object is made, so the hero's capsule is created in a world
        // that has it.
        world.AddModule(std::make_unique<eng::Physics>());
        Object& services = Create("Services");
        config = &services.Add<RemoteConfigurationSetting>();
        hero = &Create("Hero");
        hero->transform().SetPosition({5, 0, 5});
        hero->Add<eng::CharacterCapsule>();
        heroCamera = &Create("HeroCamera");
        heroCamera->Add<eng::Camera>();
        players = &Create("Players").Add<Players>();
        players->hero.Reset(hero);
        players->current.Reset(hero);

        Object& carCamera = Create("CarCamera");
        auto& camera = carCamera.Add<eng::Camera>();
        // The car's camera starts switched off; PlainHandler turns it on at entry and off again at
        // exit.
        carCamera.SetActive(false);
        handler = &Create("Handler").Add<PlainHandler>();
        handler->CameraObj.Reset(&camera);
        car = MakeVehicle("Car", {20, 0, 0});

        adNote = &Create("AdNote");
        getIn = &Create("GetIn");
        Object& s = Create("Switch");
        vehicleSwitch = &s.Add<PlayerVehicleSwitchManagerZorv>();
        vehicleSwitch->GetInBtn.Reset(&getIn->Add<eng::UiButton>());
        vehicleSwitch->PlayerCamera.Reset(heroCamera);
        // Both camera fields hold the same object, so the active state of heroCamera alone tells
        // whether the on-foot view is showing.
        vehicleSwitch->SuperHeroCamera_.Reset(heroCamera);
        vehicleSwitch->AdLoadingText.Reset(adNote);
        // Car is the one kind with a handler here; other kinds find none.
        vehicleSwitch->vehicleHandlerEntries.push_back({PlayerVehicleType::Car, eng::Ref<IVehicleHandler>(handler)});
        // The configuration settles on its fetched values (on a worker); tests set their own after that. The
        // worker's answer is waited for in real time, however busy the machine, so that it never lands mid-test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Each round runs a frame and gives the worker a millisecond. The 30 s limit turns a fetch
        // that never answers into the failed expectation below instead of an endless loop.
        while (config->fetchCount() == 0 && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_NE(config->fetchCount(), 0) << "the configuration's fetch never answered";
    }

    // Seat and exit are children, so they travel and tip with the vehicle. A test that moves the
    // car therefore moves the place where the hero should come out.
    CountingVehicle* MakeVehicle(std::string name, eng::Vec3 at) {
        Object& o = Create(std::move(name));
        o.transform().SetPose(at, eng::AngleAxis(90, eng::kUp));
        auto* v = &o.Add<CountingVehicle>();
        Object& seat = Create("Seat", &o);
        seat.transform().SetLocalPosition({-0.4f, 0.5f, 0});
        Object& exit = Create("Exit", &o);
        exit.transform().SetLocalPosition({-2, 0, 0});
        v->seat.Reset(&seat.transform());
        v->exit.Reset(&exit.transform());
        return v;
    }

    // One frame with the key down and one with it up, so that tapping the same key twice makes two
    // separate presses.
    void Tap(eng::Key key) {
        world.input().KeyEvent(key, true);
        Frame();
        world.input().KeyEvent(key, false);
        Frame();
    }
};

TEST(PlayerVehicleSwitchManagerZorv, GetsInWithGAndOutWithE) {
    SwitchScene s;
    auto& guard = s.hero->Add<SpeedGuard>();
    s.vehicleSwitch->DetectVehicle(s.car);
    s.Tap(eng::Key::G);
    // Switched off by hand during the ride, so finding it enabled later can only mean that getting
    // out switched it on.
    guard.SetEnabled(false);
    EXPECT_EQ(s.car->enters, 1);
    EXPECT_FALSE(s.hero->activeSelf());
    // The hero is parented to the seat as well as switched off, so getting out has to undo both.
    EXPECT_EQ(s.hero->transform().parent(), s.car->seat.Get()) << "seated";
    EXPECT_FALSE(s.hero->Get<eng::CharacterCapsule>()->enabled());
    // During the ride the vehicle's object, not the hero, counts as the current player.
    EXPECT_EQ(s.players->CurrentPlayer(), &s.car->object());
    EXPECT_FALSE(s.heroCamera->activeSelf());
    EXPECT_EQ(s.vehicleSwitch->CurrentCamera(), s.handler->CameraObj.Get());
    EXPECT_EQ(s.vehicleSwitch->CurrentCameraType(), PlayerVehicleType::Car);

    // The car is also far from where he got in, so an exit point remembered from the entry would
    // fail the distance check.
    s.car->object().transform().SetPose({60, 0, 10}, eng::Euler({170, 40, 10}));  // Overturned.
    s.Tap(eng::Key::E);
    EXPECT_EQ(s.car->exits, 1);
    EXPECT_TRUE(s.hero->activeSelf());
    EXPECT_EQ(s.hero->transform().parent(), nullptr);
    EXPECT_TRUE(s.hero->Get<eng::CharacterCapsule>()->enabled());
    EXPECT_TRUE(guard.enabled()) << "his speed guard is back on";
    // Read after the exit, which is fine because the car has not moved since the pose was set
    // above.
    eng::Vec3 exitAt = s.car->exit->position();
    EXPECT_NEAR(eng::Distance(s.hero->transform().position(), exitAt), 0, 1e-3f);
    EXPECT_LT(eng::Angle(s.hero->transform().up(), eng::kUp), 0.01f) << "he stands upright, whatever the car";
    EXPECT_EQ(s.players->CurrentPlayer(), s.hero);
    EXPECT_TRUE(s.heroCamera->activeSelf());
    EXPECT_EQ(s.vehicleSwitch->CurrentCameraType(), PlayerVehicleType::SuperHero);
    EXPECT_EQ(s.vehicleSwitch->nearbyVehicle(), s.car) << "the vehicle is still remembered";

    // The car is still remembered as nearby, so this shows that being remembered is not enough for
    // E to act.
    s.Tap(eng::Key::E);
    EXPECT_EQ(s.car->exits, 1) << "Get Out on foot does nothing";
}

TEST(PlayerVehicleSwitchManagerZorv, KeysFollowTheirButtons) {
    SwitchScene s;
    auto& getOut = s.Create("GetOut").Add<eng::UiButton>();
    // The shared scene leaves this button unset and E works there without it; once it is set, its
    // interactable flag decides whether E acts.
    s.vehicleSwitch->GetOutBtn.Reset(&getOut);
    s.vehicleSwitch->DetectVehicle(s.car);
    s.vehicleSwitch->GetInBtn->interactable = false;
    s.Tap(eng::Key::G);
    EXPECT_EQ(s.car->enters, 0) << "G is held with GET IN";
    s.vehicleSwitch->GetInBtn->interactable = true;
    s.Tap(eng::Key::G);
    EXPECT_EQ(s.car->enters, 1);
    getOut.interactable = false;
    s.Tap(eng::Key::E);
    EXPECT_EQ(s.car->exits, 0) << "E is held with GET OUT";
    getOut.interactable = true;
    s.Tap(eng::Key::E);
    EXPECT_EQ(s.car->exits, 1);
}

// One placement is expected for the whole ride: getting out goes through the mover, getting in
// does not.
TEST(PlayerVehicleSwitchManagerZorv, TheHeroIsAwakeWhenHeIsPlacedAtTheExit) {
    SwitchScene s;
    auto& mover = s.hero->Add<RecordingMover>();
    s.vehicleSwitch->DetectVehicle(s.car);
    s.Tap(eng::Key::G);
    s.Tap(eng::Key::E);
    EXPECT_EQ(mover.teleports, 1);
    EXPECT_TRUE(mover.awakeWhenPlaced);
}

TEST(PlayerVehicleSwitchManagerZorv, GWhileDrivingDoesNotEnterAgain) {
    SwitchScene s;
    // With an advert due at 2, counting the second G as an entry would already raise the counter
    // to 2.
    s.config->GetInVehicleCountAd = 2;
    s.vehicleSwitch->DetectVehicle(s.car);
    s.Tap(eng::Key::G);
    s.Tap(eng::Key::G);
    s.Tap(eng::Key::G);
    EXPECT_EQ(s.car->enters, 1);
    EXPECT_EQ(s.vehicleSwitch->tempVehicleEnterCountAd, 1) << "only the real entry counts toward an advert";
}

TEST(PlayerVehicleSwitchManagerZorv, RefusesAndForgetsAVehicleThatIsGone) {
    SwitchScene s;
    s.vehicleSwitch->DetectVehicle(s.car);
    s.car->object().SetActive(false);  // Parked away, or blown up.
    s.Tap(eng::Key::G);
    EXPECT_EQ(s.car->enters, 0);
    EXPECT_TRUE(s.hero->activeSelf());
    // The refused entry also clears the remembered vehicle, so a later G has nothing left to try.
    EXPECT_EQ(s.vehicleSwitch->nearbyVehicle(), nullptr);

    CountingVehicle* other = s.MakeVehicle("Other", {-20, 0, 0});
    s.vehicleSwitch->DetectVehicle(other);
    // This vehicle is destroyed rather than switched off, so the switch must notice that the
    // object itself no longer exists.
    s.world.Destroy(other->object());
    s.Frame();
    s.Tap(eng::Key::G);
    EXPECT_EQ(s.vehicleSwitch->currentVehicle(), nullptr);
    EXPECT_TRUE(s.hero->activeSelf());
}

// Each way of vanishing runs in a fresh scene, and its number is printed with a failure. In the
// first two the button belongs to the vanished car and must go; after a ride it was put up for
// another vehicle and must stay.
TEST(PlayerVehicleSwitchManagerZorv, AVehicleThatVanishesInReachTakesItsGetInButtonWithIt) {
    enum class Gone { SwitchedOff, Destroyed, AfterARide };
    for (Gone gone : {Gone::SwitchedOff, Gone::Destroyed, Gone::AfterARide}) {
        SwitchScene s;
        s.Frame();
        s.vehicleSwitch->DetectVehicle(s.car);
        s.Frame();
        // The button has to be up first, or finding it down later would prove nothing.
        ASSERT_TRUE(s.getIn->activeSelf());
        if (gone == Gone::AfterARide) {
            // Out again, the car is still remembered with its button down; the ad-unlocked car beside it puts the
            // same button up for itself.
            s.Tap(eng::Key::G);
            s.Tap(eng::Key::E);
            s.getIn->SetActive(true);
        }
        // Blown up or put away beside the hero: no trigger exit comes.
        if (gone == Gone::Destroyed)
            s.world.Destroy(s.car->object());
        else
            s.car->object().SetActive(false);
        s.Frame();
        s.Frame();
        // True is expected only for AfterARide; the remembered vehicle is dropped in all three
        // cases.
        EXPECT_EQ(s.getIn->activeSelf(), gone == Gone::AfterARide) << int(gone);
        EXPECT_FALSE(s.vehicleSwitch->nearbyVehicle()) << int(gone);
    }
}

TEST(PlayerVehicleSwitchManagerZorv, AKindWithoutAHandlerChangesNothing) {
    SwitchScene s;
    CountingVehicle* bike = s.MakeVehicle("Bike", {0, 0, 20});
    bike->type = PlayerVehicleType::Bike;
    // Calls the entry directly instead of detecting and tapping. With no handler for Bike, the
    // refusal has to come before the hero is hidden or the entry is counted.
    s.vehicleSwitch->EnterVehicle(bike, true);
    EXPECT_EQ(bike->enters, 0);
    EXPECT_TRUE(s.hero->activeSelf());
    EXPECT_EQ(s.vehicleSwitch->tempVehicleEnterCountAd, 0);
}

// Each case runs two entries past the advert count. With 3 that makes five entries: the note shows
// on the third, the fourth asks for the advert and restarts the count, and the fifth leaves the
// counter at 1. With 0 or -2 the count falls back to 7, so nine entries run and the note shows on
// the seventh.
TEST(PlayerVehicleSwitchManagerZorv, ShowsTheNoteOnTheNthEntryAndRestartsAfterTheNext) {
    struct Case {
        int configured;    ///< The remote value at the first entry.
        int entriesPerAd;  ///< What the counter uses.
    };
    for (Case c : {Case{3, 3}, Case{0, 7}, Case{-2, 7}}) {
        SwitchScene s;
        s.config->GetInVehicleCountAd = c.configured;
        s.vehicleSwitch->DetectVehicle(s.car);
        std::vector<bool> noteShown;
        for (int entry = 1; entry <= c.entriesPerAd + 2; ++entry) {
            s.Tap(eng::Key::G);
            // Sampled while he is still in the car, before E takes him out.
            noteShown.push_back(s.adNote->activeSelf());
            s.Tap(eng::Key::E);
        }
        std::vector<bool> wanted(size_t(c.entriesPerAd + 2), false);
        wanted[size_t(c.entriesPerAd - 1)] = true;  // The Nth entry; the one after it asks for the advert.
        EXPECT_EQ(noteShown, wanted) << "configured " << c.configured;
        EXPECT_EQ(s.vehicleSwitch->tempVehicleEnterCountAd, 1) << "the entry after the advert counts 1 again";
        EXPECT_EQ(s.config->GetInVehicleCountAd, c.entriesPerAd) << "a value of 0 or less is written back as 7";
    }
}

// The second handler is added behind the first for the same kind, so the order of the list decides
// which one is returned.
TEST(PlayerVehicleSwitchManagerZorv, TheFirstHandlerOfAKindServes) {
    SwitchScene s;
    PlainHandler& second = s.Create("Second").Add<PlainHandler>();
    s.vehicleSwitch->vehicleHandlerEntries.push_back({PlayerVehicleType::Car, eng::Ref<IVehicleHandler>(&second)});
    EXPECT_EQ(s.vehicleSwitch->GetHandler(PlayerVehicleType::Car), s.handler);
    EXPECT_EQ(s.vehicleSwitch->GetHandler(PlayerVehicleType::Helicopter), nullptr);
}

}  // namespace
