// Trigger and contact callbacks: who hears them, when, and what they carry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/character_capsule.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

// Steps passes this as the frame time, and the tests count on one physics step for each such
// frame: the number of stays and the resting impulse both follow from it.
constexpr float kStep = 0.02f;

/// Writes every callback it gets into a shared journal.
class Listener : public Component {
public:
    // Must be set before the first callback, since Note writes through it unchecked. Scene::Listen
    // does so; a listener added by hand needs it too.
    std::vector<std::string>* journal = nullptr;
    // Enters and stays are both appended, so front() is the first touch and back() the latest
    // step's contact. Stays are left out of the journal.
    std::vector<Contact> contacts;
    Object* deactivateOnEnter = nullptr;

    // A line reads receiver, verb, other, as in "Zone enter Crate". Contacts use touch and
    // untouch, so they cannot be mistaken for trigger events.
    void Note(const char* what, Collider& other) { journal->push_back(name() + " " + what + " " + other.name()); }
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        // Done after the note, so the enter that sets off the deactivation is itself on record.
        if (deactivateOnEnter) deactivateOnEnter->SetActive(false);
    }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnContactEnter(const Contact& c) override {
        Note("touch", *c.otherCollider);
        contacts.push_back(c);
    }
    void OnContactStay(const Contact& c) override { contacts.push_back(c); }
    void OnContactExit(const Contact& c) override { Note("untouch", *c.otherCollider); }
};

struct Scene : PhysicsScene {
    std::vector<std::string> journal;
    Listener& Listen(Collider& c) {
        auto& l = c.object().Add<Listener>();
        l.journal = &journal;
        return l;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Frame(kStep);
    }
    // Compares whole lines over the entire journal, which is never cleared, so counts add up
    // through a test.
    int Count(const std::string& line) const { return int(std::count(journal.begin(), journal.end(), line)); }
};

TEST(Triggers, NeedNoBodyAndComePerPairAsEnterStayExit) {
    Scene s;
    auto& zone = s.Box({0, 0, 0}, {2, 2, 2}, Identity(), "Zone");
    zone.isTrigger = true;
    auto& crate = s.Box({5, 0, 0}, {1, 1, 1}, Identity(), "Crate");
    auto& other = s.Sphere({0, 0, 5}, 0.5f, "Probe");
    other.isTrigger = true;
    s.Listen(zone);
    s.Listen(crate);
    s.Steps(1);
    EXPECT_TRUE(s.journal.empty());
    crate.transform().SetPosition({0.5f, 0, 0});
    other.transform().SetPosition({0, 0, 0.5f});
    // The first of the three steps raises the enter and the other two a stay each, hence the 2
    // below.
    s.Steps(3);
    EXPECT_EQ(s.Count("Zone enter Crate"), 1);
    EXPECT_EQ(s.Count("Crate enter Zone"), 1);
    EXPECT_EQ(s.Count("Zone enter Probe"), 1) << "triggers see other triggers";
    EXPECT_EQ(s.Count("Zone stay Crate"), 2);
    crate.transform().SetPosition({5, 0, 0});
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone exit Crate"), 1);
    EXPECT_EQ(s.Count("Crate exit Zone"), 1);
    // Only the crate left. The probe still overlaps, so its pair must go on undisturbed.
    EXPECT_EQ(s.Count("Zone exit Probe"), 0);
}

TEST(Triggers, FollowTheLayerMatrix) {
    Scene s;
    auto& zone = s.Box({0, 0, 0}, {2, 2, 2}, Identity(), "Zone");
    zone.isTrigger = true;
    auto& crate = s.Box({0.5f, 0, 0}, {1, 1, 1}, Identity(), "Crate");
    crate.object().SetLayer(5);
    s.physics.SetLayerCollision(0, 5, false);
    s.Listen(zone);
    s.Steps(2);
    EXPECT_TRUE(s.journal.empty());
    // Nothing has moved since the boxes were placed overlapping; the changed matrix alone must
    // bring the enter on the next step.
    s.physics.SetLayerCollision(0, 5, true);
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone enter Crate"), 1);
}

