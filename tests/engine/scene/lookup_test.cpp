// Finding components and objects, layers and tags, and reparenting.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/tween/tweens.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

/// An interface a component may implement, as the game's ports do.
class Interactable {
public:
    virtual ~Interactable() = default;
    virtual int Priority() const = 0;
};

// Sits between Component and Lever so that a lookup by a middle base class can be tried.
class Part : public Component {};
// Interactable has no tie to Component, so a lookup by it has to cross from one base of the object
// to the other.
class Lever : public Part, public Interactable {
public:
    int priority = 0;
    int Priority() const override { return priority; }
};

struct LookupTest : ::testing::Test {
    test::SceneFixture s;
};

TEST_F(LookupTest, ComponentsByClassBaseClassOrInterfaceInComponentOrderDisabledOnesIncluded) {
    Object& root = s.Create("root");
    Object& child = s.Create("child", &root);
    Object& sleeping = s.Create("sleeping", &child);
    Lever& first = child.Add<Lever>();
    first.priority = 1;
    // Disabled before the second lever is added: the lookups below still return it, so the order
    // of adding decides and the enabled state does not.
    first.SetEnabled(false);
    child.Add<Lever>().priority = 2;
    Lever& deep = sleeping.Add<Lever>();
    // Only the object goes inactive here; its lever stays enabled, so the object's state alone is
    // what hides it from the searches.
    sleeping.SetActive(false);

    EXPECT_EQ(child.Get<Interactable>(), &first);
    EXPECT_EQ(child.Get<Part>(), &first);
    std::vector<Interactable*> all;
    child.GetAll(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Priority(), 2);

    // The root has no lever of its own, so the search goes down and stops at the first one on the
    // child.
    EXPECT_EQ(root.GetInChildren<Lever>(), &first);
    EXPECT_EQ(sleeping.transform().GetInParent<Lever>(), &first);  // the inactive one is skipped
    EXPECT_EQ(sleeping.transform().GetInParent<Lever>(true), &deep);
    std::vector<Lever*> levers;
    root.GetAllInChildren(levers);
    EXPECT_EQ(levers.size(), 2u);
    // Emptied first, so that the count of 3 comes from this call alone: two on the child and one
    // on the inactive object.
    levers.clear();
    root.GetAllInChildren(levers, true);
    EXPECT_EQ(levers.size(), 3u);
    // A plain Get looks at the object itself and not below it.
    EXPECT_EQ(root.Get<Lever>(), nullptr);

    s.world.Destroy(first);
    EXPECT_EQ(child.Get<Lever>()->priority, 2);  // one on its way out is no longer found
}

TEST_F(LookupTest, ObjectsByNamePathAndTag) {
    Object& root = s.Create("city");
    Object& shop = s.Create("shop", &root);
    Object& door = s.Create("door", &shop);
    door.SetTag("Exit");
    // A second "door", inactive and at the root, which the search by name must pass over.
    Object& hidden = s.Create("door");
    hidden.SetActive(false);

    EXPECT_EQ(s.world.Find("door"), &door);
    EXPECT_EQ(s.world.Find("city/shop/door"), &door);
    EXPECT_EQ(s.world.Find("shop/door"), nullptr);  // a path starts at a root
    // Searched from an object, the path starts with a child's name and leaves out the object's
    // own.
    EXPECT_EQ(root.Find("shop/door"), &door);
    EXPECT_EQ(s.world.FindWithTag("Exit"), &door);
    door.SetActive(false);
    EXPECT_EQ(s.world.Find("door"), nullptr);
    // Both doors are inactive by now; with inactive ones included, the one made first is returned.
    EXPECT_EQ(s.world.Find("door", true), &door);
    EXPECT_EQ(s.world.FindWithTag("Exit"), nullptr);
    EXPECT_EQ(door.Path(), "city/shop/door");
}

TEST_F(LookupTest, ThirtyTwoNamedLayers) {
    Layers& layers = s.world.layers();
    layers.SetName(8, "Hero");
    layers.SetName(31, "Last");
    EXPECT_EQ(layers.Index("Hero"), 8);
    EXPECT_EQ(layers.Index("Nope"), -1);
    // "Default" is bit 0 without being named here and "Last" is bit 31, so the mask is 0x80000001.
    // The shift needs the unsigned 1u to reach the top bit.
    EXPECT_EQ(layers.Mask({"Default", "Last"}), 1u | (1u << 31));
    // An unknown name adds no bit, although Index answers -1 for it.
    EXPECT_EQ(layers.Mask({"Nope"}), 0u);
    EXPECT_EQ(Layers::kDefaultQueryMask & (1u << Layers::kIgnoreRaycast), 0u);
    Object& o = s.Create("o");
    o.SetLayer(31);
    // Valid layers run from 0 to 31. Both 32 and -1 are ignored, and the object keeps the layer it
    // had.
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.layer(), 31);
}

