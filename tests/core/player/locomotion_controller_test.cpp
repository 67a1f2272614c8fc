// Ground locomotion as the player feels it: paces and their speeds, the quick turn and stop, the jump, falls and
// landings, the drop from a ledge, and that the hero is never left frozen when an action is cut short.

#include "core/player/locomotion_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/equippable_item.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/item_equipper.h"
#include "core/player/hero_fixture.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {

using eng::Key;
using eng::Vec3;

// Each test gets a new world from the fixture base, with the floor laid but no hero yet: blocks
// and settings have to be in place before MakeHero wakes him and runs two frames. Tests that loop
// over cases build a separate HeroFixture per case, so that toggles, held keys and positions do
// not carry over.
struct Locomotion : ::testing::Test, test::HeroFixture {
    /// The frame step ran and nothing holds the hero: he can be steered.
    void ExpectFree() {
        EXPECT_FALSE(locomotion->PreventAllSystems());
        EXPECT_FALSE(locomotion->preventLocomotion());
        EXPECT_EQ(hub->FocusedScript(), nullptr);
        // The flags could be clear while he still stands rooted, so he must also cover more than
        // 0.5 m in half a second of full stick. The stick is centred again, so the caller gets him
        // back without input.
        Vec3 before = Position();
        Stick(0, 1);
        s.Step(0.5);
        Stick(0, 0);
        EXPECT_GT(eng::Distance(Position(), before), 0.5f) << "the hero moves again";
    }
};

TEST_F(Locomotion, RunsSprintsAndStopsAtTheirRates) {
    MakeHero();
    Stick(0, 1);
    // 0.56 s is well short of the 2 s after which a full stick becomes a sprint, so this reading
    // is of the plain run. The next one comes at 2.56 s, past that point.
    s.Step(0.56);
    EXPECT_NEAR(Speed(), 4.5f, 0.15f) << "run speed within about half a second";
    EXPECT_GT(Position().z, 1.0f) << "forward, along the camera's view";
    s.Step(2.0);
    EXPECT_NEAR(Speed(), 6.5f, 0.1f) << "a full stick turns into a sprint after 2 s";
    Stick(0, 0);
    // Half a second at 6 m/s each second takes off 3 m/s, which leaves about 3.5 m/s of the
    // sprint.
    s.Step(0.5);
    EXPECT_NEAR(Speed(), 6.5f - 6 * 0.5f, 0.2f) << "with no input the speed falls by 6 m/s each second";
}

// What his capsule rests on is ground even off the ground's layers (a body, a crate on another layer): he stands
// on it instead of hanging in the fall.
TEST_F(Locomotion, StandingOnSomethingOffTheGroundLayersIsStandingNotFalling) {
    // The box is centred at half its height, so its top is at 1.5. He is built at 1.6 and has to
    // settle over the last 0.1 m.
    eng::Object& roof = Block("Roof", {0, 0.75f, 0}, {2, 1.5f, 4});
    roof.SetLayer(21);
    MakeHero({0, 1.6f, 0});
    s.Step(1.0);
    EXPECT_FALSE(hub->IsInAir);
    EXPECT_NEAR(Position().y, 1.5f, 0.05f);
    EXPECT_EQ(animator->GetBool("IsGrounded"), true);
}

TEST_F(Locomotion, PaceTogglesAndCaps) {
    // Key::None leaves out the tap or the held key. A stickX other than 0 adds a second phase in
    // which he moves sideways to his body.
    struct Case {
        const char* what;
        Key press;
        Key hold;
        float stickX;
        float expected;
    };
    const Case cases[] = {
        {"walk toggled", Key::Tab, Key::None, 0, 2.0f},
        {"sprint held", Key::None, Key::LeftShift, 0, 6.5f},
        {"crouched, sprint held", Key::C, Key::LeftShift, 0, 2.0f},
        // Sideways to the body the sprint is only a run.
        {"sprint held, moving sideways at 60 degrees", Key::None, Key::LeftShift, 1.732f, 4.5f},
    };
    for (const Case& c : cases) {
        HeroFixture fresh;
        fresh.MakeHero();
        // A tap is a press and a release over two frames, which flips a toggle once; the held key
        // stays down for the whole case.
        if (c.press != Key::None) fresh.Tap(c.press);
        if (c.hold != Key::None) fresh.Hold(c.hold, true);
        fresh.Stick(0, 1);
        fresh.s.Step(1.0);
        if (c.stickX != 0) {
            // Turn the wanted direction away from the body and hold the body still, as an aim would.
            fresh.hub->PreventRotation = true;
            // With stickX at 1.732 this gives 0.866 across and 0.5 forward, a stick of full length
            // turned 60 degrees from the body. PreventRotation has to be set first, or he would
            // turn towards the new direction and it would no longer be sideways.
            fresh.Stick(c.stickX * 0.5f, 0.5f);
        }
        // In the straight cases this makes 2.5 s of full stick, longer than the 2 s of the
        // automatic sprint, so the walk and the crouch are also shown to stay at 2 m/s beyond it.
        fresh.s.Step(1.5);
        EXPECT_NEAR(fresh.Speed(), c.expected, 0.15f) << c.what;
    }
}