TEST(Triggers, EnablingIntoAnOverlapEntersAndDisablingOrDestroyingRaisesNoExit) {
    Scene s;
    auto& zone = s.Box({0, 0, 0}, {2, 2, 2}, Identity(), "Zone");
    zone.isTrigger = true;
    auto& a = s.Box({0.2f, 0, 0}, {1, 1, 1}, Identity(), "A");
    auto& b = s.Box({-0.2f, 0, 0}, {1, 1, 1}, Identity(), "B");
    // Switched off before the first step, so that step finds B alone and the later enabling is
    // what brings A in.
    a.SetEnabled(false);
    s.Listen(zone);
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone enter B"), 1);
    a.SetEnabled(true);
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone enter A"), 1);
    a.SetEnabled(false);
    // The two ways of vanishing are tried together: A still exists but is disabled, B is gone, and
    // its reference must not be used from here on.
    s.world.Destroy(b.object());
    s.Steps(2);
    EXPECT_EQ(s.Count("Zone exit A"), 0);
    EXPECT_EQ(s.Count("Zone exit B"), 0);
    a.SetEnabled(true);
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone enter A"), 2) << "back in: a new enter";
}

TEST(Triggers, EventsForSomethingDeactivatedMeanwhileAreDropped) {
    Scene s;
    auto& zone = s.Box({0, 0, 0}, {2, 2, 2}, Identity(), "Zone");
    zone.isTrigger = true;
    s.Box({0.2f, 0, 0}, {1, 1, 1}, Identity(), "First");
    auto& second = s.Box({-0.2f, 0, 0}, {1, 1, 1}, Identity(), "Second");
    s.Listen(second);
    // The zone's first enter switches the second crate off before its own enter is delivered.
    s.Listen(zone).deactivateOnEnter = &second.object();
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone enter First"), 1);
    EXPECT_EQ(s.Count("Zone enter Second"), 0);
    EXPECT_EQ(s.Count("Second enter Zone"), 0);
}

TEST(Contacts, CarryPointNormalVelocityImpulseAndTheOtherBody) {
    Scene s;
    auto& floor = s.Box({0, -0.5f, 0}, {10, 1, 10}, Identity(), "Floor");
    auto& body = s.BoxBody({0, 1, 0}, Vec3(1), 2, "Crate");
    auto& onBody = s.Listen(*body.Get<Collider>());
    auto& onFloor = s.Listen(floor);
    onFloor.SetEnabled(false);  // Disabled components hear contacts too.
    // The crate's underside starts 0.5 m up and lands after about 0.32 s, or 16 steps. The rest of
    // the 60 leave it lying still, so the last contact shows the resting load.
    s.Steps(60);
    ASSERT_EQ(s.Count("Crate touch Floor"), 1);
    ASSERT_EQ(s.Count("Floor touch Crate"), 1);
    const Contact& first = onBody.contacts.front();
    EXPECT_EQ(first.otherCollider, &floor);
    // The floor has a collider but no rigid body, so there is no other body to report.
    EXPECT_EQ(first.otherBody, nullptr);
    EXPECT_LT(Angle(first.normal, kUp), 1) << "toward the receiver";
    EXPECT_NEAR(first.point.y, 0, 0.05f);
    // Falling 0.5 m: about 3.1 m/s down before the solver; the floor, seen from the crate, comes up.
    EXPECT_NEAR(first.relativeVelocity.y, std::sqrt(2 * 9.81f * 0.5f), 0.3f);
    // The impulse is mass times the speed taken away: 2 kg at about 3.1 m/s gives some 6.3,
    // against a limit of 5.
    EXPECT_GT(first.impulse.y, 2 * 2.5f) << "stops 2 kg falling at over 2.5 m/s";
    const Contact& seen = onFloor.contacts.front();
    EXPECT_EQ(seen.otherBody, &body);
    EXPECT_LT(Angle(seen.normal, -kUp), 1);
    // Each side sees the other's velocity relative to its own, so the same touch carries opposite
    // signs to the two listeners.
    EXPECT_NEAR(seen.relativeVelocity.y, -first.relativeVelocity.y, 1e-4f);
    // Resting: stays carry the weight, m·g·dt a step.
    EXPECT_NEAR(onBody.contacts.back().impulse.y, 2 * 9.81f * kStep, 0.05f);
    body.transform().SetPosition({0, 5, 0});
    s.Steps(1);
    EXPECT_EQ(s.Count("Crate untouch Floor"), 1);
}