TEST_F(LookupTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Object& parent = s.Create("parent");
    parent.transform().SetPose({10, 0, 0}, Euler({0, 90, 0}));
    parent.transform().SetLocalScale(Vec3(2));
    Object& a = s.Create("a");
    Object& b = s.Create("b");
    for (Object* o : {&a, &b})
        o->transform().SetPose({0, 0, 1}, Euler({0, 10, 0}));

    // Keeping the world pose means that the local values are worked out anew: under a parent
    // scaled by 2, the local scale has to become 0.5 for the world scale to stay 1.
    a.SetParent(&parent, true);
    EXPECT_LT(Distance(a.transform().position(), {0, 0, 1}), 1e-4f);
    EXPECT_LT(Angle(a.transform().rotation(), Euler({0, 10, 0})), 0.01f);
    EXPECT_LT(Distance(a.transform().lossyScale(), Vec3(1)), 1e-5f);

    b.SetParent(&parent, false);
    EXPECT_EQ(b.transform().localPosition(), Vec3(0, 0, 1));
    // The local (0, 0, 1) is doubled by the parent's scale, turned by 90 degrees about y to (2, 0,
    // 0), then moved by 10 along x, which gives 12.
    EXPECT_LT(Distance(b.transform().position(), {12, 0, 0}), 1e-4f);

    a.SetParent(&a);  // refused: would make a loop
    parent.SetParent(&a);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(a.parent(), &parent);
}

TEST_F(LookupTest, WatchedTransformsThatMoveAreListedOnceInTheOrderTheyFirstMoved) {
    Object& a = s.Create("a");
    Object& child = s.Create("child", &a);
    Object& b = s.Create("b");
    Object& c = s.Create("c");
    // An index of 0 or more means watched and -1, used below, means not. All three share index 0,
    // and b is left out.
    for (Object* o : {&a, &child, &c})
        o->transform().SetWatchIndex(0);
    std::vector<Transform*> moved;
    s.world.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty());

    c.transform().SetPosition({1, 0, 0});
    a.transform().SetPosition({2, 0, 0});  // carries its child
    b.transform().SetPosition({3, 0, 0});  // not watched
    c.transform().SetPosition({4, 0, 0});
    s.world.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Transform*>{&c.transform(), &a.transform(), &child.transform()}));
    // Taking the list empties it, and the three entries still in the vector from the last call are
    // dropped too.
    s.world.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty());

    // One freed after moving reads as null; one no longer watched is not listed.
    c.transform().SetPosition({5, 0, 0});
    a.transform().SetWatchIndex(-1);
    // The object is no longer watched itself, but its turn still reaches the child, which is
    // listed.
    a.transform().SetLocalRotation(Euler({0, 90, 0}));
    s.world.Destroy(c);
    // Frees the object now rather than at the end of a frame, so its place in the list has to turn
    // null while the order is kept.
    s.world.FlushDestroyed();
    s.world.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Transform*>{nullptr, &child.transform()}));
}

/// Loads an empty scene of the given name.
class EmptyScenes : public SceneLoader {
public:
    // Accepts any name and leaves one object behind, by which the test can tell that the load took
    // place.
    bool Load(World& world, std::string_view name) override {
        world.BeginScene(std::string(name));
        world.CreateObject("scenery");
        return true;
    }
};

class Ticker : public Component {
public:
    int ticks = 0;
    // Never returns by itself, so the count goes up by one for each frame in which it is resumed.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

TEST_F(LookupTest, PersistentObjectsKeepTheirChildrenRoutinesAndTweensAcrossLoads) {
    Tweens& tweens = s.world.AddModule(std::make_unique<Tweens>(s.world));
    EmptyScenes scenes;
    s.world.SetSceneLoader(&scenes);
    Object& hud = s.Create("hud");
    Object& panel = s.Create("panel", &hud);
    Ticker& ticker = panel.Add<Ticker>();
    ticker.StartRoutine(ticker.Tick());
    TweenHandle slide = tweens.Move(panel.transform(), {0, 1, 0}, 1.0f);
    // Only the parent is marked; the panel below it, with its routine and tween, has to be carried
    // along.
    s.world.MakePersistent(hud);
    // Not persistent, so the load frees it and this reference then reads as empty.
    Ref<Object> scenery(s.Create("old scenery"));

    s.world.LoadScene("Next");
    s.Frames(3);
    EXPECT_EQ(s.world.sceneName(), "Next");
    EXPECT_FALSE(scenery);
    // Three frames give exactly three ticks, so the load costs the routine no frame.
    EXPECT_EQ(ticker.ticks, 3);
    EXPECT_NE(s.world.Find("hud/panel"), nullptr);
    EXPECT_NE(s.world.Find("scenery"), nullptr);
    EXPECT_TRUE(slide.Active());
    EXPECT_GT(panel.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace eng