TEST_F(Locomotion, WalkingByDefaultNeverKeepsAnEarlierAutoSprint) {
    MakeHero();
    Stick(0, 1);
    s.Step(2.5);
    // He must really be sprinting before the walk is toggled, or the test would prove nothing. The
    // stick stays forward, so the toggle alone has to end the sprint.
    ASSERT_NEAR(Speed(), 6.5f, 0.2f);
    Tap(Key::Tab);
    s.Step(1.5);
    EXPECT_NEAR(Speed(), 2.0f, 0.1f) << "the walk stays a walk";
}

TEST_F(Locomotion, TurningAnimationSwitchesComeBackAsTheyWere) {
    MakeHero();
    locomotion->playQuickStopAnimation = true;
    locomotion->HandleTurningAnimation(true);  // a restore before any save changes nothing
    EXPECT_TRUE(locomotion->playQuickTurnAnimation);
    // The first call saves the switches and the second must not save again: it would store the
    // values already turned off, and the restore below would bring those back.
    locomotion->HandleTurningAnimation(false);
    locomotion->HandleTurningAnimation(false);  // aiming twice in a row
    EXPECT_FALSE(locomotion->playQuickTurnAnimation);
    locomotion->HandleTurningAnimation(true);
    EXPECT_TRUE(locomotion->playQuickStopAnimation);
    EXPECT_TRUE(locomotion->playQuickTurnAnimation);
    EXPECT_TRUE(locomotion->enableTurningAnim);
}

TEST_F(Locomotion, ReversingWhileRunningTurnsRoundWithTheQuickTurn) {
    MakeHero();
    Stick(0, 1);
    // 1.5 s brings him to a run but ends before the 2 s sprint, so he reverses from running speed.
    s.Step(1.5);
    Stick(0, -1);
    // Plays also counts a state that is being faded to, so the turn is seen from the start of its
    // blend. The limit of 0.2 s is 12 frames.
    ASSERT_TRUE(StepUntil([&] { return Plays("Running Turn 180"); }, 0.2));
    EXPECT_TRUE(locomotion->PreventAllSystems()) << "every system waits for the action";
    ASSERT_TRUE(StepUntil([&] { return !locomotion->PreventAllSystems(); }, 1.5));
    EXPECT_LT(hero->transform().forward().z, -0.9f) << "he ends facing back";
    s.Step(0.5);
    EXPECT_LT(capsule->velocity().z, -3.0f) << "and runs on the other way";
}

TEST_F(Locomotion, NoQuickTurnWithoutRoomForIt) {
    struct Case {
        const char* what;
        bool drop;  ///< Otherwise a wall.
    };
    // Something stops him in both cases before he reverses: the platform ends at z = 3, where the
    // ledge guard holds him, and the near face of the wall is at 4 - 0.25 = 3.75. At about 4.5 m/s
    // he reaches either within the 1.5 s.
    for (Case c : {Case{"at the edge of a drop", true}, Case{"against a wall", false}}) {
        HeroFixture fresh;
        if (c.drop) {
            fresh.Block("Platform", {0, 1, 0}, {6, 2, 6});
            fresh.MakeHero({0, 2, 0});
        } else {
            fresh.Block("Wall", {0, 1.5f, 4}, {6, 3, 0.5f});
            fresh.MakeHero();
        }
        fresh.Stick(0, 1);
        fresh.s.Step(1.5);
        fresh.Stick(0, -1);
        bool turned = false;
        // The state is read after each of the 60 frames, because a turn that began and ended
        // within this second would escape a single look at the end.
        for (int i = 0; i < 60; ++i) {
            fresh.s.Frame();
            turned = turned || fresh.Plays("Running Turn 180");
        }
        EXPECT_FALSE(turned) << c.what;
        EXPECT_LT(fresh.hero->transform().forward().z, -0.9f) << c.what << ": he turns round on his feet instead";
    }
}