TEST(Contacts, FollowTheLayerMatrixIncludingLayersChangedAtRunTime) {
    Scene s;
    auto& floor = s.Box({0, -0.5f, 0}, {10, 1, 10}, Identity(), "Floor");
    auto& ghost = s.BoxBody({0, 1, 0}, Vec3(1), 1, "Ghost");
    auto& crate = s.BoxBody({3, 1, 0}, Vec3(1), 1, "Crate");
    s.physics.SetLayerCollision(0, 5, false);
    ghost.object().SetLayer(5);
    floor.object().SetLayer(0);
    s.Listen(floor);
    s.Steps(1);
    // The crate has already been simulated for one step on its old layer, unlike the ghost, so the
    // new layer must take effect on a body in motion.
    crate.object().SetLayer(5);  // Before it reaches the floor.
    s.Steps(60);
    // Free fall over 61 steps is about 7 m. The floor's underside is at y = -1, so below -2 a body
    // has gone right through.
    EXPECT_LT(ghost.transform().position().y, -2) << "falls through";
    EXPECT_LT(crate.transform().position().y, -2);
    EXPECT_TRUE(s.journal.empty());
}

TEST(Contacts, ReachAChildCollidersOwnObjectAndComeAgainstKinematicBodies) {
    Scene s;
    Object& root = s.Create("Cart");
    root.transform().SetPosition({0, 0.6f, 0});
    root.Add<RigidBody>();
    Object& wheel = s.Create("Wheel", &root);
    // The wheel's centre ends up at y = 0.3 with a radius of 0.3, so it starts out just touching
    // the platform, whose top is at y = 0.
    wheel.transform().SetLocalPosition({0, -0.3f, 0});
    auto& wheelCollider = wheel.Add<SphereCollider>();
    wheelCollider.radius = 0.3f;
    auto& platform = s.BoxBody({0, -0.5f, 0}, {4, 1, 4}, 1, "Platform");
    // Kinematic, the platform stays in place under the cart instead of falling with it.
    platform.isKinematic = true;
    s.Listen(wheelCollider);
    auto& onRoot = root.Add<Listener>();
    onRoot.journal = &s.journal;
    s.Steps(30);
    EXPECT_EQ(s.Count("Wheel touch Platform"), 1) << "the collider's own object";
    EXPECT_EQ(s.Count("Cart touch Platform"), 1) << "and the body's";
}

TEST(Triggers, ABoxWalkedThroughFrameByFrameEntersOnceAndStays) {
    Scene s;
    auto& zone = s.Box({0, 0, 0}, {2, 10, 2}, Identity(), "Zone");
    zone.isTrigger = true;
    auto& walker = s.Box({5, 0, 0}, {0.6f, 1.8f, 0.6f}, Identity(), "Walker");
    s.Listen(zone);
    for (int i = 0; i < 60; ++i) {
        // The walker goes from x = 5 to -0.9 in steps of 0.1. The boxes overlap while |x| is below
        // 1.3, so it enters once, passes the centre at i = 50 and is still inside at the end.
        walker.transform().SetPosition({5 - i * 0.1f, 0, 0});
        s.Frame(1.0 / 60);
    }
    // Inside all the way, the middle included, where the two boxes share a centre.
    EXPECT_EQ(s.Count("Zone enter Walker"), 1);
    EXPECT_EQ(s.Count("Zone exit Walker"), 0);
}

