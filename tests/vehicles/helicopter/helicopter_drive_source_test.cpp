/*
 * Follows a helicopter through being parked, taken, left and put away, as its drive source
 * switches the pilot, the engine, the ground detector and the stand. Entering turns the flight on
 * at once; leaving stops the engine at once but switches the flight off about two seconds later,
 * and also starts a watch on how far the hero has gone. The tests mostly probe that delay: what
 * happens when the engine is started, the craft is taken again or its object is switched off
 * before it ends. They call Enter() and Exit() directly and step time between them.
 */
#include "vehicles/helicopter/helicopter_drive_source.h"

#include <gtest/gtest.h>

#include "common/ports/current_player.h"
#include "common/ports/current_player_stub.h"
#include "common/ports/port.h"
#include "helicopter_rig.h"

namespace vehicles::test {
namespace {

using eng::Object;

using Hero = CurrentPlayerStub;

// A helicopter with its drive source wired up by hand, a hero three metres away and a pilot figure
// that starts switched off. The final step lets the source put the craft into its parked state
// before a test looks at it.
struct Parked : HeliScene {
    HelicopterDriveSource* source = nullptr;
    Object* stand = nullptr;
    Object* hero = nullptr;
    Object* pilot = nullptr;

    Parked() {
        Ground();
        hero = &Create("Hero");
        hero->Add<Hero>();
        hero->transform().SetPosition({-3, 0, 0});
        Helicopter();
        // Parked helicopters wait with their flight switched on, as content cannot say otherwise.
        controller->SetEnabled(true);
        stand = &Create("Stand", heli);
        stand->Add<eng::BoxCollider>().size = {2, 0.5f, 3};
        Object& seat = Create("Seat", heli);
        pilot = &CreateInactive("Pilot");
        source = &heli->Add<HelicopterDriveSource>();
        source->_rb.Reset(body);
        source->driverSeat.Reset(&seat.transform());
        source->helicopterController.Reset(controller);
        source->groundDetector.Reset(detector);
        source->HeliStandCollider.Reset(stand);
        Step(0.5);
    }
    // The stand counts too: it must be hidden in flight and appears only after the craft has been
    // left.
    bool Flying() const { return controller->enabled() && detector->enabled() && !stand->activeSelf(); }
};

TEST(HelicopterDriveSource, ParkedItWaitsQuietWithItsFlightOffAndItsStandHidden) {
    Parked s;
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_FALSE(s.detector->enabled());
    EXPECT_FALSE(s.controller->engineStarting);
    // Before its first use the stand is hidden; Exit() is what brings it out.
    EXPECT_FALSE(s.stand->activeSelf());
    EXPECT_EQ(s.source->CameraTarget(), &s.heli->transform());
}

TEST(HelicopterDriveSource, TakingItSeatsThePilotAndStartsTheEngineLeavingStopsItAtOnceAndTheFlightTwoSecondsLater) {
    Parked s;
    int entered = 0, left = 0;
    // A listener that counts calls. Each event gets its own instance, so a mix-up of the two
    // events would show in the totals.
    struct Counter : eng::Component {
        int* count = nullptr;
        void Count() { ++*count; }
    };
    auto& onEnter = s.Create("EnterCounter").Add<Counter>();
    onEnter.count = &entered;
    auto& onExit = s.Create("ExitCounter").Add<Counter>();
    onExit.count = &left;
    s.source->OnEnter().Add(&onEnter, &Counter::Count);
    s.source->OnExit().Add(&onExit, &Counter::Count);

    s.source->Enter(s.pilot);
    EXPECT_TRUE(s.pilot->activeSelf());
    // The pilot becomes a child of the seat and so moves with the craft.
    EXPECT_EQ(s.pilot->parent(), &s.source->driverSeat->object());
    EXPECT_TRUE(s.source->IsOccupied());
    EXPECT_TRUE(s.source->IsDrivenByPlayer());
    EXPECT_TRUE(s.Flying());
    EXPECT_TRUE(s.controller->engineStarting);
    EXPECT_FLOAT_EQ(s.body->drag, 0);
    EXPECT_EQ(entered, 1);

    s.source->Exit();
    EXPECT_FALSE(s.pilot->activeSelf());
    EXPECT_FALSE(s.source->IsOccupied());
    EXPECT_FALSE(s.controller->engineStarting);
    EXPECT_FLOAT_EQ(s.body->drag, 1);
    EXPECT_FLOAT_EQ(s.body->angularDrag, 1);
    EXPECT_TRUE(s.stand->activeSelf());
    EXPECT_EQ(left, 1);
    // The two steps bracket the delay: still on at 1.9 s, off by 2.1 s.
    s.Step(1.9);
    EXPECT_TRUE(s.controller->enabled());
    s.Step(0.2);
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_FALSE(s.detector->enabled());
}

TEST(HelicopterDriveSource, AnEngineStartedInTheSecondsAfterLeavingIsStillAndQuietOnceTheFlightGoesOff) {
    Parked s;
    // A null pilot is allowed: the craft is taken without a figure in the seat.
    s.source->Enter(nullptr);
    s.Step(9);
    s.source->Exit();
    s.Step(0.5);
    s.Tap(eng::Key::E);  // the hero's own key, pressed while the flight is still live
    EXPECT_TRUE(s.controller->engineStarting);
    // This passes the two-second mark counted from Exit(). Switching the flight off must also
    // cancel the start in progress and bring the rotor to rest.
    s.Step(2);
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_FALSE(s.controller->engineStarting);
    EXPECT_FLOAT_EQ(s.mainRotor->RotarSpeed(), 0);
}

TEST(HelicopterDriveSource, TakenAgainBeforeTheFlightWentOffItStaysOnAndTheEngineRunsAgain) {
    Parked s;
    s.source->Enter(nullptr);
    s.Step(1);
    s.source->Exit();
    s.Step(1);
    s.source->Enter(nullptr);
    EXPECT_TRUE(s.controller->engineStarting);
    // Three seconds after Exit() the pending switch-off would have fired, so a flight still on
    // shows that taking the craft again cancelled it.
    s.Step(2);
    EXPECT_TRUE(s.Flying());
    EXPECT_TRUE(s.controller->engineStarting || s.controller->engineStarted);
}

TEST(HelicopterDriveSource, LeftWhileSwitchedOffItParksAtOnceForItRunsNoRoutine) {
    Parked s;
    s.source->Enter(nullptr);
    s.Step(0.2);
    // A routine on an inactive object would not run, so waiting out the delay would leave the
    // flight on. Exit() therefore has to park the craft within the call.
    s.heli->SetActive(false);
    s.source->Exit();
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_FALSE(s.detector->enabled());
    // This reads the stand's own flag, which is set even though its parent is inactive.
    EXPECT_TRUE(s.stand->activeSelf());
    EXPECT_FALSE(s.controller->engineStarting);
}

TEST(HelicopterDriveSource, LeftBehindItIsPutAwayOnceTheHeroIsEightyMetresOff) {
    Parked s;
    s.source->Enter(nullptr);
    s.Step(0.2);
    s.source->Exit();
    s.hero->transform().SetPosition({0, 0, 79.5f});
    s.Step(1);
    EXPECT_TRUE(s.heli->activeSelf());
    s.hero->transform().SetPosition({0, 0, 80});
    // The limit is inclusive: 79.5 m keeps the craft and 80 m puts it away. The distance must be
    // looked at again within 0.55 s.
    s.Step(0.55);
    EXPECT_FALSE(s.heli->activeSelf());
}

TEST(HelicopterDriveSource, TakenAgainTheWatchStops) {
    Parked s;
    s.source->Enter(nullptr);
    s.source->Exit();
    EXPECT_TRUE(s.source->isWatchingDistance());
    s.source->Enter(nullptr);
    EXPECT_FALSE(s.source->isWatchingDistance());
    s.hero->transform().SetPosition({0, 0, 200});
    // Longer than the previous test gives the watch to act, so a watch still running would have
    // put the craft away.
    s.Step(1);
    EXPECT_TRUE(s.heli->activeSelf());
}

}  // namespace
}  // namespace vehicles::test