TEST_F(Locomotion, LettingGoAtSpeedPlaysTheStop) {
    MakeHero(Vec3(0), [](LocomotionController& l) { l.playQuickStopAnimation = true; });
    Stick(0, 1);
    s.Step(1.5);
    Stick(0, 0);
    // The stop has 6 frames to begin, then up to 1.5 s to let go of the other systems.
    ASSERT_TRUE(StepUntil([&] { return Plays("Run To Stop"); }, 0.1));
    ASSERT_TRUE(StepUntil([&] { return !locomotion->PreventAllSystems(); }, 1.5));
    s.Step(0.2);
    EXPECT_LT(Speed(), 0.05f);
    // This comes after the speed check because it sets him moving again.
    ExpectFree();
}

TEST_F(Locomotion, JumpRisesAboutThreeMetresAndLandsSoftly) {
    MakeHero();
    Tap(Key::Space);
    float top = 0;
    double airborne = 0;
    // 120 frames are 2 s, longer than the whole jump, so the loop sees both the peak and the
    // landing. Time in the air is counted in frames: 1.08 s is about 65 of them.
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        top = std::max(top, Position().y);
        if (hub->IsInAir) airborne += 1.0 / 60;
    }
    EXPECT_NEAR(top, 2.9f, 0.15f);
    EXPECT_NEAR(airborne, 1.08, 0.1);
    EXPECT_FALSE(hub->IsInAir);
    EXPECT_EQ(hub->FocusedScript(), nullptr) << "a soft landing keeps locomotion as it was";
}

TEST_F(Locomotion, LandingCuesTheCameraByTheSpeedOfTheFall) {
    // The cue is the fall speed × 0.0007 for 1 s: about 0.0065 off a 2.5 m drop (some 9 m/s when the ground probe
    // meets the floor); from 14.3 m/s up it stays at 0.01, as off a 6 m drop.
    for (float drop : {2.5f, 6.0f}) {
        HeroFixture fresh;
        // The tower's top is at y = drop and its edge at z = 3, one metre ahead of the hero. The
        // ledge guard is off so that he runs over it.
        fresh.Block("Tower", {0, drop / 2, 0}, {6, drop, 6});
        fresh.MakeHero({0, drop, 2}, [](LocomotionController& l) { l.preventFallingFromLedge = false; });
        struct Cue {
            float amount, duration, fallSpeed;
        };
        std::vector<Cue> cues;
        // The fall speed is read inside the callback, at the moment of the cue, so that the amount
        // is compared with the speed it was made from; after the landing ySpeed may have changed.
        fresh.hub->OnLand.Add([&](float amount, float duration) {
            cues.push_back({amount, duration, std::fabs(fresh.locomotion->ySpeed())});
        });
        fresh.Stick(0, 1);
        // StepUntil stops right after the frame that brought the cue, so the velocity read further
        // down is still that of the landing.
        ASSERT_TRUE(fresh.StepUntil([&] { return !cues.empty(); }, 3.0)) << drop;
        ASSERT_EQ(cues.size(), 1u) << drop;
        const Cue& cue = cues[0];
        EXPECT_EQ(cue.duration, 1) << drop;
        if (drop < 3) {
            EXPECT_GT(cue.fallSpeed, 8) << "falling, not stepping down";
            EXPECT_NEAR(cue.amount, cue.fallSpeed * 0.0007f, 1e-6f);
            // A soft landing turns the whole speed of the fall forward, and the next frame caps it.
            Vec3 v = fresh.locomotion->currentVelocity();
            EXPECT_GT(eng::Length(v), cue.fallSpeed);
            EXPECT_GT(eng::Dot(eng::Normalized(v), fresh.hero->transform().forward()), 0.99f);
            fresh.s.Frame();
            EXPECT_LE(eng::Length(fresh.locomotion->currentVelocity()), 6.5f + 1e-4f);
        } else {
            EXPECT_GT(cue.fallSpeed, 14.3f);
            EXPECT_FLOAT_EQ(cue.amount, 0.01f);
        }
    }
}