// The trigger pass keeps what it found while nothing moves; each case lets the scene rest first, so that the kept
// finds answer, then changes one thing and expects the zone to see it at once, and to let go when it is undone.
struct RestingCase {
    // Shown when a case fails, and also read by the test: a text containing "switched" marks a
    // case whose undoing raises no exit.
    const char* what;
    /// Builds the scene round a zone, a trigger box 2 m wide at the origin, and returns the change; the other
    /// collider is named "Other".
    std::function<std::function<void(bool)>(Scene&, BoxCollider& zone)> build;
};

const RestingCase kRestingCases[] = {
    {"a collider written into a resting trigger",
     [](Scene& s, BoxCollider&) {
         auto& box = s.Box({3, 0, 0}, Vec3(1), Identity(), "Other");
         // box is a reference already, so the capture refers to the collider in the scene and
         // stays valid after this lambda returns. At 1.4 the box reaches in to x = 0.9, past the
         // zone's face at 1.
         return [&box](bool in) { box.transform().SetPosition({in ? 1.4f : 3.0f, 0, 0}); };
     }},
    {"a resting trigger written onto a resting collider",
     [](Scene& s, BoxCollider& zone) {
         s.Box({3, 0, 0}, Vec3(1), Identity(), "Other");
         // Moved to 2, the zone spans 1 to 3 and takes in the box's near face at 2.5.
         return [&zone](bool in) { zone.transform().SetPosition({in ? 2.0f : 0.0f, 0, 0}); };
     }},
    {"a trigger written onto another resting trigger",
     [](Scene& s, BoxCollider&) {
         auto& sphere = s.Sphere({0, 0, 3}, 0.5f, "Other");
         sphere.isTrigger = true;
         return [&sphere](bool in) { sphere.transform().SetPosition({0, 0, in ? 1.3f : 3.0f}); };
     }},
    // A sphere of 0.5 m by the zone's corner at (1.3, 1.3, 1.3): the bounds meet, the shapes are 0.52 m apart.
    {"bounds that meet round a corner, then the shapes",
     [](Scene& s, BoxCollider&) {
         auto& sphere = s.Sphere(Vec3(1.3f), 0.5f, "Other");
         // At 1.25 the centre is 0.25·√3, about 0.43 m, from the corner, which is less than the
         // radius.
         return [&sphere](bool in) { sphere.transform().SetPosition(Vec3(in ? 1.25f : 1.3f)); };
     }},
    {"a collider by the corner scaled where it stands",
     [](Scene& s, BoxCollider&) {
         auto& sphere = s.Sphere(Vec3(1.3f), 0.5f, "Other");
         // The radius grows to 0.6 m and so covers the 0.52 m to the corner, while the position
         // stays the same.
         return [&sphere](bool in) { sphere.transform().SetLocalScale(Vec3(in ? 1.2f : 1.0f)); };
     }},
    {"a resting trigger moved toward a collider by its corner",
     [](Scene& s, BoxCollider& zone) {
         s.Sphere(Vec3(1.3f), 0.5f, "Other");
         // The zone's corner moves to 1.1 on each axis, leaving 0.2·√3, about 0.35 m, to the
         // sphere's centre.
         return [&zone](bool in) { zone.transform().SetPosition(Vec3(in ? 0.1f : 0.0f)); };
     }},
    {"a resting trigger scaled where it stands toward a collider by its corner",
     [](Scene& s, BoxCollider& zone) {
         s.Sphere(Vec3(1.3f), 0.5f, "Other");
         return [&zone](bool in) { zone.transform().SetLocalScale(Vec3(in ? 1.1f : 1.0f)); };
     }},
    {"a collider scaled into a resting trigger where it stands",
     [](Scene& s, BoxCollider&) {
         auto& box = s.Box({2, 0, 0}, Vec3(1), Identity(), "Other");
         // Scaled by 2.4, the box reaches 1.2 m from its centre at x = 2, in to 0.8.
         return [&box](bool in) { box.transform().SetLocalScale(Vec3(in ? 2.4f : 1.0f)); };
     }},
    {"a character capsule walked into a static trigger",
     [](Scene& s, BoxCollider&) {
         Object& o = s.Create("Other");
         o.transform().SetPosition({2.5f, 0, 0});
         auto& capsule = o.Add<CharacterCapsule>();
         capsule.radius = 0.4f;
         // Move is relative, so the change works only if true and false alternate, as they do in
         // the test. Going in, the centre comes to x = 1.2 and the side to 0.8.
         return [&capsule](bool in) { capsule.Move({in ? -1.3f : 1.3f, 0, 0}); };
     }},
    {"a character capsule grown into a trigger above it",
     [](Scene& s, BoxCollider& zone) {
         zone.transform().SetPosition({0, 3, 0});
         Object& o = s.Create("Other");
         auto& capsule = o.Add<CharacterCapsule>();
         capsule.radius = 0.4f;
         capsule.height = 2;
         // Only a field is written here, not the transform. Half of the added 2.4 m goes upward,
         // which lifts the top by 1.2 m past the zone's underside at y = 2.
         return [&capsule](bool in) { capsule.height = in ? 4.4f : 2.0f; };
     }},
    {"a collider moved within its resting body",
     [](Scene& s, BoxCollider&) {
         auto& body = s.BoxBody({4, 0, 0}, Vec3(1), 1, "Cart");
         body.isKinematic = true;
         Object& arm = s.Create("Other", &body.object());
         arm.transform().SetLocalPosition({1, 0, 0});
         auto& box = arm.Add<BoxCollider>();
         box.size = Vec3(0.5f);
         // The cart's own box stays outside at x = 3.5 to 4.5. Only the child moves, from x = 5 to
         // x = 1, where it straddles the zone's face.
         return [&arm](bool in) { arm.transform().SetLocalPosition({in ? -3.0f : 1.0f, 0, 0}); };
     }},
    {"a collider switched on inside a resting trigger",
     [](Scene& s, BoxCollider&) {
         auto& box = s.Box({0.5f, 0, 0}, Vec3(1), Identity(), "Other");
         box.SetEnabled(false);
         return [&box](bool in) { box.SetEnabled(in); };
     }},
};

