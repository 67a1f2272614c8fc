/*
 * Runs a PlayerController against stub parts and checks which systems it calls, in what order, and
 * which states, flags and references it keeps. The fixture builds its hero inactive, fills
 * managedScripts and then switches the hero on, so the hub wakes with a complete list. Recorders
 * append to one shared journal, which the tests compare after calling OnUpdate or OnFixedStep by
 * hand to keep the two kinds of step apart; Frame() serves where the engine's own frame matters.
 * Root motion, scene content and held items need other parts, so those tests build their own
 * scenes.
 */
#include "core/player/player_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/damage/damagable.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "engine/animation/animation_fixture.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {

using eng::test::AnimationFixture;

/// The character interface as the hub sees it; nothing else.
class StubCharacter : public eng::Component, public ICharacter {
public:
    // Public so that a test can switch a condition on directly, while the hub reads the same value
    // through the interface.
    bool preventAll = false;
    bool useRootMotion = false;
    eng::Animator* anim = nullptr;

    float Gravity() const override { return -9.81f; }
    // An animator set by hand wins; otherwise the one on the same object is looked up at each
    // call, so a test that never sets `anim` still gets one.
    eng::Animator* Animator() const override { return anim ? anim : Get<eng::Animator>(); }
    void SetAnimator(eng::Animator* a) override { anim = a; }
    bool UseRootMotion() const override { return useRootMotion; }
    void SetUseRootMotion(bool v) override { useRootMotion = v; }
    eng::Vec3 MoveDir() const override { return eng::Vec3(0); }
    // Fixed at grounded: the tests put the hero in the air through the hub's own IsInAir flag
    // instead.
    bool IsGrounded() const override { return true; }
    bool PreventAllSystems() const override { return preventAll; }
    void SetPreventAllSystems(bool v) override { preventAll = v; }
    bool WaitToStartSystem() const override { return false; }
    void SetWaitToStartSystem(bool) override {}
    void OnStartSystem(SystemBase&, bool) override {}
    void OnEndSystem(SystemBase&) override {}
};

/// Writes its letter and the hook into a shared journal; may take focus inside its frame or physics step.
class Recorder : public SystemBase {
public:
    // Must be set before any handler runs, as Note() dereferences it unchecked; AddRecorder does
    // this. The journal belongs to the fixture.
    std::vector<std::string>* journal = nullptr;
    std::string letter;
    SystemState reported = SystemState::Other;
    bool focusInHandler = false;

    SystemState State() const override { return reported; }
    void HandleUpdate() override { Note("u"); }
    void HandleFixedUpdate() override { Note("f"); }
    void HandleOnAnimatorMove(eng::Animator&) override { Note("m"); }

private:
    void Note(const char* hook) {
        // The entry is written before focus is taken, so the system that ends a walk still shows
        // up as the last one in the journal.
        journal->push_back(letter + hook);
        if (focusInHandler) FocusScript();
    }
};

// Empty types that serve as type_index keys. The second derives from the first so that a test can
// tell an exact type match from one that follows inheritance.
struct SwingItem {};
struct HookItem : SwingItem {};

// Stands for a system tied to an item type. It writes fixed entries, "Eu" and "Ef", so its calls
// stand out from the lettered recorders.
class EquippedRecorder : public EquippableSystemBase {
public:
    std::vector<std::string>* journal = nullptr;
    SystemState State() const override { return SystemState::Swing; }
    std::vector<std::type_index> EquippableItems() const override { return {typeid(SwingItem)}; }
    void HandleUpdate() override { journal->push_back("Eu"); }
    void HandleFixedUpdate() override { journal->push_back("Ef"); }
};

// Members are initialised in the order they are declared, and that order matters: the journal must
// exist before AddRecorder takes its address, and the hero before anything is added to it.
struct PlayerControllerTest : ::testing::Test, AnimationFixture {
    std::vector<std::string> journal;
    eng::Object& hero = CreateInactive("Hero");
    StubCharacter& character = hero.Add<StubCharacter>();
    Recorder& a = AddRecorder("A", SystemState::Locomotion);
    Recorder& b = AddRecorder("B", SystemState::Parkour);
    Recorder& c = AddRecorder("C", SystemState::Climbing);
    EquippedRecorder& swing = hero.Add<EquippedRecorder>();
    PlayerController& hub = hero.Add<PlayerController>();