TEST_F(Locomotion, NoJumpUnderALowCeiling) {
    // The head is near 1.7 m; a ceiling 0.6 m above it leaves less room than the jump needs.
    Block("Ceiling", {0, 2.35f + 0.5f, 0}, {4, 1, 4});
    MakeHero();
    Tap(Key::Space);
    // A free jump lasts about 1.08 s and would be near its top after this half second, so a height
    // below 0.1 m shows that the jump was refused.
    s.Step(0.5);
    EXPECT_LT(Position().y, 0.1f);
}

TEST_F(Locomotion, AFallFromHeightPlaysOneFallClipAndRollsOnOpenGround) {
    Block("Tower", {0, 2.5f, 0}, {6, 5, 6});
    MakeHero({0, 5, 0}, [](LocomotionController& l) { l.preventFallingFromLedge = false; });
    Stick(0, 1);
    // rfind from position 0 can match only at the very start, so this tests for a prefix and
    // accepts whichever fall clip was picked.
    ASSERT_TRUE(StepUntil([&] { return NextState().rfind("JumpDownAnim_", 0) == 0; }, 2.0));
    ASSERT_TRUE(StepUntil([&] { return Plays("FallingToRoll"); }, 2.0));
    EXPECT_EQ(hub->FocusedScript(), locomotion) << "a hard landing holds the focus";
    // The lock on all systems and the focus are separate holds, and he is free when both are gone.
    ASSERT_TRUE(StepUntil([&] { return !locomotion->PreventAllSystems() && !hub->FocusedScript(); }, 2.0));
    ExpectFree();
}

TEST_F(Locomotion, AHardLandingBeforeAWallIsTakenStanding) {
    Block("Tower", {0, 2.5f, 0}, {6, 5, 6});
    // The near face of the wall is at 5.5 - 0.25 = 5.25 and the tower ends at z = 3, which leaves
    // 2.25 m of floor between them. The stick at 0.4 keeps him slow enough to come down in that
    // gap.
    Block("Wall", {0, 1.5f, 5.5f}, {6, 3, 0.5f});
    MakeHero({0, 5, 2.2f}, [](LocomotionController& l) { l.preventFallingFromLedge = false; });
    Stick(0, 0.4f);
    // Waiting for either landing makes a roll fail on the next line at once instead of running out
    // the 3 s.
    ASSERT_TRUE(StepUntil([&] { return Plays("Landing") || Plays("FallingToRoll"); }, 3.0));
    EXPECT_TRUE(Plays("Landing"));
    ASSERT_TRUE(StepUntil([&] { return !locomotion->PreventAllSystems() && !hub->FocusedScript(); }, 2.0));
    Stick(0, 0);
}

TEST_F(Locomotion, TheLedgeGuardStopsAtADropAndTheDropActionTakesHimOver) {
    Block("Platform", {0, 1, 0}, {6, 2, 6});
    MakeHero({0, 2, 0});
    Stick(0, 1);
    // At a run he would be past the edge at z = 3 well within 2 s, so stopping between 2.6 and 3.0
    // is the work of the guard.
    s.Step(2.0);
    EXPECT_TRUE(locomotion->IsOnLedge());
    EXPECT_NEAR(Position().y, 2.0f, 0.05f) << "still on top";
    EXPECT_GT(Position().z, 2.6f);
    EXPECT_LT(Position().z, 3.0f) << "stopped at the edge";
    Hold(Key::E, true);
    ASSERT_TRUE(StepUntil([&] { return Plays("Jump Down"); }, 0.2));
    Hold(Key::E, false);
    // IsInAir is also false while he still stands on the platform, so his height has to be checked
    // along with it.
    ASSERT_TRUE(StepUntil([&] { return !hub->IsInAir && Position().y < 0.1f; }, 3.0)) << "over the edge and down";
    EXPECT_GT(Position().z, 3.2f);
}