TEST(Triggers, SeeAtOnceWhatChangesInASceneAtRest) {
    for (const RestingCase& c : kRestingCases) {
        SCOPED_TRACE(c.what);
        Scene s;
        auto& zone = s.Box({0, 0, 0}, {2, 2, 2}, Identity(), "Zone");
        zone.isTrigger = true;
        s.Listen(zone);
        auto change = c.build(s, zone);
        s.Steps(5);
        // The message is evaluated only if the check fails, and then the journal has a first line
        // to show.
        EXPECT_TRUE(s.journal.empty()) << s.journal.front();
        change(true);
        s.Steps(1);
        EXPECT_EQ(s.Count("Zone enter Other"), 1);
        s.Steps(3);
        EXPECT_EQ(s.Count("Zone stay Other"), 3);
        change(false);
        s.Steps(1);
        // Switching a collider off raises no exit; every other undoing does.
        bool switched = std::string(c.what).find("switched") != std::string::npos;
        EXPECT_EQ(s.Count("Zone exit Other"), switched ? 0 : 1);
        s.Steps(3);
        // Still the 3 stays from before: the count is cumulative, so any stay after parting would
        // raise it.
        EXPECT_EQ(s.Count("Zone stay Other"), 3) << "nothing more once apart";
        // Repeated because a find kept from the first visit, or from the time apart, could give a
        // wrong answer on the second.
        change(true);
        s.Steps(1);
        EXPECT_EQ(s.Count("Zone enter Other"), 2) << "and in again";
    }
}

}  // namespace
}  // namespace eng