    PlayerControllerTest() {
        swing.journal = &journal;
        // The equippable system sits between two core ones on purpose: the hub has to split the
        // list and still keep A, B, C in order. The list is filled before activation, and the
        // first test finds it split without running a frame.
        hub.managedScripts = {a, b, swing, c};
        hero.SetActive(true);
    }
    // Called from the member initialisers, so it runs before the constructor body and while the
    // hero is still inactive.
    Recorder& AddRecorder(std::string letter, SystemState state) {
        Recorder& r = hero.Add<Recorder>();
        r.journal = &journal;
        r.letter = std::move(letter);
        r.reported = state;
        return r;
    }
    /// One frame update, without the physics step that a frame may also run.
    std::vector<std::string> UpdateOnly() {
        // Clearing first means the result holds this one update alone. It is returned as a copy,
        // so a later call cannot change it.
        journal.clear();
        hub.OnUpdate();
        return journal;
    }
    std::vector<std::string> FixedOnly() {
        journal.clear();
        hub.OnFixedStep();
        return journal;
    }
    using Journal = std::vector<std::string>;
};

TEST_F(PlayerControllerTest, SplitsTheListAndMapsEachSystemUnderItsState) {
    ASSERT_EQ(hub.CoreSystems.size(), 3u);
    // Index 2, not 3: the equippable system that stood before C in managedScripts has gone to its
    // own list.
    EXPECT_EQ(hub.CoreSystems[2].Get(), &c);
    ASSERT_EQ(hub.EquippableSystems.size(), 1u);
    Frame();
    EXPECT_EQ(hub.systems.at(SystemState::Swing).Get(), &swing);
    EXPECT_EQ(hub.systems.at(SystemState::Parkour).Get(), &b);
}

TEST_F(PlayerControllerTest, TheCoreWalkStopsAtOnceWhenASystemTakesFocus) {
    EXPECT_EQ(UpdateOnly(), (Journal{"Au", "Bu", "Cu"}));
    hub.HandleItemEquipped(typeid(SwingItem));
    EXPECT_EQ(UpdateOnly(), (Journal{"Au", "Bu", "Cu", "Eu"}));  // nothing focused: the equipped system last

    // B now takes focus from inside its own handler. The walk must notice that between two
    // systems: C, next in line, and the equipped system no longer run in this same update.
    b.focusInHandler = true;
    EXPECT_EQ(UpdateOnly(), (Journal{"Au", "Bu"}));
    EXPECT_EQ(hub.FocusedScript(), &b);
    EXPECT_EQ(hub.FocusedSystemState(), SystemState::Parkour);
    // This stops B from asking again, but the focus it already holds stays, so the next update
    // goes straight to B and A is not called.
    b.focusInHandler = false;
    EXPECT_EQ(UpdateOnly(), (Journal{"Bu"}));  // the focused one alone
}

TEST_F(PlayerControllerTest, DisabledSystemsAreSkippedAndEquippablesNeverRunInTheWalk) {
    // Disabling B leaves a gap without changing the order of the rest. No item is equipped here,
    // so the swing system stays silent although it is in managedScripts.
    b.SetEnabled(false);
    EXPECT_EQ(UpdateOnly(), (Journal{"Au", "Cu"}));
    EXPECT_EQ(FixedOnly(), (Journal{"Af", "Cf"}));
}

TEST_F(PlayerControllerTest, InTheAirTheEquippedSystemAlsoRunsOnceUnlessItIsTheFocusedOne) {
    hub.HandleItemEquipped(typeid(SwingItem));
    c.FocusScript();
    hub.IsInAir = true;
    // With C focused, being in the air adds the equipped system after it, in the frame update and
    // in the physics step alike.
    EXPECT_EQ(UpdateOnly(), (Journal{"Cu", "Eu"}));
    EXPECT_EQ(FixedOnly(), (Journal{"Cf", "Ef"}));
    c.UnFocusScript();
    swing.FocusScript();
    // One "Eu", not two: the swing system is both the focused and the equipped one, and must not
    // be run once for each role.
    EXPECT_EQ(UpdateOnly(), (Journal{"Eu"}));
    hub.IsInAir = false;
    // The swing system was not told to give up focus, so this sets a core system against an
    // equippable one. Back on the ground, the extra call for the equipped system is gone too.
    c.FocusScript();
    EXPECT_EQ(UpdateOnly(), (Journal{"Cu"}));  // the core system wins the focus look-up
}

TEST_F(PlayerControllerTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    world.time().timeScale = 0;
    // OnFixedStep is called by hand, so it is the hub's own check of the time scale that keeps the
    // journal empty, not the engine leaving the step out.
    EXPECT_EQ(FixedOnly(), Journal{});
    EXPECT_EQ(UpdateOnly(), (Journal{"Au", "Bu", "Cu"}));
}