TEST_F(Locomotion, TheLedgeGuardHoldsAtEveryAngleAndCorner) {
    struct Case {
        const char* what;
        float x, y;  ///< The stick.
        bool sprint;
    };
    const Case cases[] = {
        {"straight at the edge, sprinting", 0, 1, true},
        {"slanting at the edge", 0.5f, 0.866f, false},
        {"into the corner", 0.7071f, 0.7071f, true},
        {"along the edge after reaching it", 1, 0.05f, false},
    };
    for (const Case& c : cases) {
        HeroFixture fresh;
        fresh.Block("Platform", {0, 1, 0}, {6, 2, 6});
        fresh.MakeHero({0, 2, 1.5f});
        if (c.sprint) fresh.Hold(Key::LeftShift, true);
        fresh.Stick(c.x, c.y);
        // He starts 1.5 m from the front edge and 3 m from the side edges, so most of the 3 s goes
        // into pushing against the guard, where a slow creep over the edge would show.
        fresh.s.Step(3.0);
        Vec3 p = fresh.Position();
        EXPECT_NEAR(p.y, 2.0f, 0.05f) << c.what << ": still on top";
        // The larger distance from the centre is compared with 3, half the side of the platform,
        // so one check covers all four edges and the corners.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 3.0f) << c.what;
    }
}

TEST_F(Locomotion, CrouchAndBeamPostures) {
    Block("Beam", {10, 0.3f, 0}, {0.3f, 0.6f, 8});
    // Both ways of finding narrow footing, as the game ships; the crouch toggle must still work both ways.
    MakeHero(Vec3(0), [](LocomotionController& l) { l.balanceWalkDetectionType = BalanceWalkDetectionType::Both; });
    Tap(Key::C);
    // Half a second lets the posture settle. Crouching reads 0.5 and standing 0, and the capsule
    // shrinks to 1.8 * 0.7 = 1.26 m.
    s.Step(0.5);
    EXPECT_FLOAT_EQ(locomotion->crouchVal(), 0.5f);
    EXPECT_NEAR(capsule->height, 1.8f * 0.7f, 1e-4f);
    EXPECT_TRUE(locomotion->IsCrouching());
    Tap(Key::C);
    s.Step(0.5);
    EXPECT_FLOAT_EQ(locomotion->crouchVal(), 0.0f);
    EXPECT_NEAR(capsule->height, 1.8f, 1e-4f);

    // The top of the beam is at 0.6 and it runs from z = -4 to 4, so he arrives standing on it,
    // facing along its length.
    locomotion->SetPosition({10, 0.6f, -2});
    s.Step(0.5);
    EXPECT_FLOAT_EQ(locomotion->crouchVal(), 1.0f) << "balancing along a narrow beam";
    EXPECT_LT(animator->GetFloat("crouchType"), 0.5f) << "feet along the beam";
}

// Put away mid-way (a cutscene, a vehicle) or teleported, the hero must come back free to move.
TEST_F(Locomotion, CutShortActionsLeaveNothingHeld) {
    struct Case {
        const char* what;
        bool teleport;  ///< Otherwise the object is deactivated and woken again.
    };
    for (Case c : {Case{"deactivated mid-landing", false}, Case{"teleported mid-landing", true}}) {
        HeroFixture fresh;
        fresh.Block("Tower", {0, 2.5f, 0}, {6, 5, 6});
        fresh.MakeHero({0, 5, 0}, [](LocomotionController& l) { l.preventFallingFromLedge = false; });
        fresh.Stick(0, 1);
        // The 5 m drop ends in a hard landing, and its lock on all systems marks the moment to cut
        // in.
        ASSERT_TRUE(fresh.StepUntil([&] { return fresh.locomotion->PreventAllSystems(); }, 3.0)) << c.what;
        fresh.Stick(0, 0);
        if (c.teleport) {
            // This is open floor, well clear of the tower, which reaches only 3 m from the centre.
            fresh.locomotion->SetPosition({-10, 0, -10});
        } else {
            fresh.hero->SetActive(false);
            fresh.s.Frames(3);
            fresh.hero->SetActive(true);
        }
        fresh.s.Frames(2);
        EXPECT_FALSE(fresh.locomotion->PreventAllSystems()) << c.what;
        EXPECT_FALSE(fresh.locomotion->preventLocomotion()) << c.what;
        EXPECT_EQ(fresh.hub->FocusedScript(), nullptr) << c.what;
        // ExpectFree works on the test's own fixture, so its checks are repeated here for the
        // fresh hero.
        Vec3 before = fresh.Position();
        fresh.Stick(0, 1);
        fresh.s.Step(0.5);
        EXPECT_GT(eng::Distance(fresh.Position(), before), 0.5f) << c.what;
    }
}

