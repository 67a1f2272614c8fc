// The weapons pool: copies made switched off at the start, handed out placed and switched on, reused once their
// user switched them off, and more made when all are busy.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace vehicles::test {
namespace {

/// Records where its object stood each time it was switched on.
class EnableProbe : public eng::Component {
public:
    int enables = 0;
    // Taken inside OnEnable, so it shows where the copy stood at that moment and not where it was
    // moved afterwards.
    eng::Vec3 enabledAt{0};
    void OnEnable() override {
        ++enables;
        enabledAt = transform().position();
    }
};
// Registers the probe under the name that the test templates use to add it.
eng::ComponentRegistration<EnableProbe> probeRegistration("PoolEnableProbe");

TEST(PoolManagerZorv, CopiesMadeAtTheStartWaitSwitchedOffUnderANamedParentWithoutHavingStarted) {
    eng::test::SceneFixture s;
    s.AddContent("test/Shell", R"({"name": "Shell", "components": {"PoolEnableProbe": {}}})");
    // Two entries name the same template. The one with quantity 0 adds nothing, so three copies
    // are expected in total under the one parent Pool_Shell.
    s.Build(R"({"name": "Weapons", "components": {"PoolManagerZorv": {"Pools": [{"Prefab": "test/Shell", "Quantity": 3},
                {"Prefab": "test/Shell", "Quantity": 0}]}}})");
    PoolManagerZorv* pool = PoolManagerZorv::Instance();
    ASSERT_NE(pool, nullptr);
    eng::Object* parent = s.world.Find("Weapons/Pool_Shell");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(pool->CopyCount("test/Shell"), 3);
    for (eng::Object* copy : parent->children()) {
        EXPECT_FALSE(copy->activeSelf());
        // Zero enables rules out copies that were switched on for a moment and then off again.
        EXPECT_EQ(copy->Get<EnableProbe>()->enables, 0);
    }
}

TEST(PoolManagerZorv, HandsOutFreeCopiesPlacedBeforeTheySwitchOnAndGrowsWhenAllAreBusy) {
    eng::test::SceneFixture s;
    s.AddContent("test/Shell", R"({"name": "Shell", "components": {"PoolEnableProbe": {}}})");
    s.Build(
        R"({"name": "Weapons", "components": {"PoolManagerZorv": {"Pools": [{"Prefab": "test/Shell", "Quantity": 2}]}}})");
    PoolManagerZorv& pool = *PoolManagerZorv::Instance();
    eng::Object* a = pool.GetObject("test/Shell", {1, 2, 3}, eng::Identity());
    eng::Object* b = pool.GetObject("test/Shell", {4, 5, 6}, eng::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    // The probe saw the requested position, so the copy was placed before it was switched on; the
    // other order would have recorded the place where it waited.
    EXPECT_EQ(a->Get<EnableProbe>()->enabledAt, eng::Vec3(1, 2, 3));
    // Both prepared copies are still on, so this third request must make a new one and raise the
    // count from 2 to 3.
    eng::Object* c = pool.GetObject("test/Shell", {0, 0, 0}, eng::Identity());
    EXPECT_TRUE(c && c != a && c != b);
    EXPECT_EQ(pool.CopyCount("test/Shell"), 3);
    // Switching the copy off is all its user does to give it back; there is no separate return
    // call.
    a->SetActive(false);
    EXPECT_EQ(pool.GetObject("test/Shell", {7, 7, 7}, eng::Identity()), a);
    // Once for the first hand-out and once for this reuse.
    EXPECT_EQ(a->Get<EnableProbe>()->enables, 2);
    EXPECT_EQ(a->Get<EnableProbe>()->enabledAt, eng::Vec3(7, 7, 7));
}

// The pool starts with no entries, so the first request has to create both the parent Pool_Flash
// and a copy under it.
TEST(PoolManagerZorv, ATemplateNoEntryListsGetsAPoolOnDemandAndABadOneGivesNothing) {
    eng::test::SceneFixture s;
    s.AddContent("test/Flash", R"({"name": "Flash", "components": {"PoolEnableProbe": {}}})");
    s.Build(R"({"name": "Weapons", "components": {"PoolManagerZorv": {}}})");
    PoolManagerZorv& pool = *PoolManagerZorv::Instance();
    eng::Object* flash = pool.GetObject("test/Flash", {0, 1, 0}, eng::Identity());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->parent(), s.world.Find("Weapons/Pool_Flash"));
    EXPECT_EQ(pool.GetObject("", {0, 0, 0}, eng::Identity()), nullptr);
}

}  // namespace
}  // namespace vehicles::test