TEST_F(PlayerControllerTest, PreventAllSystemsStopsDispatchButRootMotionStillReachesTheFocusedSystem) {
    eng::Animator& anim = hero.Add<eng::Animator>();
    character.anim = &anim;
    // Set by hand because this animator is added after the fixture has already activated the hero.
    hub.animator = &anim;
    character.preventAll = true;
    character.useRootMotion = true;
    b.FocusScript();
    EXPECT_EQ(UpdateOnly(), Journal{});
    EXPECT_EQ(FixedOnly(), Journal{});
    // Both dispatches before this left the journal empty, so the single "Bm" can come from this
    // call alone. Root motion takes a path that preventAll does not close.
    hub.OnRootMotion();
    EXPECT_EQ(journal, Journal{"Bm"});
}

TEST(PlayerControllerRootMotion, WithNothingFocusedTheHubMovesTheHeroByTheAnimatorsRootMotion) {
    AnimationFixture s;
    s.AddClip(eng::test::ReachClip("Step", 1.0f, eng::Vec3(0, 0, 1)));
    s.BaseLayer().states = {eng::test::StateOf("Step", "Step")};
    eng::Animator& anim = s.MakeCharacter();
    eng::Object& hero = anim.object();
    // The hero is switched off while the character and the hub are added, so the hub wakes with
    // both the character and the animator in place.
    hero.SetActive(false);
    auto& character = hero.Add<StubCharacter>();
    auto& hub = hero.Add<PlayerController>();
    hero.SetActive(true);
    ASSERT_EQ(hub.animator.Get(), &anim);
    // The clip plays on while root motion is off, and that travel is dropped, not saved up: the
    // later check counts just what the root covers after the switch.
    s.Step(0.3);
    EXPECT_NEAR(hero.transform().position().z, 0, 1e-5);  // root motion is the hub's, and it is off
    character.useRootMotion = true;
    s.Step(1.0);
    EXPECT_NEAR(hero.transform().position().z, 0.5f, 0.02f);  // the half metre the root travels after 0.3 s
}

TEST(PlayerControllerContent, SystemsAreListedByClassNameAndUnknownOnesAreReported) {
    eng::test::SceneFixture s;
    std::vector<std::string> errors;
    // The sink gets a view of the line, so emplace_back makes a string of its own that outlives
    // the call.
    int sink = eng::log::AddSink([&](eng::log::Level level, std::string_view line) {
        if (level == eng::log::Level::Error) errors.emplace_back(line);
    });
    eng::Object* hero = s.Build(R"({"name": "Hero", "components": {
        "Damagable": {}, "PlayerController": {"managedScripts": ["DamageTester", "NoSuchSystem"]}}})");
    // Removed before the first ASSERT, which may leave the test early: the sink refers to the
    // local `errors` and must not outlast it.
    eng::log::RemoveSink(sink);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->Get<PlayerController>()->managedScripts.empty());  // neither names a system
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(PlayerControllerTest, StateCallbacksFollowThePreviousAndCurrentStates) {
    Journal calls;
    a.OnStateEntered.Add([&] { calls.push_back("A+"); });
    a.OnStateExited.Add([&] { calls.push_back("A-"); });
    swing.OnStateEntered.Add([&] { calls.push_back("S+"); });
    swing.OnStateExited.Add([&] { calls.push_back("S-"); });

    hub.SetSystemState(SystemState::Locomotion);  // current and previous both Locomotion
    EXPECT_EQ(calls, Journal{});
    // The old state's exit comes before the new state's entry, each sent to the system mapped
    // under that state.
    hub.SetSystemState(SystemState::Swing);
    EXPECT_EQ(calls, (Journal{"A-", "S+"}));
    // The reset moves the states silently but remembers Swing as the previous one. The next
    // SetSystemState compares previous with current and so reports the change from Swing to
    // Locomotion.
    hub.ResetState();  // no callbacks
    EXPECT_EQ(hub.PreviousSystemState, SystemState::Swing);
    calls.clear();
    hub.SetSystemState(SystemState::Locomotion);  // again, with the previous state Swing
    EXPECT_EQ(calls, (Journal{"S-", "A+"}));
}

TEST_F(PlayerControllerTest, TheEquippedSystemMatchesTheItemTypeExactly) {
    hub.HandleItemEquipped(typeid(SwingItem));
    EXPECT_EQ(hub.CurrentEquippedSystem.Get(), &swing);
    EXPECT_EQ(hub.CurrentEquippedSystemState(), SystemState::Swing);
    // A type_index knows nothing of base classes, so HookItem finds no system. The one equipped
    // before is cleared, not kept.
    hub.HandleItemEquipped(typeid(HookItem));  // a subclass of a listed type
    EXPECT_FALSE(hub.CurrentEquippedSystem);
    hub.HandleItemEquipped(typeid(SwingItem));
    hub.HandleItemUnEquipComplete();
    EXPECT_FALSE(hub.CurrentEquippedSystem);
}