/// Another system of the hero, which only holds the focus.
struct StandIn : QM_Core::SystemBase {
    // Counts the calls, so a test can tell that control was given back exactly once.
    int exits = 0;
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Parkour; }
    void ExitSystem() override { ++exits; }
};

TEST_F(Locomotion, SystemsTakeAndGiveBackControl) {
    StandIn* other = nullptr;
    MakeHero(Vec3(0), [&](LocomotionController& l) {
        other = &l.object().Add<StandIn>();
        hub->managedScripts.emplace_back(*other);
    });
    Stick(0, 1);
    s.Step(1.0);
    locomotion->OnStartSystem(*other);
    EXPECT_EQ(hub->FocusedScript(), other);
    EXPECT_EQ(hub->CurrentSystemState, QM_Core::SystemState::Parkour);
    // He was running and the stick is still forward, so the zero comes from handing over control.
    EXPECT_EQ(locomotion->currentVelocity(), Vec3(0));
    s.Step(0.3);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveAmount"), 0) << "the move parameters fall to zero";
    locomotion->OnEndSystem(*locomotion);
    EXPECT_EQ(hub->FocusedScript(), other) << "only the focused system can give control back";
    locomotion->OnEndSystem(*other);
    EXPECT_EQ(other->exits, 1);
    EXPECT_EQ(hub->FocusedScript(), nullptr);
    EXPECT_EQ(hub->CurrentSystemState, QM_Core::SystemState::Locomotion);
    EXPECT_FLOAT_EQ(locomotion->jumpMaxPosY(), Position().y - 1) << "the next fall is measured from here";
}

/// The hero with an item equipper: an empty right hand with its holder, and two one-handed items drawn from the
/// hip and held with the shipped clips (their "model" is the hand itself).
struct ArmedHero : Locomotion {
    EquippableItem knife, torch;
    ItemEquipper* equipper = nullptr;
    StandIn* climb = nullptr;

    void MakeArmedHero(Vec3 at, bool guardLedges = true) {
        // Both items share their clips and times; the names and the slots 0 and 1 tell them apart.
        for (EquippableItem* item : {&knife, &torch}) {
            item->name = item == &knife ? "Knife" : "Torch";
            item->equipmentSlotIndex = item == &knife ? 0 : 1;
            item->equipClip.clip = library.Load<eng::Clip>("core/items/clips/DrawFromHip");
            item->unEquipClip.clip = library.Load<eng::Clip>("core/items/clips/HolsterAtHip");
            item->itemEnableTime = item->itemDisableTime = 0.3f;
            item->itemEquippedIdleClip = library.Load<eng::Clip>("core/items/clips/HoldOneHanded");
        }
        MakeHero(at, [&](LocomotionController& l) {
            l.preventFallingFromLedge = guardLedges;
            // The skeleton is built before this callback runs, so the bone can be looked up here
            // and the holder created under the right hand.
            eng::Object& hand = eng::FindSkeleton(l.object())[eng::Bone::RightHand]->object();
            s.Create("RightHandHolder", &hand).Add<EquippableItemHolder>();
            s.Create("RightHandCollider", &hand);
            l.object().Add<QM_Core::AnimGraph>();
            l.object().Add<QM_Core::BoneMapper>();
            equipper = &l.object().Add<ItemEquipper>();
            climb = &l.object().Add<StandIn>();
            hub->managedScripts.emplace_back(*climb);
        });
    }
    /// Starts a switch to `item` with its clips and runs a frame into it.
    void StartSwitchTo(EquippableItem& item) {
        equipper->EquipItem(&item, true);
        s.Frame();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(equipper->IsChangingItem());
    }
};

