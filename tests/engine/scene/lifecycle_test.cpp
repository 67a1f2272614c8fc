// Hooks of components across activation, frames and destruction, re-entry included.

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/ref.h"
#include "probe.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::AddProbe;
using test::Journal;
using test::Labels;
using test::Probe;
using Lines = std::vector<std::string>;

/// A frame of exactly one physics step, so that every per-frame hook shows once a frame.
constexpr double kStepFrame = 0.02;

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still writes to it
    test::SceneFixture s;

    void Frame() { s.Frame(kStepFrame); }
    // Hands over the lines so far and empties the journal, so the next check sees only what came
    // after.
    Lines Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, EveryHookRunsByOrderValueThenCreation) {
    // Created first but with the highest order value, so it has to come last below. The two probes
    // of value 0 keep their order of creation, and having a parent changes nothing for b.
    AddProbe(s.Create("camera"), journal, +1);
    AddProbe(s.Create("a"), journal, 0);
    AddProbe(s.Create("hub"), journal, -20);
    Object& parent = s.Create("parent");
    AddProbe(s.Create("b", &parent), journal, 0);
    Frame();
    s.world.UnloadScene();
    const Lines expected{"hub", "a", "b", "camera"};
    // Create and enable are left out, as they run while a component is being added, before there
    // is a set to sort.
    for (const char* hook : {"start", "fixed", "update", "late", "disable", "destroy"})
        EXPECT_EQ(Labels(journal, hook), expected) << hook;
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstUpdateOnceAndNotUntilFirstEnabled) {
    // Starting inactive gives the test time to disable the probe before any hook has run.
    Object& o = s.CreateInactive("o");
    Probe& p = AddProbe(o, journal);
    p.SetEnabled(false);
    o.SetActive(true);
    Frame();
    Frame();
    // Activation runs create even on a disabled component, but enable and start wait until it is
    // switched on.
    EXPECT_EQ(Take(), (Lines{"o:create"}));

    p.SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"o:enable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"o:start", "o:fixed", "o:update", "o:late"}));

    // Neither way of switching off and on brings a second start, and two rounds of it still leave
    // one update a frame.
    p.SetEnabled(false);
    p.SetEnabled(true);
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    EXPECT_EQ(Labels(journal, "start"), Lines{});
    EXPECT_EQ(Labels(journal, "update"), Lines{"o"});
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHookUntilFirstActivatedAndCreateRunsOnDisabledComponents) {
    Object& root = s.CreateInactive("root");
    Object& child = s.Create("child", &root);
    AddProbe(root, journal);
    Probe& off = AddProbe(child, journal);
    off.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), Lines{});
    // The child's own flag stays set under an inactive parent; only the combined state is off.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    // The whole subtree is created and enabled inside the call; starts wait for the frame.
    root.SetActive(true);
    // The child gets no enable because its component is disabled, though its object is now active.
    EXPECT_EQ(Take(), (Lines{"root:create", "root:enable", "child:create"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"root:start", "root:fixed", "root:update", "root:late"}));
}

TEST_F(LifecycleTest, SettingTheStateAnObjectAlreadyHasRunsNothing) {
    Object& o = s.Create("o");
    AddProbe(o, journal);
    // Drops the create and enable lines that adding the probe wrote.
    Take();
    o.SetActive(true);
    EXPECT_EQ(Take(), Lines{});
    o.SetActive(false);
    // The second call finds the object already inactive, so there is one disable line and not two.
    o.SetActive(false);
    EXPECT_EQ(Take(), Lines{"o:disable"});
}

TEST_F(LifecycleTest, InactiveChildrenStillFollowTheirParent) {
    Object& parent = s.Create("parent");
    Object& child = s.Create("child", &parent);
    child.transform().SetLocalPosition({0, 0, 1});
    child.SetActive(false);
    parent.transform().SetPosition({5, 0, 0});
    // The parent's (5, 0, 0) plus the local (0, 0, 1). Activity gates hooks, not the hierarchy of
    // transforms.
    EXPECT_EQ(child.transform().position(), Vec3(5, 0, 1));
}