TEST_F(PlayerControllerTest, ResetsClearFocusFlagsAndRefillHealth) {
    // A second hero is needed because the fixture's has no Damagable, which is what IsDead() and
    // the refill of health are checked against here.
    eng::Object& other = CreateInactive("Other");
    other.Add<StubCharacter>();
    auto& health = other.Add<Damagable>();
    auto& hub2 = other.Add<PlayerController>();
    other.SetActive(true);
    health.UpdateHealth(-100);
    EXPECT_TRUE(hub2.IsDead());
    hub2.ResetPlayer(true);
    EXPECT_FALSE(hub2.IsDead());

    b.FocusScript();
    hub.SetSystemState(SystemState::Parkour);
    // The chain sets all three flags. The last check also covers PreventFallingFromLedge, which
    // this test leaves alone.
    hub.IsInAir = hub.isSwing = hub.PreventRotation = true;
    hub.ResetAllStates();
    EXPECT_EQ(hub.FocusedScript(), nullptr);
    EXPECT_EQ(hub.CurrentSystemState, SystemState::Locomotion);
    // The reset goes back to Locomotion but keeps the state it left as the previous one.
    EXPECT_EQ(hub.PreviousSystemState, SystemState::Parkour);
    EXPECT_FALSE(hub.IsInAir || hub.isSwing || hub.PreventRotation || hub.PreventFallingFromLedge);
}

TEST_F(PlayerControllerTest, ACameraMadeAfterTheHeroIsTakenBeforeTheFirstFrameAndLevelled) {
    EXPECT_FALSE(hub.cameraObject);
    eng::Object& camera = Create("Camera");
    camera.Add<eng::Camera>();
    camera.transform().SetEulerAngles({30, 90, 0});  // looking down and to the right
    Frame();
    ASSERT_EQ(hub.cameraObject.Get(), &camera);
    // Only the turn of 90 degrees may remain, which takes +z to +x. With the pitch of 30 left in,
    // forward would be about (0.87, -0.5, 0) and both checks would fail.
    eng::Vec3 forward = hub.CameraPlanarRotation() * eng::kForward;
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
}

TEST_F(PlayerControllerTest, SaveRecordsCarryPositionAndEulerRotation) {
    hero.transform().SetPosition({1, 2, 3});
    hero.transform().SetEulerAngles({0, 270, 0});
    auto saved = hub.CaptureState();
    // A cast to a reference throws if the record is of another type, so the test fails here and
    // not on a bad read later.
    auto& record = dynamic_cast<PlayerSaveData&>(*saved);
    EXPECT_NEAR(record.rotation.y, 270, 1e-3);
    // The pose is wiped so that the values checked below can only come from the record. The angle
    // must come back as 270, not as the equal turn of -90.
    hero.transform().SetPosition({0, 0, 0});
    hero.transform().SetEulerAngles({0, 0, 0});
    hub.RestoreState(record);
    EXPECT_NEAR(hero.transform().position().z, 3, 1e-5);
    EXPECT_NEAR(hero.transform().eulerAngles().y, 270, 1e-3);
}

// Lists the item base type itself. Since types are matched exactly, it serves an item that is a
// plain EquippableItem, as `fists` is.
class HandsSystem : public EquippableSystemBase {
public:
    SystemState State() const override { return SystemState::Combat; }
    std::vector<std::type_index> EquippableItems() const override { return {typeid(QM_ThirdPerson::EquippableItem)}; }
};

TEST(PlayerControllerItems, TheHeldItemPicksTheEquippedSystemAndAResetOutOfPlayEmptiesTheHands) {
    eng::test::AnimationFixture s;
    eng::Object& hero = s.CreateInactive("Hero");
    hero.Add<StubCharacter>();
    auto& equipper = hero.Add<QM_ThirdPerson::ItemEquipper>();
    auto& hands = hero.Add<HandsSystem>();
    auto& hub = hero.Add<PlayerController>();
    hub.managedScripts = {hands};
    hero.SetActive(true);
    QM_ThirdPerson::EquippableItem fists;
    // Equipping goes through the equipper alone; the test never calls the hub's item handler, so
    // this also checks that the hub hears of it.
    equipper.EquipItem(&fists, false);
    EXPECT_EQ(hub.CurrentEquippedSystem.Get(), &hands);
    EXPECT_TRUE(hub.IsItemEquipped());

    // Getting into a car: the hero is out of play when the reset comes, so no routine could put the item away.
    hero.SetActive(false);
    // The lock is on when the reset comes. The reset must empty the hands all the same and leave
    // the lock off.
    equipper.PreventItemSwitching = true;
    hub.ResetAllStates();
    EXPECT_EQ(equipper.EquippedItem, nullptr);
    EXPECT_FALSE(hub.CurrentEquippedSystem);
    EXPECT_FALSE(equipper.PreventItemSwitching);
}

}  // namespace
}  // namespace QM_Core
