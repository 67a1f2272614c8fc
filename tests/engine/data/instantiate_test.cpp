/*
 * Copies objects with Instantiate, from live objects as well as from content, and checks what the
 * copy holds and when its creation hook runs. Lamp is the probe: OnCreate records the brightness
 * it finds, and Poke counts the events that reach it. The order that matters is copy, set fields,
 * activate, since the hook of an inactive copy waits until SetActive(true) and then sees the
 * latest values.
 */
#include "engine/data/instantiate.h"

#include <gtest/gtest.h>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::SceneFixture;

// An enum class is backed by int, so Glow(7) is a valid value although only 0 to 2 have names.
enum class Glow { Off = 0, Dim = 1, Bright = 2 };
constexpr auto EnumNames(Glow) {
    return NameList("Off", "Dim", "Bright");
}

/// Remembers what it saw when created, and counts pokes.
class Lamp : public Component {
public:
    float brightness = 1;
    Glow glow = Glow::Off;
    Quat tilt = Identity();
    Ref<Object> other;
    Event<> OnLit;
    // Content can't supply -1, since brightness has a minimum of 0, so this value means the hook
    // has not run.
    float brightnessAtCreate = -1;
    int pokes = 0;
    int creates = 0;

    void Describe(Fields& f) override {
        f("brightness", brightness, {.min = 0});
        f("glow", glow);
        f("tilt", tilt);
        f("other", other);
        f("OnLit", OnLit);
        f.Method("Poke", &Lamp::Poke);
    }
    void Poke() { ++pokes; }
    void OnCreate() override {
        ++creates;
        brightnessAtCreate = brightness;
    }
};
eng::ComponentRegistration<Lamp> registration("DataTestLamp");

TEST(Instantiate, ReferencesAndBindingsInsideTheCopyPointAtTheCopy) {
    SceneFixture s;
    Object& outside = s.Create("Outside");
    outside.Add<Lamp>();
    Object& post = s.Create("Post");
    Object& bulb = s.Create("Bulb", &post);
    auto& lamp = post.Add<Lamp>();
    lamp.brightness = 3;
    // The copy is compared exactly below, so a detour through rounded angles would show as a
    // difference.
    lamp.tilt = Euler({10, 33.3f, 0.7f});
    bulb.Add<Lamp>().glow = Glow(7);  // No name: copied as its number.
    lamp.other = &bulb;
    bulb.Get<Lamp>()->other = &outside;
    // This target lies inside the copied tree and must be swapped for the new Bulb; the next one
    // lies outside and must be kept.
    lamp.OnLit.bindings.push_back({Ref<Object>(&bulb), "DataTestLamp", "Poke", {}});
    lamp.OnLit.bindings.push_back({Ref<Object>(&outside), "", "Poke", {}});
    bulb.transform().SetLocalPosition({0, 2, 0});

    Object& copy = Instantiate(post, Vec3(10, 0, 0), Identity());
    Object* copiedBulb = copy.Find("Bulb");
    // Fatal, because the pointer is dereferenced below.
    ASSERT_NE(copiedBulb, nullptr);
    auto* copiedLamp = copy.Get<Lamp>();
    EXPECT_EQ(copiedLamp->brightness, 3);
    EXPECT_EQ(copiedLamp->tilt, lamp.tilt);  // Bit for bit.
    EXPECT_EQ(int(copiedBulb->Get<Lamp>()->glow), 7);
    EXPECT_EQ(copiedLamp->other.Get(), copiedBulb);
    EXPECT_EQ(copiedBulb->Get<Lamp>()->other.Get(), &outside);  // Outside the copy: unchanged.
    // The copy stands at (10, 0, 0) unrotated and Bulb keeps its local (0, 2, 0), which adds up to
    // (10, 2, 0).
    EXPECT_EQ(copiedBulb->transform().position(), Vec3(10, 2, 0));

    // Raised on the copy only: its own Bulb and the shared Outside each count one poke, while the
    // source Bulb stays at 0.
    copiedLamp->OnLit.Raise();
    EXPECT_EQ(copiedBulb->Get<Lamp>()->pokes, 1);
    EXPECT_EQ(bulb.Get<Lamp>()->pokes, 0);
    EXPECT_EQ(outside.Get<Lamp>()->pokes, 1);
}

TEST(Instantiate, ACopyOfAnInactiveTemplateStaysInactiveAndKeepsFieldsSetOnIt) {
    SceneFixture s;
    Object& original = s.CreateInactive("Template");
    original.Add<Lamp>().brightness = 2;

    Object& copy = Instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    auto* lamp = copy.Get<Lamp>();
    EXPECT_EQ(lamp->creates, 0);
    // Set between copying and activation, so the hook must see 5 and not the 2 of the template.
    lamp->brightness = 5;
    copy.SetActive(true);
    EXPECT_EQ(lamp->creates, 1);
    EXPECT_EQ(lamp->brightnessAtCreate, 5);
}

TEST(Instantiate, ACopyOfAnActiveObjectRunsItsHooksInsideTheCall) {
    SceneFixture s;
    Object& original = s.Create("Lit");
    original.Add<Lamp>().brightness = 4;
    Object& off = s.Create("Off", &original);
    // The child's own flag is copied too: under an active parent, its Lamp still gets no OnCreate.
    off.SetActive(false);
    off.Add<Lamp>();

    Object& copy = Instantiate(original);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.Get<Lamp>()->creates, 1);
    EXPECT_EQ(copy.Get<Lamp>()->brightnessAtCreate, 4);  // Fields are in before the hooks run.
    Object* copiedOff = copy.Find("Off");
    ASSERT_NE(copiedOff, nullptr);
    EXPECT_FALSE(copiedOff->activeSelf());
    EXPECT_EQ(copiedOff->Get<Lamp>()->creates, 0);
}

TEST(Instantiate, ContentTemplatesFollowTheSameRules) {
    SceneFixture s;
    s.AddContent("props/Lamp", R"({"name": "Lamp", "active": false,
        "components": {"DataTestLamp": {"brightness": 2, "other": "Bulb"}}, "children": [{"name": "Bulb"}]})");
    // Two copies of one template, so a reference resolved once and shared would point at the wrong
    // Bulb in one of them.
    Object* a = s.Instantiate("props/Lamp");
    Object* b = s.Instantiate("props/Lamp");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->Get<Lamp>()->other.Get(), a->Find("Bulb"));
    EXPECT_EQ(b->Get<Lamp>()->other.Get(), b->Find("Bulb"));
    b->Get<Lamp>()->brightness = 7;
    b->SetActive(true);
    EXPECT_EQ(b->Get<Lamp>()->brightnessAtCreate, 7);
}

}  // namespace
}  // namespace eng