// One row of the table below: the hook in which the object switches itself off, and the journal
// expected before and after it is switched on again.
struct SelfDeactivation {
    const char* hook;
    Lines untilFirstFrames;   ///< From adding the component through two frames.
    Lines afterReactivation;  ///< Activating again, then one frame.
};

class DeactivatesItselfTest : public LifecycleTest, public ::testing::WithParamInterface<SelfDeactivation> {};

TEST_P(DeactivatesItselfTest, FromAnyHookAndComesBackWhole) {
    const SelfDeactivation& c = GetParam();
    Object& o = s.Create("o");
    // The rows count on the action firing only the first time its hook runs; otherwise the object
    // would switch itself off again after the reactivation.
    o.Add<Probe>(&journal, "o", 0, Probe::Actions{{c.hook, [](Probe& p) { p.object().SetActive(false); }}});
    Frame();
    // The second frame has to add nothing, since the object is off by then.
    Frame();
    EXPECT_EQ(Take(), c.untilFirstFrames);
    EXPECT_FALSE(o.activeSelf());
    o.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), c.afterReactivation);
}

// Two rules show in the rows. Switching off in a hook ends the frame for that object, so a disable
// in fixed is followed by neither update nor late. A start that has run is not repeated, so only
// the create and enable rows have one after reactivation; the create row also lacks a disable, as
// nothing had been enabled yet.
INSTANTIATE_TEST_SUITE_P(
    Hooks, DeactivatesItselfTest,
    ::testing::Values(
        SelfDeactivation{"create", {"o:create"}, {"o:enable", "o:start", "o:fixed", "o:update", "o:late"}},
        SelfDeactivation{
            "enable", {"o:create", "o:enable", "o:disable"}, {"o:enable", "o:start", "o:fixed", "o:update", "o:late"}},
        SelfDeactivation{
            "start", {"o:create", "o:enable", "o:start", "o:disable"}, {"o:enable", "o:fixed", "o:update", "o:late"}},
        SelfDeactivation{"fixed",
                         {"o:create", "o:enable", "o:start", "o:fixed", "o:disable"},
                         {"o:enable", "o:fixed", "o:update", "o:late"}},
        SelfDeactivation{"update",
                         {"o:create", "o:enable", "o:start", "o:fixed", "o:update", "o:disable"},
                         {"o:enable", "o:fixed", "o:update", "o:late"}},
        SelfDeactivation{"late",
                         {"o:create", "o:enable", "o:start", "o:fixed", "o:update", "o:late", "o:disable"},
                         {"o:enable", "o:fixed", "o:update", "o:late"}}),
    [](const auto& info) { return std::string(info.param.hook); });

TEST_F(LifecycleTest, ActivationNestsInsideHooks) {
    Object& other = s.CreateInactive("other");
    AddProbe(other, journal);
    Object& o = s.Create("o");
    AddProbe(o, journal, 0, {{"enable", [&](Probe&) { other.SetActive(true); }}});
    // The other object is created and enabled completely within the hook of the first, not queued
    // until it returns.
    EXPECT_EQ(Take(), (Lines{"o:create", "o:enable", "other:create", "other:enable"}));
}