TEST_F(ArmedHero, AnActionThatNeedsTheHandsHoldsTheItemStillUntilItEnds) {
    MakeArmedHero(Vec3(0));
    // Passing false equips the knife without its clips, so no switch is under way when the action
    // starts.
    equipper->EquipItem(&knife, false);
    s.Frames(2);
    ASSERT_EQ(equipper->EquippedItem, &knife);

    locomotion->OnStartSystem(*climb, true);
    EXPECT_FALSE(locomotion->WaitToStartSystem()) << "nothing to wait for: the hands were still";
    EXPECT_TRUE(equipper->IsCurrentItemUnusable) << "the hold pose gives way to the action";
    equipper->EquipItem(&torch, true);
    s.Frames(2);
    EXPECT_EQ(equipper->EquippedItem, &knife) << "no other item comes into the hands mid-action";
    EXPECT_FALSE(equipper->IsChangingItem());

    locomotion->OnEndSystem(*climb);
    EXPECT_FALSE(equipper->IsCurrentItemUnusable) << "the hold pose comes back";
    EXPECT_FALSE(equipper->PreventItemSwitching);
    // The torch is accepted now, which shows that the earlier refusal came from the action and not
    // from the item.
    equipper->EquipItem(&torch, false);
    s.Frames(4);
    EXPECT_EQ(equipper->EquippedItem, &torch);
}

TEST_F(ArmedHero, AnActionWaitsForASwitchUnderWayToStopAndNoLaterSwitchIsHeldUp) {
    MakeArmedHero(Vec3(0));
    equipper->EquipItem(&knife, false);
    s.Frames(2);
    StartSwitchTo(torch);
    locomotion->OnStartSystem(*climb, true);
    // The wait has to last as long as the switch does. The bound of 180 frames, 3 s, keeps a
    // switch that never ends from hanging the test.
    for (int frame = 0; equipper->IsChangingItem() && frame < 180; ++frame) {
        ASSERT_TRUE(locomotion->WaitToStartSystem())
            << "the action must wait while the hands are busy, frame " << frame;
        s.Frame();
    }
    // The wait is given one more frame to notice that the hands are still.
    s.Frame();
    EXPECT_FALSE(locomotion->WaitToStartSystem()) << "the hands settled, the action may start";
    EXPECT_EQ(equipper->EquippedItem, nullptr) << "the knife went away and the torch never came";
    locomotion->OnEndSystem(*climb);
    equipper->EquipItem(&torch, false);
    // No frame has run since the call: without clips the item is in the hands at once, unless an
    // interruption is still in force.
    EXPECT_EQ(equipper->EquippedItem, &torch) << "the interruption did not outlast the action";

    // Teleported or put away while waiting for the hands: nothing is left waiting.
    for (bool teleport : {true, false}) {
        // The torch is in the hands after the part above, so the first round asks for the knife
        // and the second for the torch.
        StartSwitchTo(teleport ? knife : torch);
        locomotion->OnStartSystem(*climb, true);
        ASSERT_TRUE(locomotion->WaitToStartSystem());
        if (teleport) {
            locomotion->SetPosition({5, 0, 5});
        } else {
            hero->SetActive(false);
            hero->SetActive(true);
        }
        // This is read before another frame runs, so the teleport or the deactivation itself must
        // have cleared the wait.
        EXPECT_FALSE(locomotion->WaitToStartSystem()) << (teleport ? "teleported" : "put away");
        EXPECT_FALSE(equipper->InterruptItemSwitching) << (teleport ? "teleported" : "put away");
        locomotion->OnEndSystem(*climb);
        // 90 frames, 1.5 s, give the clips time to finish before the next round starts a switch.
        s.Frames(90);
    }
}

TEST_F(ArmedHero, NoItemComesIntoTheHandsDuringARoll) {
    Block("Tower", {0, 2.5f, 0}, {6, 5, 6});
    MakeArmedHero({0, 5, 0}, false);
    Stick(0, 1);
    ASSERT_TRUE(StepUntil([&] { return Plays("FallingToRoll"); }, 3.0));
    // The block on switching must come with the roll and go with it, so it is read here and again
    // once he is free.
    EXPECT_TRUE(equipper->PreventItemSwitching);
    ASSERT_TRUE(StepUntil([&] { return !locomotion->PreventAllSystems() && !hub->FocusedScript(); }, 2.0));
    EXPECT_FALSE(equipper->PreventItemSwitching);
    Stick(0, 0);
}

}  // namespace
}  // namespace QM_ThirdPerson