TEST_F(LifecycleTest, ReactivatingInsideOwnDisableOrEnableLeavesOneRegistration) {
    Object& a = s.Create("a");
    // Turns the object on again while it is still being turned off; the inner call has the last
    // word.
    AddProbe(a, journal, 0, {{"disable", [](Probe& p) { p.object().SetActive(true); }}});
    Object& b = s.Create("b");
    AddProbe(b, journal, 0, {{"enable", [](Probe& p) {
                                  p.object().SetActive(false);
                                  p.object().SetActive(true);
                              }}});
    a.SetActive(false);
    EXPECT_TRUE(a.activeInHierarchy());
    Take();
    Frame();
    Frame();
    // Two frames, one update each. A registration left over from the nested switching would show a
    // name twice in a frame.
    EXPECT_EQ(Labels(journal, "update"), (Lines{"a", "b", "a", "b"}));
    EXPECT_EQ(Labels(journal, "start"), (Lines{"a", "b"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheFrameEndAndTakesTheChildren) {
    Object& parent = s.Create("parent");
    AddProbe(parent, journal);
    Object& child = s.Create("child", &parent);
    AddProbe(child, journal);
    Object& killer = s.Create("killer");
    // The killer was created last, so parent and child have already had their update when it
    // strikes; late is the first hook they miss.
    AddProbe(killer, journal, 0, {{"update", [&](Probe& p) { p.world().Destroy(parent); }}});
    Ref<Object> parentRef(parent), childRef(child);
    Frame();
    // Destroyed ones miss the rest of the frame's hooks but are freed only at its end.
    EXPECT_EQ(Labels(journal, "late"), Lines{"killer"});
    EXPECT_EQ(Labels(journal, "destroy"), (Lines{"parent", "child"}));
    // References empty themselves once the objects are freed, for the child as well, which nobody
    // destroyed directly.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(s.world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyAskedTwiceWithAndWithoutDelayRunsTheHooksOnce) {
    Object& o = s.Create("o");
    AddProbe(o, journal);
    s.world.Destroy(o, 0.5f);
    s.world.Destroy(o, 0.1f);
    // The plain requests overtake the delayed ones, so the object goes at the end of the first
    // frame, and the second frame must not run its hooks again.
    s.world.Destroy(o);
    s.world.Destroy(o);
    Frame();
    Frame();
    EXPECT_EQ(Labels(journal, "destroy"), Lines{"o"});
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    Object& o = s.Create("o");
    AddProbe(o, journal);
    Ref<Object> ref(o);
    s.world.Destroy(o, 0.5f);
    s.world.time().timeScale = 0;
    // Twice the delay in real time, but no game time at all.
    s.Step(1.0);
    EXPECT_TRUE(ref);
    s.world.time().timeScale = 1;
    // Game time reaches 0.45 s, just short of the delay; the next step takes it to 0.55 s, past
    // it.
    s.Step(0.45);
    EXPECT_TRUE(ref);
    s.Step(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ADuplicateThatDestroysItselfInCreateNeverStarts) {
    int instances = 0;
    auto singleton = [&](Object& o) {
        AddProbe(o, journal, 0, {{"create", [&](Probe& p) {
                                      // The second instance asks for its own destruction before
                                      // its start is due. It never starts or updates, yet still
                                      // gets its destroy hook.
                                      if (++instances > 1) p.world().Destroy(p.object());
                                  }}});
    };
    singleton(s.Create("first"));
    singleton(s.Create("second"));
    Frame();
    Frame();
    EXPECT_EQ(Labels(journal, "start"), Lines{"first"});
    EXPECT_EQ(Labels(journal, "update"), (Lines{"first", "first"}));
    EXPECT_EQ(Labels(journal, "destroy"), Lines{"second"});
}

TEST_F(LifecycleTest, ReferencesToTheDestroyedReadEmptyYetStayDistinctAsKeys) {
    Object& a = s.Create("a");
    Object& b = s.Create("b");
    Ref<Object> ra(a), rb(b), ra2(a);
    Ref<Probe> probe(AddProbe(a, journal));
    s.world.Destroy(a);
    s.world.Destroy(b);
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(ra == nullptr);
    // Tells a reference whose object is gone from one that was never set, though both compare
    // equal to null.
    EXPECT_TRUE(ra.WasSet());
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == ra2);
    std::unordered_set<Ref<Object>> keys{ra, rb, ra2};
    // Three references, two identities. A dead reference keeps the identity of what it pointed to,
    // so it can still be found in sets and maps after the destruction.
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(ra < rb || rb < ra);
}

TEST_F(LifecycleTest, UnloadRunsEveryDisableThenEveryDestroyBeforeFreeingAnything) {
    std::vector<Ref<Probe>> all;
    Lines freedTooEarly;
    // Runs in the disable and destroy hooks of the three probes and looks at every probe through
    // its reference. One that is already empty means memory was freed while hooks were still to
    // come, and the label tells whose hook noticed.
    auto watch = [&](Probe& p) {
        for (auto& r : all)
            if (!r) freedTooEarly.push_back(p.label);
    };
    Object& root = s.Create("root");
    Object& child = s.Create("child", &root);
    Object& other = s.Create("other");
    for (Object* o : {&root, &child, &other})
        all.emplace_back(AddProbe(*o, journal, 0, {{"disable", watch}, {"destroy", watch}}));
    Object& kept = s.Create("kept");
    AddProbe(kept, journal);
    // A persistent object sits out the unload: its probe adds no line to the journal, and it is
    // the one object counted at the end.
    s.world.MakePersistent(kept);
    Frame();
    Take();

    s.world.UnloadScene();
    EXPECT_EQ(journal, (Lines{"root:disable", "child:disable", "other:disable", "root:destroy", "child:destroy",
                              "other:destroy"}));
    EXPECT_EQ(freedTooEarly, Lines{});
    for (auto& r : all)
        EXPECT_FALSE(r);
    EXPECT_EQ(s.world.ObjectCount(), 1u);
}

// Hooks that reach into what is being destroyed; each once freed memory still in use.
struct Meddling {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    const char* hook;
    std::function<void(Probe&)> action;
};

class MeddlesWhileDestroyedTest : public LifecycleTest, public ::testing::WithParamInterface<Meddling> {};

// The sibling that the actions reach for: a routine that never ends by itself and a call that does
// nothing.
class Idle : public Component {
public:
    Routine Forever() {
        for (;;)
            co_await NextFrame();
    }
    void Nothing() {}
};

TEST_P(MeddlesWhileDestroyedTest, IsSafe) {
    Object& o = s.Create("o");
    // The actions rely on this layout: an Idle on the same object for Get, and one child for
    // children().front().
    AddProbe(o, journal, 0, {{GetParam().hook, GetParam().action}});
    o.Add<Idle>();
    AddProbe(s.Create("child", &o), journal);
    s.world.Destroy(o);
    Frame();
    // A second frame for requests that were made during the teardown itself.
    Frame();
    // Objects an action creates have to be gone too, either along with the parent they were given
    // or, like the keeper, by a request of their own. A routine started in the middle of the
    // teardown must not go on running either.
    EXPECT_EQ(s.world.ObjectCount(), 0u);
    EXPECT_EQ(s.world.routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, MeddlesWhileDestroyedTest,
    ::testing::Values(Meddling{"DestroysASibling", "destroy", [](Probe& p) { p.world().Destroy(*p.Get<Idle>()); }},
                      Meddling{"StartsASiblingRoutine", "disable",
                               [](Probe& p) {
                                   Idle* idle = p.Get<Idle>();
                                   idle->StartRoutine(idle->Forever());
                               }},
                      Meddling{"SchedulesASiblingCall", "destroy",
                               [](Probe& p) { p.Get<Idle>()->CallLater("x", 0, &Idle::Nothing); }},
                      Meddling{"AddsAComponent", "destroy", [](Probe& p) { p.object().Add<Probe>(nullptr, "late"); }},
                      Meddling{"TogglesItself", "disable",
                               [](Probe& p) {
                                   // Enabling again inside its own disable must not keep a
                                   // component registered whose object is on its way out.
                                   p.SetEnabled(false);
                                   p.SetEnabled(true);
                               }},
                      Meddling{"CreatesAChild", "destroy",
                               [](Probe& p) { AddProbe(p.world().CreateObject("new", &p.object()), *p.journal); }},
                      Meddling{"AdoptsAnObject", "disable",
                               [](Probe& p) { p.world().CreateObject("adopted").SetParent(&p.object()); }},
                      Meddling{"ReparentsItsChildAway", "destroy",
                               [](Probe& p) {
                                   Object& keeper = p.world().CreateObject("keeper");
                                   // The child is due to be destroyed with its parent and changes
                                   // parent midway. Destroying the keeper then asks for the same
                                   // child a second time.
                                   p.object().children().front()->SetParent(&keeper);
                                   p.world().Destroy(keeper);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, PersistenceFollowsTheWholeSubtreeWhenReparented) {
    Object& kept = s.Create("kept");
    s.world.MakePersistent(kept);
    Object& branch = s.Create("branch");
    Object& leaf = s.Create("leaf", &branch);
    // Only the branch is moved, after its leaf was attached, so the leaf can become persistent
    // only if the change is passed down. Otherwise the unload would take it and leave two objects
    // instead of three.
    branch.SetParent(&kept);
    s.world.UnloadScene();
    EXPECT_EQ(s.world.ObjectCount(), 3u);
    EXPECT_TRUE(leaf.persistent());
}

}  // namespace
}  // namespace eng
